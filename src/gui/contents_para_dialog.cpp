/*
 * Builds the contents-export options dialog over a model that holds a width, a page unit and a
 * leader choice with its custom text. Each control hands its change to the model, and ShowModel
 * writes the model's state back, rewriting an edit's text only when it differs so that the caret
 * and the user's typing are left alone. accept asks the model for finished options and keeps the
 * dialog open with a message when it refuses. Choose runs the dialog and returns those options, or
 * nothing when it is cancelled.
 */
#include "gui/contents_para_dialog.h"

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>

#include "gui/dialog_controls.h"

namespace moshu {

namespace {

// An edit with spin buttons whose steps the model makes; the text stays the user's to type.
class WidthSpin : public QAbstractSpinBox {
  public:
    // A spin box without a value of its own: each arrow or step key is forwarded as a step count
    // to the model.
    WidthSpin(std::function<void(int)> step, QWidget* parent)
        : QAbstractSpinBox(parent), step_(std::move(step)) {}
    void stepBy(int steps) override { step_(steps); }

  protected:
    // With no value to bound, both arrows stay enabled, and what a step does is left to the model.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

  private:
    std::function<void(int)> step_;
};

// Sets the accessible name from the caption and the object name from a Latin-1 string, then
// returns the same widget so a call can wrap new.
template <typename W>
W* Named(W* widget, std::u16string_view caption, const char* objectName) {
    widget->setAccessibleName(Q(caption));
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

}  // namespace

ContentsParaDialog::ContentsParaDialog(const ContentsOptions& initial, UserDialogs& dialogs,
                                       QWidget* parent)
    : QDialog(parent), model_(initial), dialogs_(dialogs) {
    setWindowTitle(Q(CDlgContentsPara::kCaption));
    setObjectName(QStringLiteral("contentsParaDialog"));
    setAccessibleName(Q(CDlgContentsPara::kCaption));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    width_ = Named(new WidthSpin(
                       [this](int steps) {
                           model_.StepWidth(steps);
                           ShowModel();
                       },
                       this),
                   CDlgContentsPara::kWidthLabel, "titleWidth");
    // The spin's inner line edit holds the typed text. textEdited fires only on user edits, and
    // the model takes the raw text without ShowModel, so the text being typed is never rewritten.
    connect(width_->findChild<QLineEdit*>(), &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetWidthText(text.toStdU16String()); });
    form->addRow(Q(CDlgContentsPara::kWidthLabel), width_);
    layout->addLayout(form);

    auto* unitBox = Named(new QGroupBox(Q(CDlgContentsPara::kPageUnitLabel), this),
                          CDlgContentsPara::kPageUnitLabel, "pageUnit");
    auto* unitLayout = new QHBoxLayout(unitBox);
    // The index i, not the caption, tells the model which unit was chosen, so entry 0 is the first
    // name here and pageUnits_[0].
    const char* const unitNames[] = {"pageUnitDouble", "pageUnitSingle"};
    for (int i = 0; i < 2; ++i) {
        const std::u16string_view caption = CDlgContentsPara::kPageUnitCaptions[i];
        pageUnits_[i] = Named(new QRadioButton(Q(caption), unitBox), caption, unitNames[i]);
        unitLayout->addWidget(pageUnits_[i]);
        // Each click sets the choice and reshows the model, so the radio buttons always match what
        // the model kept.
        connect(pageUnits_[i], &QRadioButton::clicked, this, [this, i] {
            model_.SetPageUnit(i);
            ShowModel();
        });
    }
    layout->addWidget(unitBox);

    auto* leaderBox = Named(new QGroupBox(Q(CDlgContentsPara::kLeaderLabel), this),
                            CDlgContentsPara::kLeaderLabel, "leader");
    auto* leaderLayout = new QHBoxLayout(leaderBox);
    const char* const leaderNames[] = {"leaderSpace", "leaderEllipsis", "leaderCustom"};
    for (int i = 0; i < 3; ++i) {
        const std::u16string_view caption = CDlgContentsPara::kLeaderCaptions[i];
        leaders_[i] = Named(new QRadioButton(Q(caption), leaderBox), caption, leaderNames[i]);
        leaderLayout->addWidget(leaders_[i]);
        connect(leaders_[i], &QRadioButton::clicked, this, [this, i] {
            model_.SetLeaderChoice(i);
            ShowModel();
        });
    }
    // The custom leader edit shares the caption of the third leader choice.
    customLeader_ =
        Named(new QLineEdit(leaderBox), CDlgContentsPara::kLeaderCaptions[2], "customLeader");
    // Typing here reshows the model so that the visibility follows at once; the text itself is
    // rewritten only when the model changed it.
    connect(customLeader_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetCustomLeader(text.toStdU16String());
        ShowModel();
    });
    leaderLayout->addWidget(customLeader_);
    layout->addWidget(leaderBox);

    auto* buttons = OkCancelButtons(this);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowModel();
}

void ContentsParaDialog::ShowModel() {
    // QAbstractSpinBox keeps its text in an internal QLineEdit, which findChild reaches.
    QLineEdit* edit = width_->findChild<QLineEdit*>();
    const QString widthText = QString::fromStdU16String(model_.widthText());
    if (edit->text() != widthText) {
        const QSignalBlocker blocker(edit);
        edit->setText(widthText);
    }
    // These indices go straight into the arrays, so the model must keep the page unit at 0 or 1
    // and the leader choice at 0 to 2.
    pageUnits_[model_.pageUnit()]->setChecked(true);
    leaders_[model_.leaderChoice()]->setChecked(true);
    const QString leader = QString::fromStdU16String(model_.customLeader());
    if (customLeader_->text() != leader) {
        const QSignalBlocker blocker(customLeader_);
        customLeader_->setText(leader);
    }
    customLeader_->setVisible(model_.customLeaderShown());
}

void ContentsParaDialog::accept() {
    std::u16string error;
    // Accept returns no options on refusal and fills error. The message is told, the focus returns
    // to the width, and the dialog stays open.
    chosen_ = model_.Accept(error);
    if (!chosen_) {
        dialogs_.Tell(error);
        width_->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<ContentsOptions> ContentsParaDialog::Choose(const ContentsOptions& initial,
                                                          UserDialogs& dialogs, QWidget* parent) {
    ContentsParaDialog dialog(initial, dialogs, parent);
    // Any result other than Accepted, including closing the window, gives nullopt, just as Cancel
    // does.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

}  // namespace moshu
