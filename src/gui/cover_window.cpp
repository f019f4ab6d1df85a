/*
 * Builds the modeless cover-style window on its model: two buttons, one for the big font and one
 * for the small, each hand their click straight to the model, and the shared history actions are
 * added beneath them. When the user closes it, the window emits closed so that whoever opened it
 * can react.
 */
#include "gui/cover_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "gui/dialog_controls.h"

namespace moshu {

CoverWindowWidget::CoverWindowWidget(CoverWindow& model, const HistorySteps& steps, QWidget* parent)
    : QDialog(parent) {
    setModal(false);
    setObjectName(QStringLiteral("coverWindow"));
    setAccessibleName(Q(CoverWindow::kCaption));
    setWindowTitle(Q(CoverWindow::kTitle));
    setMinimumWidth(260);  // room for its title
    auto* layout = new QHBoxLayout(this);
    auto* big = Named(new QPushButton(Q(CoverWindow::kBigFontCaption), this),
                      CoverWindow::kBigFontCaption, CoverWindow::kBigFontButton);
    auto* small = Named(new QPushButton(Q(CoverWindow::kSmallFontCaption), this),
                        CoverWindow::kSmallFontCaption, CoverWindow::kSmallFontButton);
    layout->addWidget(big);
    layout->addWidget(small);
    // The lambdas hold the model by reference, so the model must outlive this widget for a click
    // to be handled.
    connect(big, &QPushButton::clicked, this, [&model] { model.EditBigFont(); });
    connect(small, &QPushButton::clicked, this, [&model] { model.EditSmallFont(); });
    AddHistoryActions(this, steps);
}

// Accepting the event lets the window close as usual; the signal goes out only after that has been
// allowed.
void CoverWindowWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

}  // namespace moshu
