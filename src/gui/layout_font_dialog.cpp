/*
 * Shows the layout font model as a Qt dialog: two panels built from the same controls (the second
 * inside a group box), a fallback list, and buttons. Each control is registered under its template
 * id through Control, together with its label. Refresh asks the model, id by id, whether each
 * control is enabled and visible, then copies both panels' fonts, the number fields and the list
 * rows back into the widgets. Almost every user action calls one model method followed by Refresh,
 * so the model alone decides what the dialog shows. accept sends the fields once more and asks the
 * model's Ok; done tells the model it is closing.
 */
#include "gui/layout_font_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/dialog_controls.h"

namespace moshu {

namespace {

// The fixed width of each number field, in pixels.
constexpr int kFieldWidth = 64;

// The index into panels_: Left is 0 and any other panel is 1.
int PanelIndex(FontPanel panel) {
    return panel == FontPanel::Left ? 0 : 1;
}

}  // namespace

// The label is stored under the same id, so when Refresh disables or hides a control its caption
// follows it; an id can therefore hold one or two widgets.
template <typename W>
W* LayoutFontDialog::Control(W* widget, std::u16string_view caption, int32_t id, QWidget* label) {
    Named(widget, caption, id);
    controls_[id].push_back(widget);
    if (label) controls_[id].push_back(label);
    return widget;
}

LayoutFontDialog::LayoutFontDialog(const TFontPara& font, FontSwitches switches,
                                   ParamDialogs& dialogs, QWidget* parent)
    : QDialog(parent), model_(font, switches, dialogs), dialogs_(dialogs) {
    setWindowTitle(Q(MDlgFont::kCaption));
    setAccessibleName(Q(MDlgFont::kCaption));
    setObjectName(QString::number(MDlgFont::kTemplateId));

    auto* outer = new QHBoxLayout(this);
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(BuildPanel(FontPanel::Left, this));

    auto* lower = new QHBoxLayout;
    // The table starts with no rows; RefreshList fills it from the model.
    list_ = Control(new QTableWidget(0, 2, this), MDlgFont::kFallbackListCaption,
                    MDlgFont::kFallbackList);
    list_->setHorizontalHeaderLabels({Q(MDlgFont::kListColumns[0]), Q(MDlgFont::kListColumns[1])});
    list_->setColumnWidth(0, MDlgFont::kListColumnWidths[0]);
    list_->setColumnWidth(1, MDlgFont::kListColumnWidths[1]);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    // The width is the two column widths plus 24 pixels; the height is fixed at 110.
    list_->setFixedSize(MDlgFont::kListColumnWidths[0] + MDlgFont::kListColumnWidths[1] + 24, 110);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Refresh follows because picking a row may change what the panels show or allow.
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) {
        model_.ClickRow(row);
        Refresh();
    });
    // A right click on empty space gives row -1, which is still passed on, since the menu entries
    // are chosen by the model for the row.
    connect(list_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTableWidgetItem* item = list_->itemAt(at);
        const int row = item ? item->row() : -1;
        if (row >= 0) list_->selectRow(row);
        OpenListMenu(row);
    });
    lower->addWidget(list_);

    auto* buttons = new QVBoxLayout;
    auto* fallback = Control(new QPushButton(Q(MDlgFont::kFallbackButtonCaption), this),
                             MDlgFont::kFallbackButtonCaption, MDlgFont::kFallbackButton);
    connect(fallback, &QPushButton::clicked, this, [this] {
        model_.FallbackButton();
        Refresh();
    });
    auto* picture = Control(new QPushButton(Q(MDlgFont::kPictureButtonCaption), this),
                            MDlgFont::kPictureButtonCaption, MDlgFont::kPictureButton);
    connect(picture, &QPushButton::clicked, this, [this] {
        model_.PictureButton();
        Refresh();
    });
    auto* ok = Control(new QPushButton(Q(MDlgFont::kOkCaption), this), MDlgFont::kOkCaption,
                       MDlgFont::kOk);
    // With OK as the default button, Return from a field presses it; accept reads every field
    // again, so the typed text still counts.
    ok->setDefault(true);
    // This goes to this class's accept, which checks the fields and the model before closing.
    connect(ok, &QPushButton::clicked, this, &LayoutFontDialog::accept);
    auto* cancel = Control(new QPushButton(Q(MDlgFont::kCancelCaption), this),
                           MDlgFont::kCancelCaption, MDlgFont::kCancel);
    connect(cancel, &QPushButton::clicked, this, &LayoutFontDialog::reject);
    for (QPushButton* button : {fallback, picture, ok, cancel})
        buttons->addWidget(button);
    buttons->addStretch();
    lower->addLayout(buttons);
    leftColumn->addLayout(lower);
    outer->addLayout(leftColumn);

    // The group's title is not set here; Refresh takes it from the model's groupCaption.
    panelGroup_ =
        Control(new QGroupBox(this), MDlgFont::kFallbackGroupCaption, MDlgFont::kPanelGroup);
    auto* panelLayout = new QVBoxLayout(panelGroup_);
    panelLayout->addWidget(BuildPanel(FontPanel::Right, panelGroup_));
    useMainFont_ = Control(new QCheckBox(Q(MDlgFont::kUseMainFontCaption), panelGroup_),
                           MDlgFont::kUseMainFontCaption, MDlgFont::kUseMainFont);
    // clicked fires only on user input, so the setChecked calls in Refresh do not call back into
    // the model; the same holds for doubleLine and the idClicked of the align group.
    connect(useMainFont_, &QCheckBox::clicked, this, [this] {
        model_.ToggleUseMainFont();
        Refresh();
    });
    panelLayout->addWidget(useMainFont_);
    auto* add = Control(new QPushButton(Q(MDlgFont::kAddCaption), panelGroup_),
                        MDlgFont::kAddCaption, MDlgFont::kAdd);
    connect(add, &QPushButton::clicked, this, [this] {
        model_.AddButton();
        Refresh();
    });
    panelLayout->addWidget(add, 0, Qt::AlignRight);
    panelLayout->addStretch();
    outer->addWidget(panelGroup_, 0, Qt::AlignTop);

    // The dialog is as wide as what it shows: it widens with the right panel and narrows
    // again without it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // The first Refresh fills every control from the model and applies its enabled and visible
    // states.
    Refresh();
}

// Builds one panel from that panel's ids. The widgets are kept in panels_ so Refresh can fill
// them, and the number fields are kept in fields_ under their ids so Refresh and accept can reach
// them.
QWidget* LayoutFontDialog::BuildPanel(FontPanel panel, QWidget* parent) {
    const MDlgFont::PanelIds& ids = MDlgFont::Ids(panel);
    PanelWidgets& widgets = panels_[PanelIndex(panel)];
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* faceLabel = new QLabel(Q(MDlgFont::kFaceCaption), box);
    widgets.face = Control(new QComboBox(box), MDlgFont::kFaceCaption, ids.face, faceLabel);
    // The combo box is editable so that a face that is not installed can be typed, and NoInsert
    // keeps typed names out of the list.
    widgets.face->setEditable(true);
    widgets.face->setInsertPolicy(QComboBox::NoInsert);
    widgets.face->addItems(InstalledFaces());
    widgets.face->setMinimumContentsLength(14);
    widgets.face->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // An editable combo reports every keystroke; each goes to the model, and only the list is
    // rebuilt.
    connect(widgets.face, &QComboBox::currentTextChanged, this, [this, panel](const QString& t) {
        model_.SetFace(panel, t.toStdU16String());
        RefreshList();
    });
    widgets.style = Control(new QComboBox(box), MDlgFont::kStyleCaption, ids.style);
    for (auto name : MDlgFont::kStyleNames)
        widgets.style->addItem(Q(name));
    // A style change is handed to the model without a Refresh.
    connect(widgets.style, &QComboBox::currentIndexChanged, this,
            [this, panel](int index) { model_.SetStyle(panel, index); });
    grid->addWidget(faceLabel, 0, 0);
    grid->addWidget(widgets.face, 0, 1, 1, 3);
    grid->addWidget(widgets.style, 0, 4);

    // Each field's take sends its text to SetField with the field's id and returns the model's
    // message, or nothing.
    auto addField = [&](int32_t id, std::u16string_view caption, int row, int column) {
        auto* label = new QLabel(Q(caption), box);
        auto* field = new NumberField(
            [this, id](std::u16string_view text) { return model_.SetField(id, text); }, box);
        field->setFixedWidth(kFieldWidth);
        fields_[id] = Control(field, caption, id, label);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
    };
    addField(ids.size, MDlgFont::kSizeCaption, 1, 0);
    addField(ids.width, MDlgFont::kWidthCaption, 1, 2);
    addField(ids.pitch, MDlgFont::kPitchCaption, 2, 0);
    addField(ids.columnWidth, MDlgFont::kColumnWidthCaption, 2, 2);

    auto* colourLabel = new QLabel(Q(MDlgFont::kColourCaption), box);
    widgets.swatch =
        Control(new ColourSwatch(box), MDlgFont::kColourCaption, ids.swatch, colourLabel);
    auto* choose = Control(new QPushButton(Q(MDlgFont::kChooseCaption), box),
                           MDlgFont::kChooseCaption, ids.choose);
    // Clicking the swatch or the choose button does the same thing; the cast gives the initializer
    // list a single element type.
    for (QPushButton* button : {static_cast<QPushButton*>(widgets.swatch), choose}) {
        connect(button, &QPushButton::clicked, this, [this, panel] {
            model_.ChooseColour(panel);
            Refresh();
        });
    }
    widgets.doubleLine = Control(new QCheckBox(Q(MDlgFont::kDoubleLineCaption), box),
                                 MDlgFont::kDoubleLineCaption, ids.doubleLine);
    connect(widgets.doubleLine, &QCheckBox::clicked, this, [this, panel] {
        model_.ToggleDoubleLine(panel);
        Refresh();
    });
    grid->addWidget(colourLabel, 3, 0);
    grid->addWidget(widgets.swatch, 3, 1);
    grid->addWidget(choose, 3, 2);
    grid->addWidget(widgets.doubleLine, 3, 3, 1, 2);

    auto* alignRow = new QHBoxLayout;
    widgets.align = new QButtonGroup(box);
    // Each button's id in the group equals its align value 0–4, so Refresh can check
    // button(font.ALIGN) directly; an ALIGN outside that range finds no button and leaves the
    // check as it was.
    for (int i = 0; i < 5; ++i) {
        auto* radio = Control(new QRadioButton(Q(MDlgFont::kAlignCaptions[i]), box),
                              MDlgFont::kAlignCaptions[i], ids.align[i]);
        widgets.align->addButton(radio, i);
        alignRow->addWidget(radio);
    }
    connect(widgets.align, &QButtonGroup::idClicked, this, [this, panel](int align) {
        model_.SetAlign(panel, align);
        Refresh();
    });
    // The move field sits in the align row with no label of its own, so Control records no label
    // for it.
    auto* move = new NumberField(
        [this, id = ids.move](std::u16string_view text) { return model_.SetField(id, text); }, box);
    move->setFixedWidth(kFieldWidth);
    fields_[ids.move] = Control(move, MDlgFont::kMoveCaption, ids.move);
    alignRow->addWidget(move);
    alignRow->addStretch();
    grid->addLayout(alignRow, 4, 0, 1, 5);
    addField(ids.down, MDlgFont::kDownCaption, 5, 0);
    return box;
}

// Every registered id is asked again on each call, so any change in the model shows up after one
// Refresh.
void LayoutFontDialog::Refresh() {
    for (const auto& [id, widgets] : controls_) {
        for (QWidget* widget : widgets) {
            widget->setEnabled(model_.Enabled(id));
            widget->setVisible(model_.Visible(id));
        }
    }
    panelGroup_->setTitle(Q(model_.groupCaption()));
    panelGroup_->setAccessibleName(Q(model_.groupCaption()));
    for (FontPanel panel : {FontPanel::Left, FontPanel::Right}) {
        const TFontPara& font = model_.PanelFont(panel);
        PanelWidgets& widgets = panels_[PanelIndex(panel)];
        const QString face = Q(font.NAME);
        // The face is rewritten only when it differs, and with signals blocked, so that SetFace is
        // not called with the model's own value. For a face that is not installed, findText gives
        // -1 and no item is selected, but setEditText still shows the name.
        if (widgets.face->currentText() != face) {
            const QSignalBlocker blocker(widgets.face);
            const int index = widgets.face->findText(face);
            widgets.face->setCurrentIndex(index);
            widgets.face->setEditText(face);
        }
        {
            const QSignalBlocker blocker(widgets.style);
            // A TYPE of 0–3 selects that style; any other value, for example 5, gives -1 and
            // leaves the combo box blank.
            widgets.style->setCurrentIndex(font.TYPE >= 0 && font.TYPE <= 3 ? font.TYPE : -1);
        }
        widgets.swatch->SetColour(font.COLOR);
        widgets.doubleLine->setChecked(font.DOUBLE_LINE);
        if (QAbstractButton* align = widgets.align->button(font.ALIGN)) align->setChecked(true);
        const MDlgFont::PanelIds& ids = MDlgFont::Ids(panel);
        // Show does not report the value back, so filling the fields makes no calls to the model.
        for (int32_t id : {ids.size, ids.width, ids.pitch, ids.columnWidth, ids.move, ids.down})
            fields_[id]->Show(model_.FieldText(id));
    }
    useMainFont_->setChecked(model_.mainCopy().USE_MAIN_FONT);
    RefreshList();
}

// The table is rebuilt only when the row count or any cell's text differs from the model. A click
// that changes nothing therefore keeps the selection and the scroll position.
void LayoutFontDialog::RefreshList() {
    const auto& rows = model_.rows();
    bool same = list_->rowCount() == static_cast<int>(rows.size());
    for (int i = 0; same && i < list_->rowCount(); ++i) {
        same = list_->item(i, 0) && list_->item(i, 0)->text() == Q(rows[i].number) &&
               list_->item(i, 1) && list_->item(i, 1)->text() == Q(rows[i].name);
    }
    if (same) return;
    const QSignalBlocker blocker(list_);
    const int selected = list_->currentRow();
    list_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        list_->setItem(i, 0, new QTableWidgetItem(Q(rows[i].number)));
        list_->setItem(i, 1, new QTableWidgetItem(Q(rows[i].name)));
        list_->setRowHeight(i, list_->fontMetrics().height() + 4);
    }
    // The old row index is kept only while it is still in range: if row 3 was selected and the
    // list shrinks to three rows, nothing is selected.
    if (selected >= 0 && selected < list_->rowCount()) list_->selectRow(selected);
}

// With choose empty, the menu is shown at the cursor. Otherwise the entry whose text matches is
// taken without showing the menu, and if several match, the last one wins.
void LayoutFontDialog::OpenListMenu(int row, const QString& choose) {
    QMenu menu(this);
    for (auto entry : MDlgFont::MenuEntries(row))
        menu.addAction(Q(entry));
    QAction* chosen = nullptr;
    if (choose.isEmpty()) {
        chosen = menu.exec(QCursor::pos());
    } else {
        for (QAction* action : menu.actions())
            if (action->text() == choose) chosen = action;
    }
    if (!chosen) return;
    const std::u16string text = chosen->text().toStdU16String();
    // Entries are told apart by their text; any other entry changes nothing in the model, though
    // Refresh still runs.
    if (text == MDlgFont::kMenuAdd) {
        model_.MenuAdd();
    } else if (text == MDlgFont::kMenuDelete) {
        model_.MenuDelete(row);
    } else if (text == MDlgFont::kMenuMoveToTop) {
        model_.MenuMoveToTop(row);
    }
    Refresh();
}

void LayoutFontDialog::accept() {
    // Every field is read once more, so that a text still being typed counts; a refused one
    // keeps the dialog open with its message.
    for (const auto& [id, field] : fields_) {
        // Fields that are disabled or hidden are skipped, so their text is never judged.
        if (!model_.Enabled(id) || !model_.Visible(id)) continue;
        const std::u16string error = model_.SetField(id, field->text().toStdU16String());
        if (!error.empty()) {
            dialogs_.Tell(error);
            field->setFocus();
            field->selectAll();
            return;
        }
    }
    // The model may still refuse as a whole, after every field has been taken; the dialog then
    // stays open.
    if (!model_.Ok()) return;
    QDialog::accept();
}

// done runs on OK and on Cancel alike, so the model hears Closing either way. The list is emptied
// with signals blocked, so clearing it reaches no handler.
void LayoutFontDialog::done(int result) {
    model_.Closing();
    {
        const QSignalBlocker blocker(list_);
        list_->setRowCount(0);
    }
    QDialog::done(result);
}

}  // namespace moshu
