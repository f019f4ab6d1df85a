/*
 * Routes every user message through one process-wide sink; while the sink is empty, each message
 * becomes one line on stderr.
 */
#include "files/messages.h"

#include <cstdio>
#include <utility>

#include "files/utf.h"

namespace moshu {
namespace {

MessageSink& Sink() {
    static MessageSink sink;
    return sink;
}

}  // namespace

void SetMessageSink(MessageSink sink) {
    Sink() = std::move(sink);
}

void ShowMessage(const std::u16string& text) {
    if (Sink()) {
        Sink()(text);
        return;
    }
    std::fprintf(stderr, "moshu: %s\n", Utf16ToUtf8(text).c_str());
}

}  // namespace moshu
