// The 版式參數 window on the real widgets: the command opens it beside the book, a change in
// a field reaches the book (typeset again, the page view repainted), 撤銷 and 恢復 step the
// parameters back and forth, the window follows the book type, and it is looked at in each
// book type and with a page before and after a change (MOSHU_SCREENSHOT_DIR).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fonts/pinned_fonts.h"
#include "gui/cover_window.h"
#include "gui/layout_window.h"
#include "gui/main_window.h"
#include "gui/page_view_widget.h"
#include "gui/param_windows.h"
#include "shell/command_table.h"
#include "test_support.h"

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace moshu {
namespace {

const QString kSample = QStringLiteral(MOSHU_SOURCE_DIR "/data/samples/daxue-zhongyong.txt");

class Quiet : public UserDialogs {
  public:
    Answer Ask(const std::u16string&) override { return Answer::No; }
    void Tell(const std::u16string&) override {}
    std::optional<std::u16string> ChooseFile(const FileChoice&) override { return std::nullopt; }
};

class LayoutWindowWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(nullptr, test::PinnedFontConfig(), false);
        window_->SetUserDialogs(&quiet_);
        window_->resize(1400, 900);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(window_->OpenPath(kSample));
        // A page of the text, not the cover.
        window_->ShowView(1);
    }

    LayoutWindowWidget* Open() {
        window_->RunCommand(ID_LAYOUT_PARAMS);
        return window_->paramWindows()->layoutWindow();
    }
    QLineEdit* Field(LayoutWindowWidget* w, int32_t id) {
        return w->findChild<QLineEdit*>(QString::number(id));
    }
    int32_t OuterRule() const { return window_->document()->params.styles[0].OUT_LINE_WIDTH_H; }
    void Shot(QWidget* widget, const QString& name) {
        const QByteArray dir = qgetenv("MOSHU_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QTest::qWait(1500);  // the drawings of the visible views arrive
        widget->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
    }

    Quiet quiet_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(LayoutWindowWidgetTest, AFieldChangesTheBookAndUndoPutsItBack) {
    ASSERT_TRUE(window_->action(ID_LAYOUT_PARAMS)->isEnabled());
    LayoutWindowWidget* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    const std::u16string name = window_->document()->params.styles[0].NAME;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("版式參數--") + QString::fromStdU16String(name));
    QLineEdit* outer = Field(w, 1087);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->accessibleName(), QStringLiteral("外框橫綫"));
    const int32_t before = OuterRule();
    ASSERT_EQ(outer->text(), QString::number(before / 100));

    Shot(window_.get(), QStringLiteral("layout-page-before"));
    const Document* typeset = window_->document();
    int painted = 0;
    QObject::connect(window_->pageView(), &PageViewWidget::viewsPainted,
                     [&](int visible, int drawn) {
                         if (visible > 0 && drawn == visible) ++painted;
                     });
    outer->setFocus();
    outer->setText(QStringLiteral("20"));
    emit outer->editingFinished();
    EXPECT_EQ(OuterRule(), 2000);
    EXPECT_NE(window_->document(), typeset);  // typeset again
    EXPECT_TRUE(window_->session().state.paramsModified);
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted > 0; }, 10000));  // repainted
    Shot(window_.get(), QStringLiteral("layout-page-after"));

    // Return finishes the field and presses no button of the window (the colour chooser
    // beside the fields stays shut).
    QWidget* opened = nullptr;
    QTimer::singleShot(0, [&] {
        opened = QApplication::activeModalWidget();
        if (opened) opened->close();
    });
    outer->setText(QStringLiteral("20"));
    QTest::keyClick(outer, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(OuterRule(), 2000);

    // A text that is no number is refused and stays in the field; the book keeps its value.
    outer->setText(QStringLiteral("abc"));
    emit outer->editingFinished();
    EXPECT_EQ(OuterRule(), 2000);
    EXPECT_FALSE(outer->accessibleDescription().isEmpty());

    // Ctrl+Z while the window has the focus (here on a button), then Ctrl+Shift+Z.
    auto* defaults = w->findChild<QPushButton*>(QStringLiteral("1261"));
    ASSERT_NE(defaults, nullptr);
    w->activateWindow();
    defaults->setFocus();
    QTest::keyClick(defaults, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(OuterRule(), before);
    EXPECT_FALSE(window_->session().state.paramsModified);
    EXPECT_EQ(Field(w, 1087)->text(), QString::number(before / 100));
    QTest::keyClick(defaults, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(OuterRule(), 2000);
    // And from the context menu's entries.
    auto* undo = w->findChild<QAction*>(QStringLiteral("undoParams"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), QStringLiteral("撤銷"));
    undo->trigger();
    EXPECT_EQ(OuterRule(), before);
    // From a number field too: the parameters step, not the field's typing.
    QLineEdit* inner = Field(w, 1210);
    inner->setFocus();
    QTest::keyClick(inner, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(OuterRule(), 2000);
    QTest::keyClick(inner, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(OuterRule(), before);

    // The cover page shows the cover window in its place; the text pages bring it back.
    window_->ShowView(0);
    ASSERT_NE(window_->paramWindows()->coverWindow(), nullptr);
    EXPECT_TRUE(window_->paramWindows()->coverWindow()->isVisible());
    EXPECT_EQ(window_->paramWindows()->coverWindow()->windowTitle(),
              QStringLiteral("版式參數--封面"));
    EXPECT_FALSE(w->isVisible());
    Shot(window_->paramWindows()->coverWindow(), QStringLiteral("cover-window"));
    window_->ShowView(1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(window_->paramWindows()->coverWindow()->isVisible());

    // Closing hides it; the command brings it back.
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(window_->paramWindows()->layoutWindow(), nullptr);
    EXPECT_NE(Open(), nullptr);
}

TEST_F(LayoutWindowWidgetTest, TheWindowFollowsTheBookTypeAndIsLookedAt) {
    LayoutWindowWidget* w = Open();
    ASSERT_NE(w, nullptr);
    const char* names[] = {"layout-window-xianzhuang", "layout-window-jingzhe",
                           "layout-window-juanzhou"};
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        window_->box(ID_BOOK_TYPE_BOX)->activated(type);
        w = window_->paramWindows()->layoutWindow();
        ASSERT_NE(w, nullptr);
        // The strip button only for thread-bound books, the page gap only for accordions.
        EXPECT_EQ(!w->control(LayoutWindow::kBanXinButton)->isHidden(), type == 0);
        EXPECT_EQ(!w->control(LayoutWindow::kPageGapField)->isHidden(), type == 1);
        EXPECT_EQ(w->control(LayoutWindow::kOutLineV)->isEnabled(), type != 1);
        // The box captions are shown whole.
        QWidget* textBox = w->control(LayoutWindow::kTextBoxButton);
        EXPECT_GE(textBox->width(), textBox->sizeHint().width());
        Shot(w, QString::fromLatin1(names[type]));
    }
    // 底紋 with the data folder's ground pictures: the preview shows the chosen one.
    auto* ground = w->findChild<QAbstractButton*>(QStringLiteral("1023"));
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(ground->isEnabled());
    ground->click();
    EXPECT_TRUE(window_->document()->params.styles[0].GROUND_IMAGE);
    auto* preview = w->findChild<QLabel*>(QStringLiteral("1021"));
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->isHidden());
    EXPECT_FALSE(preview->pixmap().isNull());
    Shot(w, QStringLiteral("layout-window-ground"));
    Shot(window_.get(), QStringLiteral("layout-page-ground"));
}

}  // namespace
}  // namespace moshu
