/*
 * Builds the modeless parameter window over a LayoutWindow model and keeps it in step with that
 * model. The constructor creates each control, files it under its model id in controls_ (number
 * fields also in fields_), and wires each user action to a single model call. The model's changed
 * callback then runs Refresh, which reads field texts, enabled and shown states, colours, checks
 * and captions back out of the model. The widget keeps no parameter values of its own apart from
 * the last preview path. AddHistoryActions gives this window, or any window passed to it, undo and
 * redo through a context menu and keys, and eventFilter lets those keys reach the actions even
 * from inside a number field.
 */
#include "gui/layout_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/dialog_controls.h"
#include "pictures/picture_files.h"

namespace moshu {

namespace {

// The preview label is fixed to this size and every ground picture is scaled to fill it, so
// changing either constant changes both.
constexpr int kPreviewWidth = 48;
constexpr int kPreviewHeight = 22;

// The picture decoded by the project's own decoding, scaled into the preview's rectangle.
QPixmap PreviewOf(const std::u16string& path) {
    PictureImage image;
    // An empty path, a picture that fails to load and one that loads as empty all give a null
    // pixmap, which clears the label.
    if (path.empty() || !LoadPicture(path, image) || image.empty()) return {};
    // QImage wraps the decoded pixels in place, at four bytes per pixel with no row padding, so it
    // is valid only while image lives; scaled() makes its own copy before the function returns and
    // image is destroyed.
    const QImage wrapped(reinterpret_cast<const uchar*>(image.argb.data()), image.width,
                         image.height, image.width * 4, QImage::Format_ARGB32_Premultiplied);
    // Aspect ratio is ignored: a 480 by 110 picture shrinks by ten in both directions to 48 by 22,
    // while a 100 by 100 one is squeezed to the same 48 by 22.
    return QPixmap::fromImage(wrapped.scaled(kPreviewWidth, kPreviewHeight, Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation));
}

}  // namespace

void AddHistoryActions(QWidget* window, const HistorySteps& steps) {
    auto* undo = new QAction(QStringLiteral("撤銷"), window);
    undo->setObjectName(QStringLiteral("undoParams"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The shortcut fires only while focus is in this window or one of its children, so several
    // parameter windows can use the same keys side by side.
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // steps is captured by copy; an empty undo or redo function makes the action do nothing.
    QObject::connect(undo, &QAction::triggered, window, [steps] {
        if (steps.undo) steps.undo();
    });
    auto* redo = new QAction(QStringLiteral("恢復"), window);
    redo->setObjectName(QStringLiteral("redoParams"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    redo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(redo, &QAction::triggered, window, [steps] {
        if (steps.redo) steps.redo();
    });
    window->addAction(undo);
    window->addAction(redo);
    // The menu shows which steps there are; the keys stay ready for the steps to come.
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(window, &QWidget::customContextMenuRequested, window,
                     [window, undo, redo, steps](const QPoint& at) {
                         // A missing canUndo or canRedo counts as always possible, so the entry
                         // stays enabled.
                         undo->setEnabled(!steps.canUndo || steps.canUndo());
                         redo->setEnabled(!steps.canRedo || steps.canRedo());
                         // The static exec blocks until the menu closes and offers only these two
                         // actions.
                         QMenu::exec({undo, redo}, window->mapToGlobal(at), nullptr, window);
                         // A disabled action ignores its shortcut, so both are enabled again once
                         // the menu has closed.
                         undo->setEnabled(true);
                         redo->setEnabled(true);
                     });
}

LayoutWindowWidget::LayoutWindowWidget(LayoutWindow& model, const HistorySteps& steps,
                                       QWidget* parent)
    : QDialog(parent), model_(model) {
    using W = LayoutWindow;
    setModal(false);
    setObjectName(QStringLiteral("layoutWindow"));
    setAccessibleName(Q(W::kCaption));
    setWindowTitle(Q(model.Title()));
    auto* layout = new QVBoxLayout(this);
    // Never narrower than the box captions.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // The frame: six lengths in two columns.
    auto* frame = new QGroupBox(QStringLiteral("邊框"), this);
    auto* grid = new QGridLayout(frame);
    // Makes one number field with its label. Text typed into the field goes to model_.TakeField
    // under the field's id. The field is filed in fields_ for its text and in controls_ for its
    // state, and the window filters its keys. The label is returned so that the caller can
    // register it as well.
    auto addField = [&](const W::Field& field, QGridLayout* into, int row, int column) {
        const int32_t id = field.id;
        auto* edit = Named(
            new NumberField(
                [this, id](std::u16string_view text) { return model_.TakeField(id, text); }, this),
            field.caption, id);
        edit->setMaximumWidth(80);
        auto* label = new QLabel(Q(field.caption), this);
        label->setBuddy(edit);
        into->addWidget(label, row, column);
        into->addWidget(edit, row, column + 1);
        fields_[id] = edit;
        controls_[id] = edit;
        edit->installEventFilter(this);
        return label;
    };
    // The first six fields fill three rows of two pairs, each pair a label and an edit: field i
    // goes to row i/2 and column (i%2)*2, so field 3 sits at row 1, columns 2 and 3.
    for (size_t i = 0; i < 6; ++i)
        addField(W::kFields[i], grid, static_cast<int>(i / 2), static_cast<int>(i % 2) * 2);
    borderSwatch_ = Named(new ColourSwatch(this), u"框色", W::kBorderColourSwatch);
    auto* borderButton =
        Named(new QPushButton(QStringLiteral("選擇"), this), u"選擇", W::kBorderColourButton);
    // The border colour row sits under the three field rows.
    grid->addWidget(new QLabel(QStringLiteral("框色"), this), 3, 0);
    grid->addWidget(borderSwatch_, 3, 1);
    grid->addWidget(borderButton, 3, 2);
    // The swatch itself and the button beside it both open the model's colour choice.
    for (QPushButton* b : {static_cast<QPushButton*>(borderSwatch_), borderButton})
        connect(b, &QPushButton::clicked, this, [this] { model_.ChooseBorderColour(); });
    layout->addWidget(frame);

    // The ground: colour or picture.
    auto* ground = new QGroupBox(QStringLiteral("背景"), this);
    auto* groundRow = new QHBoxLayout(ground);
    colourRadio_ =
        Named(new QRadioButton(QStringLiteral("底色"), this), u"底色", W::kGroundColourRadio);
    pictureRadio_ =
        Named(new QRadioButton(QStringLiteral("底紋"), this), u"底紋", W::kGroundPictureRadio);
    backSwatch_ = Named(new ColourSwatch(this), u"底色", W::kBackColourSwatch);
    preview_ = Named(new QLabel(this), u"底紋", W::kGroundPreview);
    preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
    preview_->setFrameShape(QFrame::Box);
    auto* groundButton =
        Named(new QPushButton(QStringLiteral("選擇"), this), u"選擇", W::kGroundButton);
    groundRow->addWidget(colourRadio_);
    groundRow->addWidget(pictureRadio_);
    groundRow->addWidget(backSwatch_);
    groundRow->addWidget(preview_);
    groundRow->addWidget(groundButton);
    groundRow->addStretch();
    // clicked is emitted only by the user, so setting the radios in Refresh never calls back into
    // the model.
    connect(colourRadio_, &QRadioButton::clicked, this, [this] { model_.SetGroundPicture(false); });
    connect(pictureRadio_, &QRadioButton::clicked, this, [this] { model_.SetGroundPicture(true); });
    for (QPushButton* b : {static_cast<QPushButton*>(backSwatch_), groundButton})
        connect(b, &QPushButton::clicked, this, [this] { model_.ChooseGround(); });
    layout->addWidget(ground);

    // Punctuation, boxes, strip.
    auto* text = new QGroupBox(QStringLiteral("文字"), this);
    auto* textGrid = new QGridLayout(text);
    punctuation_ = Named(new QComboBox(this), u"標點", W::kPunctuationList);
    // Entries follow the order of the punctuation types: Refresh selects entry BIAODIAN_TYPE, and
    // activated hands the chosen index back as the type.
    for (std::u16string_view entry : W::kPunctuationEntries)
        punctuation_->addItem(Q(entry));
    auto* punctuationLabel = new QLabel(QStringLiteral("標點"), this);
    punctuationLabel->setBuddy(punctuation_);
    auto* settings =
        Named(new QPushButton(QStringLiteral("設置"), this), u"設置", W::kPunctuationButton);
    textGrid->addWidget(punctuationLabel, 0, 0);
    textGrid->addWidget(punctuation_, 0, 1);
    textGrid->addWidget(settings, 0, 2);
    connect(punctuation_, &QComboBox::activated, this,
            [this](int index) { model_.SetPunctuationType(index); });
    connect(settings, &QPushButton::clicked, this, [this] { model_.EditPunctuation(); });
    // These two buttons get no caption here; Refresh sets it from the model each time.
    textBox_ = Named(new QPushButton(this), u"正文框", W::kTextBoxButton);
    headBox_ = Named(new QPushButton(this), u"頁眉框", W::kHeadBoxButton);
    textGrid->addWidget(textBox_, 1, 0, 1, 3);
    textGrid->addWidget(headBox_, 2, 0, 1, 3);
    connect(textBox_, &QPushButton::clicked, this, [this] { model_.EditTextBox(); });
    connect(headBox_, &QPushButton::clicked, this, [this] { model_.EditHeadBox(); });
    auto* banXin = Named(new QPushButton(QStringLiteral("版心"), this), u"版心", W::kBanXinButton);
    connect(banXin, &QPushButton::clicked, this, [this] { model_.EditBanXin(); });
    textGrid->addWidget(banXin, 3, 0);
    // The seventh field shares row 3 with the 版心 button: its label goes in column 1 and its edit
    // in column 2.
    QLabel* gapLabel = addField(W::kFields[6], textGrid, 3, 1);
    // The label is registered under its own id, so the model can hide or disable it apart from the
    // field.
    Named(gapLabel, u"頁間空白", W::kPageGapLabel);
    layout->addWidget(text);

    // The border picture and the defaults.
    auto* bottom = new QHBoxLayout;
    borderPicture_ =
        Named(new QCheckBox(QStringLiteral("框線圖片"), this), u"框線圖片", W::kBorderPictureCheck);
    auto* borderChoose =
        Named(new QPushButton(QStringLiteral("選擇"), this), u"選擇", W::kBorderButton);
    auto* defaults =
        Named(new QPushButton(QStringLiteral("默認值"), this), u"默認值", W::kDefaultsButton);
    bottom->addWidget(borderPicture_);
    bottom->addWidget(borderChoose);
    bottom->addStretch();
    bottom->addWidget(defaults);
    connect(borderPicture_, &QCheckBox::clicked, this,
            [this](bool ticked) { model_.SetBorderPicture(ticked); });
    connect(borderChoose, &QPushButton::clicked, this, [this] { model_.ChooseBorder(); });
    connect(defaults, &QPushButton::clicked, this, [this] { model_.Defaults(); });
    layout->addLayout(bottom);

    // Each id is read back as the integer in the widget's object name, so every widget here must
    // carry its id there; an entry already filed under the same id by addField would be replaced.
    for (QWidget* w : std::initializer_list<QWidget*>{
             borderSwatch_, borderButton, colourRadio_, pictureRadio_, backSwatch_, preview_,
             groundButton, punctuation_, settings, textBox_, headBox_, banXin, gapLabel,
             borderPicture_, borderChoose, defaults})
        controls_[w->objectName().toInt()] = w;

    AddHistoryActions(this, steps);
    WithoutDefaultButton(this);
    // From here on, every change the model reports redraws the whole window; the Refresh below
    // shows the state before any change.
    model_.changed = [this] { Refresh(); };
    Refresh();
}

LayoutWindowWidget::~LayoutWindowWidget() = default;

QWidget* LayoutWindowWidget::control(int32_t id) const {
    const auto found = controls_.find(id);
    // An id with no control gives nullptr.
    return found == controls_.end() ? nullptr : found->second;
}

void LayoutWindowWidget::Refresh() {
    setWindowTitle(Q(model_.Title()));
    for (const auto& [id, field] : fields_)
        field->Show(model_.FieldText(id));
    // Each registered control, fields and labels included, is enabled and shown as the model's
    // State for its id says.
    for (const auto& [id, widget] : controls_) {
        const ControlState state = model_.State(id);
        widget->setEnabled(state.enabled);
        widget->setVisible(state.shown);
    }
    const TStyle& copy = model_.workingCopy();
    borderSwatch_->SetColour(copy.BORDER_COLOR);
    backSwatch_->SetColour(copy.BACK_COLOR);
    {
        // Blocked so that showing the model's values emits nothing from these controls while they
        // change.
        const QSignalBlocker a(colourRadio_), b(pictureRadio_), c(punctuation_), d(borderPicture_);
        colourRadio_->setChecked(!model_.groundPictureChosen());
        pictureRadio_->setChecked(model_.groundPictureChosen());
        punctuation_->setCurrentIndex(copy.punctuation.BIAODIAN_TYPE);
        borderPicture_->setChecked(model_.borderPictureTicked());
    }
    textBox_->setText(Q(model_.TextBoxCaption()));
    headBox_->setText(Q(model_.HeadBoxCaption()));
    ShowPreview();
    // A longer caption or a control shown again widens the window rather than being cut.
    const QSize wanted = sizeHint();
    // The window only grows: with a hint of 350 by 380 and a size of 300 by 400 it becomes 350 by
    // 400, and it is not shrunk back when controls hide.
    if (wanted.width() > width() || wanted.height() > height())
        resize(std::max(wanted.width(), width()), std::max(wanted.height(), height()));
}

void LayoutWindowWidget::ShowPreview() {
    const std::u16string path = model_.GroundPreviewPath();
    const QString shown = Q(path);
    if (shown == previewPath_) return;  // decoded once per choice
    // The path is cached even when its picture fails to load, so a broken picture is tried again
    // only after the path changes.
    previewPath_ = shown;
    preview_->setPixmap(PreviewOf(path));
}

bool LayoutWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    // In this window Ctrl+Z and Ctrl+Shift+Z step the parameters, also from a number field
    // (whose own undo would only bring back typed text that was never applied).
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the override request, so the focused field never claims the key
        // and it falls through to the window's action. The explicit Ctrl+Shift+Z check keeps redo
        // on those keys whatever the platform's standard redo keys are.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z))
            return true;  // not overridden: the window's action takes the key
    }
    return QDialog::eventFilter(watched, event);
}

void LayoutWindowWidget::closeEvent(QCloseEvent* event) {
    // The event is always accepted and closed is emitted; what happens to the window afterwards is
    // left to whoever listens.
    event->accept();
    emit closed();
}

}  // namespace moshu
