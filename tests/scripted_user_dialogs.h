// UserDialogs with scripted answers: questions take the queued answers (Cancel when none is
// left), file dialogs the queued paths (nothing when none is left); what was asked, told and
// offered is kept for the test to check.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "shell/user_dialogs.h"

namespace moshu::test {

class ScriptedUserDialogs : public UserDialogs {
  public:
    Answer Ask(const std::u16string& question) override {
        asked.push_back(question);
        if (answers.empty()) return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Tell(const std::u16string& message) override { told.push_back(message); }
    std::optional<std::u16string> ChooseFile(const FileChoice& choice) override {
        choices.push_back(choice);
        if (files.empty()) return std::nullopt;
        const std::u16string file = files.front();
        files.pop_front();
        return file;
    }

    std::deque<Answer> answers;
    std::deque<std::u16string> files;
    std::vector<std::u16string> asked;
    std::vector<std::u16string> told;
    std::vector<FileChoice> choices;
};

}  // namespace moshu::test
