// The page view and the main window against the real widgets, on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "fonts/pinned_fonts.h"
#include "gui/main_window.h"
#include "gui/page_view_widget.h"
#include "test_support.h"

namespace moshu {
namespace {

const QString kSample = QStringLiteral(MOSHU_SOURCE_DIR "/data/samples/daxue-zhongyong.txt");

// A window with the sample book open, its views drawn with the pinned fonts.
class PageViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(nullptr, test::PinnedFontConfig(), false);
        window_->SetMessageSink([this](const QString& message) { messages_ << message; });
        window_->resize(1400, 900);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    PageViewWidget& view() { return *window_->pageView(); }

    // Waits until the current view's image at the current zoom is in the cache (the first
    // drawing opens the CJK faces, which takes a while on a loaded machine).
    QImage WaitForCurrentImage() {
        const int current = view().currentView();
        QImage image = view().CachedImage(current);
        QElapsedTimer clock;
        clock.start();
        while (image.isNull() && clock.elapsed() < 60000) {
            QTest::qWait(20);
            image = view().CachedImage(current);
        }
        return image;
    }

    // Saves a picture of the window when MOSHU_SCREENSHOT_DIR names a folder (to look at it).
    void Screenshot(const QString& name) {
        const QByteArray dir = qgetenv("MOSHU_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        window_->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
    }

    std::unique_ptr<MainWindow> window_;
    QStringList messages_;
};

bool HasInk(const QImage& image) {
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (qGray(image.pixel(x, y)) < 96) return true;
    return false;
}

TEST_F(PageViewTest, OpeningATextShowsItsViewsAndTheirStatus) {
    ASSERT_TRUE(window_->OpenText(kSample));
    EXPECT_GT(view().viewCount(), 2);
    EXPECT_EQ(view().currentView(), 0);
    EXPECT_FALSE(view().StatusText().isEmpty());
    EXPECT_EQ(view().accessibleDescription(), view().StatusText());
    EXPECT_TRUE(
        window_->windowTitle().startsWith(QString::fromStdU16String(window_->document()->title())));
    EXPECT_TRUE(messages_.isEmpty());

    // Opening another text resets everything first: one that cannot be read says so and
    // leaves nothing open.
    EXPECT_FALSE(window_->OpenText(QStringLiteral("/nonexistent/missing.txt")));
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("打开预处理文本文件出错！")));
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("/nonexistent/missing.txt")));
    EXPECT_EQ(window_->document(), nullptr);
    EXPECT_TRUE(view().StatusText().isEmpty());
}

TEST_F(PageViewTest, AFolderOpensItsFirstTextAndAnEmptyOneNothing) {
    test::ScratchDir dir;
    test::WriteBytes(dir.File("b.txt"), "乙\n");
    test::WriteBytes(dir.File("a.txt"), "甲\n");
    ASSERT_TRUE(window_->OpenPath(QString::fromStdString(dir.path())));
    EXPECT_TRUE(window_->document()->textPath().ends_with(u"/a.txt"));

    test::ScratchDir empty;
    EXPECT_FALSE(window_->OpenPath(QString::fromStdString(empty.path())));
    EXPECT_EQ(window_->document(), nullptr);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(PageViewTest, DoubleDisplayLaysOutOnlyItsViews) {
    ASSERT_TRUE(window_->OpenText(kSample));
    const auto stripWidth = [this] {
        return view().horizontalScrollBar()->maximum() + view().viewport()->width();
    };
    const int singleWidth = stripWidth();
    window_->RunCommand(ID_DOUBLE_PAGE);
    ASSERT_TRUE(window_->document()->doublePage());
    // The same pages two by two: the strip keeps its width, and the client area shows the
    // current view and its neighbours, not every view from the start of the book (each one
    // a drawing asked for).
    EXPECT_NEAR(stripWidth(), singleWidth, singleWidth / 10);
    window_->RunCommand(ID_LAST_PAGE);
    const int current = view().currentView();
    const std::vector<int32_t> visible =
        view().model().VisibleViews(view().horizontalScrollBar()->value());
    EXPECT_LE(visible.size(), 3u);
    EXPECT_NE(std::find(visible.begin(), visible.end(), current), visible.end());
}

TEST_F(PageViewTest, AViewNotDrawnYetShowsItsFrameAndTheDrawingFollows) {
    ASSERT_TRUE(window_->OpenText(kSample));
    const int current = view().currentView();
    // No event has been handled since the book came, so no drawing can have arrived: the
    // paint cannot have waited for one and shows the empty frame.
    ASSERT_TRUE(view().CachedImage(current).isNull());
    const QImage frame = view().viewport()->grab().toImage();
    const double ratio = view().DrawingRatio();
    const StripRect r = const_cast<PageViewModel&>(view().model()).ViewRect(current);
    const QPoint centre((r.x + r.width / 2 - view().horizontalScrollBar()->value()) * ratio,
                        (r.y + r.height / 2 - view().verticalScrollBar()->value()) * ratio);
    ASSERT_TRUE(frame.rect().contains(centre));
    EXPECT_EQ(frame.pixelColor(centre), QColor(0xfb, 0xfa, 0xf6));

    const QImage image = WaitForCurrentImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Drawn in device pixels, so the page is sharp on a high-density screen.
    EXPECT_EQ(image.devicePixelRatio(), ratio);
    EXPECT_NEAR(image.width() / image.devicePixelRatio(), r.width, 1);
    EXPECT_NEAR(image.height() / image.devicePixelRatio(), r.height, 1);
    EXPECT_TRUE(HasInk(image));
    Screenshot(QStringLiteral("sample-100"));
}

TEST_F(PageViewTest, AZoomChangeAsksForNewDrawings) {
    ASSERT_TRUE(window_->OpenText(kSample));
    const QImage atOne = WaitForCurrentImage();
    ASSERT_FALSE(atOne.isNull());
    const int current = view().currentView();

    QSignalSpy zoomed(&view(), &PageViewWidget::zoomChanged);
    // Ctrl and the wheel turned away from the reader zoom in.
    QWheelEvent wheel(QPointF(50, 50), view().viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view().viewport(), &wheel);
    ASSERT_EQ(zoomed.count(), 1);
    // The next entry above 100 %: 200 % or a fit entry between the two.
    EXPECT_GT(view().zoomFactor(), 1.0);
    EXPECT_LE(view().zoomFactor(), 2.0);
    view().setZoomIndex(4);
    EXPECT_EQ(view().zoomFactor(), 2.0);
    EXPECT_EQ(view().currentView(), current);
    EXPECT_TRUE(view().CachedImage(current).isNull());

    const QImage atTwo = WaitForCurrentImage();
    ASSERT_FALSE(atTwo.isNull());
    EXPECT_NEAR(atTwo.width(), 2 * atOne.width(), 2);
    Screenshot(QStringLiteral("sample-200"));

    view().setZoomIndex(1);
    EXPECT_EQ(view().zoomFactor(), 0.5);
    ASSERT_FALSE(WaitForCurrentImage().isNull());
    Screenshot(QStringLiteral("sample-50"));
}

TEST_F(PageViewTest, ArrowKeysMoveThroughTheViewsAndTheStatusFollows) {
    ASSERT_TRUE(window_->OpenText(kSample));
    view().setFocus();
    QSignalSpy status(&view(), &PageViewWidget::statusTextChanged);
    const QString first = view().StatusText();
    QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_EQ(view().currentView(), 1);
    EXPECT_NE(view().StatusText(), first);
    EXPECT_EQ(view().accessibleDescription(), view().StatusText());
    EXPECT_EQ(status.count(), 1);
    QTest::keyClick(&view(), Qt::Key_Left);
    EXPECT_EQ(view().currentView(), 0);
    EXPECT_EQ(view().StatusText(), first);
    // Nothing before the first view.
    QTest::keyClick(&view(), Qt::Key_Left);
    EXPECT_EQ(view().currentView(), 0);

    view().GoToView(view().viewCount() - 1);
    EXPECT_EQ(view().currentView(), view().viewCount() - 1);
    ASSERT_FALSE(WaitForCurrentImage().isNull());
    Screenshot(QStringLiteral("sample-last"));
}

TEST_F(PageViewTest, DraggingPansWithTheClosedHandAndTheWheelMovesOn) {
    ASSERT_TRUE(window_->OpenText(kSample));
    QWidget* port = view().viewport();
    EXPECT_EQ(port->cursor().shape(), Qt::OpenHandCursor);
    const int x = view().horizontalScrollBar()->value();
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    EXPECT_EQ(port->cursor().shape(), Qt::ClosedHandCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(700, 300), port->mapToGlobal(QPointF(700, 300)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &move);
    // Dragging the strip to the right brings what lies left of it (later pages) into view.
    EXPECT_EQ(view().horizontalScrollBar()->value(), x - 300);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, QPoint(700, 300));
    EXPECT_EQ(port->cursor().shape(), Qt::OpenHandCursor);
    // The wheel turned towards the reader moves on through the book, leftwards.
    const int before = view().horizontalScrollBar()->value();
    QWheelEvent wheel(QPointF(50, 50), port->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(port, &wheel);
    EXPECT_LT(view().horizontalScrollBar()->value(), before);
}

TEST_F(PageViewTest, TheCurrentViewKeepsItsPlaceWhenTheWindowIsResized) {
    ASSERT_TRUE(window_->OpenText(kSample));
    view().GoToView(5);
    const int current = view().currentView();
    window_->resize(1000, 700);
    QTest::qWait(50);
    EXPECT_EQ(view().currentView(), current);
    EXPECT_EQ(view().model().VisibleViews(view().horizontalScrollBar()->value()).back(), current);
}

// Text and page: MarkSource outlines the character of a text position over the page image,
// turning to its view; a double-click on a character gives its position back. Wired here as
// the text pane will be: the pane marks what the page view's double-click gives.
TEST_F(PageViewTest, ADoubleClickedCharacterIsOutlinedThroughItsTextPosition) {
    ASSERT_TRUE(window_->OpenText(kSample));
    QObject::connect(&view(), &PageViewWidget::sourceDoubleClicked, &view(),
                     &PageViewWidget::MarkSource);
    const std::u16string text = window_->document()->text.FullText();
    const auto at = static_cast<qint64>(text.find(u"大學之道"));
    ASSERT_GT(at, 0);

    // A character on a later view: the view turns to it and the outline lies on screen.
    ASSERT_EQ(view().currentView(), 0);
    view().MarkSource(at + 2);  // 之
    EXPECT_GT(view().currentView(), 0);
    EXPECT_EQ(view().markedSource(), at + 2);
    const QRect cell = view().markedCell();
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_TRUE(view().viewport()->rect().contains(cell));

    // The outline is drawn over the page image, not into it.
    const QImage image = WaitForCurrentImage();
    ASSERT_FALSE(image.isNull());
    view().viewport()->repaint();
    const QImage shown = view().viewport()->grab().toImage();
    const double ratio = view().DrawingRatio();
    const QPoint corner((cell.left() - 1) * ratio, (cell.top() - 1) * ratio);
    EXPECT_EQ(shown.pixelColor(corner), QColor(0x1e, 0x64, 0xd2));
    Screenshot(QStringLiteral("sample-marked-character"));

    // Double-clicking another character: its position comes out and the outline follows it.
    QSignalSpy clicked(&view(), &PageViewWidget::sourceDoubleClicked);
    const QPoint next = cell.center() + QPoint(0, cell.height());  // 道, one cell down
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, next);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toLongLong(), at + 3);
    EXPECT_EQ(view().markedSource(), at + 3);
    EXPECT_NEAR(view().markedCell().top(), cell.top() + cell.height(), 2);

    // A character of a double-line note and one of a side note have cells of their own.
    for (const std::u16string_view what : {u"當作新", u"末終所後"}) {
        const auto note = static_cast<qint64>(text.find(what));
        ASSERT_GT(note, 0);
        view().MarkSource(note);
        const QRect small = view().markedCell();
        ASSERT_FALSE(small.isEmpty());
        EXPECT_LT(small.width(), cell.width());
    }
    view().viewport()->repaint();
    Screenshot(QStringLiteral("sample-marked-note"));

    // The outline follows a zoom; a negative position clears it; the desk between the pages
    // gives nothing.
    view().MarkSource(at + 3);
    view().setZoomIndex(4);
    const QRect zoomed = view().markedCell();
    EXPECT_NEAR(zoomed.width(), 2 * cell.width(), 2);
    view().MarkSource(-1);
    EXPECT_TRUE(view().markedCell().isEmpty());
    clicked.clear();
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(clicked.count(), 0);
}

// The subcommands never touch the window system: the executable does not load Qt at all.
TEST(DesktopSplit, SubcommandsNeedNeitherQtNorADisplay) {
    std::string output;
    EXPECT_EQ(test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                   std::string(MOSHU_BINARY) + " --help",
                               &output),
              0);
    EXPECT_NE(output.find("Subcommands:"), std::string::npos);
    // Asking for the window without a display is a message, not a crash.
    EXPECT_EQ(test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                   std::string(MOSHU_BINARY) + " 2>&1",
                               &output),
              1);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    ASSERT_EQ(test::RunCommand("readelf -d " + std::string(MOSHU_BINARY), &output), 0);
    EXPECT_NE(output.find("NEEDED"), std::string::npos);
    EXPECT_EQ(output.find("Qt"), std::string::npos) << output;
}

}  // namespace
}  // namespace moshu

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings, the theme and the recent files go to a folder of the run, never the user's.
    static moshu::test::ScratchDir config;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path()));
    // Recovery files too.
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(config.path() + "/state"));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("moshu"));
    QApplication::setApplicationName(QStringLiteral("moshu-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
