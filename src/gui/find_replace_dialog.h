// The modeless find (查找) and find-and-replace (替換) dialog of the text pane: what to find,
// what to put instead, the direction; its buttons run find next, replace and replace all on
// the editor through src/textpane/find_replace.
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace moshu {

class TextEditorPort;

class FindReplaceDialog : public QDialog {
    Q_OBJECT

  public:
    // `replaceAll` runs replace all for the pane (which highlights the page again); `tell`
    // says that nothing was found.
    FindReplaceDialog(QWidget* parent, TextEditorPort& editor,
                      std::function<int64_t(std::u16string_view, std::u16string_view)> replaceAll,
                      std::function<void(const QString&)> tell);

    // Find only, or find and replace.
    void SetReplacing(bool replacing);
    bool replacing() const { return replacing_; }

    QLineEdit* findField() const { return what_; }
    QLineEdit* replaceField() const { return with_; }
    QRadioButton* downButton() const { return down_; }
    void FindNextClicked();
    void ReplaceClicked();
    void ReplaceAllClicked();

  private:
    TextEditorPort& editor_;
    std::function<int64_t(std::u16string_view, std::u16string_view)> replaceAll_;
    std::function<void(const QString&)> tell_;
    QLineEdit* what_ = nullptr;
    QLineEdit* with_ = nullptr;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* replaceAll_button_ = nullptr;
    QWidget* withRow_ = nullptr;
    bool replacing_ = false;
};

}  // namespace moshu
