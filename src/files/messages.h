// The user-facing messages of the core layers. The desktop application shows them in
// message boxes; without a window they go to stderr.
#pragma once

#include <functional>
#include <string>

namespace moshu {

// Messages that several layers give, each followed by the path and the reason.
inline const std::u16string kTextReadError = u"打开预处理文本文件出错！";
inline const std::u16string kPraReadError = u"打开版式參數文件出错！";
inline const std::u16string kFileWriteError = u"打開文件寫出錯！";

using MessageSink = std::function<void(const std::u16string& text)>;

// Replaces the sink; an empty function restores the default (stderr, one line each).
void SetMessageSink(MessageSink sink);
void ShowMessage(const std::u16string& text);

}  // namespace moshu
