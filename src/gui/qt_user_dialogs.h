// The shell's questions as Qt dialogs: Yes/No/Cancel message boxes, messages, file and folder
// choosers.
#pragma once

#include <QString>

#include "shell/user_dialogs.h"

class QWidget;

namespace moshu {

// "預處理文本文件(*.txt)|*.txt||" as a Qt name filter: "預處理文本文件(*.txt)".
QString QtNameFilter(const std::u16string& filter);

// A message with its 確定 button, over `parent`.
void TellUser(QWidget* parent, const QString& message);

class QtUserDialogs : public UserDialogs {
  public:
    explicit QtUserDialogs(QWidget* parent) : parent_(parent) {}

    Answer Ask(const std::u16string& question) override;
    void Tell(const std::u16string& message) override;
    std::optional<std::u16string> ChooseFile(const FileChoice& choice) override;

  private:
    QWidget* parent_;
};

// Hands every question to another implementation, which tests may replace.
class ForwardingDialogs : public UserDialogs {
  public:
    explicit ForwardingDialogs(UserDialogs* target) : target_(target) {}
    void SetTarget(UserDialogs* target) { target_ = target; }

    Answer Ask(const std::u16string& question) override { return target_->Ask(question); }
    void Tell(const std::u16string& message) override { target_->Tell(message); }
    std::optional<std::u16string> ChooseFile(const FileChoice& choice) override {
        return target_->ChooseFile(choice);
    }

  private:
    UserDialogs* target_;
};

}  // namespace moshu
