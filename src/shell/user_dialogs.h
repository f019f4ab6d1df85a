// What the shell asks the user: a Yes/No/Cancel question, a message, a file to open or save.
// The window answers with dialogs; tests answer with scripted replies.
#pragma once

#include <optional>
#include <string>

namespace moshu {

enum class Answer { Yes, No, Cancel };

struct FileChoice {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    // Filter in the "description(*.ext)|*.ext||" form, e.g. "參數文件(*.pra)|*.pra||".
    std::u16string filter;
    std::u16string defaultExtension;  // without the dot
    std::u16string folder;            // where the dialog starts
    std::u16string proposedName;      // save dialogs: the name offered
};

class UserDialogs {
  public:
    virtual ~UserDialogs() = default;
    // A Yes/No/Cancel question.
    virtual Answer Ask(const std::u16string& question) = 0;
    // A message the user acknowledges.
    virtual void Tell(const std::u16string& message) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::u16string> ChooseFile(const FileChoice& choice) = 0;
};

}  // namespace moshu
