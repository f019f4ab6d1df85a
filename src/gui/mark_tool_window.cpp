/*
 * Builds the mark tool from the markup table: one push button per entry, in table order, laid out
 * in rows of fourteen, each passing its entry's id to `insert` when clicked. The buttons take no
 * focus and never act as default, and `button` finds one again by the object name made from its
 * id.
 */
#include "gui/mark_tool_window.h"

#include <QGridLayout>
#include <QPushButton>

#include "gui/dialog_controls.h"
#include "textpane/mark_tool.h"

namespace moshu {

namespace {
constexpr int kButtonsPerRow = 14;
}

MarkToolWindow::MarkToolWindow(QWidget* parent, std::function<void(int)> insert)
    : QDialog(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("標記工具"));
    setAccessibleName(windowTitle());
    setObjectName(QString::number(IDD_MARK_TOOL));
    setAttribute(Qt::WA_DeleteOnClose);  // closing destroys it; the command makes a new one
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    int index = 0;
    for (const MarkupEntry& entry : MarkupTable()) {
        auto* b = new QPushButton(Q(entry.caption), this);
        Named(b, entry.caption, entry.id);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);  // the editor keeps the keyboard
        connect(b, &QPushButton::clicked, this, [insert, id = entry.id] { insert(id); });
        // Row and column come from the running index, so the sixteenth button (index 15) lands in
        // row 1, column 1.
        grid->addWidget(b, index / kButtonsPerRow, index % kButtonsPerRow);
        ++index;
    }
}

QPushButton* MarkToolWindow::button(int id) const {
    // A name match on any child; null when no child carries that number as its name.
    return findChild<QPushButton*>(QString::number(id));
}

}  // namespace moshu
