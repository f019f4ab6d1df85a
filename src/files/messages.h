// The user-facing messages of the core layers. The desktop application shows them in
// message boxes; without a window they go to stderr.
#pragma once

#include <functional>
#include <string>

namespace moshu {

using MessageSink = std::function<void(const std::u16string& text)>;

// Replaces the sink; an empty function restores the default (stderr, one line each).
void SetMessageSink(MessageSink sink);
void ShowMessage(const std::u16string& text);

}  // namespace moshu
