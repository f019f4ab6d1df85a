/*
 * Builds the modeless window from the model's table kLists: one grid row per entry, with a label,
 * a combo box and a set button, and the widgets kept by list index for list() and setButton().
 * Choosing an item calls the model's Select, and pressing set calls Set and then Refill. Refill is
 * the only path from the model to the widgets; ShowBound calls it after Bind, and FollowSet calls
 * it only when Follow returns true.
 */
#include "gui/attached_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "gui/dialog_controls.h"

namespace moshu {

AttachedWindow::AttachedWindow(ParamsHost& host, ParamDialogs& dialogs, QWidget* parent)
    : QDialog(parent), model_(host, dialogs) {
    setWindowTitle(Q(AttachedWindowModel::kCaption));
    setAccessibleName(Q(AttachedWindowModel::kCaption));
    setObjectName(QString::number(AttachedWindowModel::kTemplateId));
    setModal(false);

    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const AttachedListControls& c : AttachedWindowModel::kLists) {
        // Each list value indexes the two arrays directly, so it must lie below
        // kAttachedListCount.
        const auto at = static_cast<size_t>(c.list);
        auto* label = new QLabel(Q(c.caption), this);
        auto* box = Named(new QComboBox(this), c.caption, c.dropDown);
        box->setMinimumContentsLength(8);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        label->setBuddy(box);
        auto* button = Named(new QPushButton(Q(AttachedWindowModel::kSetCaption), this),
                             AttachedWindowModel::kSetCaption, c.setButton);
        button->setAutoDefault(false);
        lists_[at] = box;
        setButtons_[at] = button;
        // activated fires only on a user's choice, not on setCurrentIndex, so Refill never calls
        // Select back.
        connect(box, &QComboBox::activated, this,
                [this, which = c.list](int index) { model_.Select(which, index); });
        connect(button, &QPushButton::clicked, this, [this, which = c.list] {
            model_.Set(which);
            // Refill follows Set so the lists show whatever Set left in the model.
            Refill();
        });
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(button, row, 2);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    WithoutDefaultButton(this);
}

void AttachedWindow::ShowBound() {
    model_.Bind();
    Refill();
    show();
    raise();
    activateWindow();
}

void AttachedWindow::FollowSet() {
    if (model_.Follow()) Refill();
}

void AttachedWindow::Refill() {
    for (const AttachedListControls& c : AttachedWindowModel::kLists) {
        QComboBox* box = lists_[static_cast<size_t>(c.list)];
        // The blocker silences the box while it is cleared, refilled and reselected, and releases
        // it at the end of each pass.
        const QSignalBlocker blocker(box);
        QStringList marks;
        for (const std::u16string& mark : model_.Marks(c.list))
            marks << Q(mark);
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        // Items are replaced only when their texts differ from the model's marks; the selection is
        // set either way.
        if (shown != marks) {
            box->clear();
            box->addItems(marks);
        }
        box->setCurrentIndex(model_.selected(c.list));
    }
}

}  // namespace moshu
