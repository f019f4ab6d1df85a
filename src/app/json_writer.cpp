/*
 * Builds indented JSON text into a caller's string as Begin/End, Key and Value calls arrive,
 * without checking their order. A stack holds one Level per open object or array, recording
 * whether it is inline and whether it has a member yet. BeforeValue reads it to place commas and
 * line breaks. Key sets afterKey_, so the value that follows stays on the key's line. Calls must
 * pair up: each Key is followed by exactly one value or container, and each Begin by its End.
 */
#include "app/json_writer.h"

#include <charconv>
#include <cmath>

#include "files/utf.h"

namespace moshu {

void JsonWriter::NewLine() {
    out_ += '\n';
    // Indents two spaces per open level; called after a pop, it puts the closing bracket at its
    // parent's depth.
    out_.append(stack_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    // The key already placed the comma and line break, so the value joins it on the same line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A top-level value needs no separator.
    if (stack_.empty()) return;
    Level& level = stack_.back();
    if (!level.empty) out_ += level.inlineValues ? ", " : ",";
    if (!level.inlineValues) NewLine();
    level.empty = false;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    // Objects are never inline, so each member gets its own line.
    stack_.push_back({false, false});
}

void JsonWriter::EndObject() {
    bool empty = stack_.back().empty;
    stack_.pop_back();
    // An empty object stays "{}". BeginObject, Field("a", 1), EndObject gives "{", a line feed,
    // two spaces, "a": 1, a line feed, "}" and a final line feed.
    if (!empty) NewLine();
    out_ += '}';
    // The outermost value ends the text with a line feed.
    if (stack_.empty()) out_ += '\n';
}

void JsonWriter::BeginArray(bool inlineValues) {
    BeforeValue();
    out_ += '[';
    stack_.push_back({true, inlineValues});
}

void JsonWriter::EndArray() {
    Level level = stack_.back();
    stack_.pop_back();
    // An inline array closes on its own line, as in [3, 4], and an empty array is written "[]".
    if (!level.empty && !level.inlineValues) NewLine();
    out_ += ']';
    if (stack_.empty()) out_ += '\n';
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    WriteString(key);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::Value(int64_t v) {
    BeforeValue();
    out_ += std::to_string(v);
}

void JsonWriter::Value(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
}

void JsonWriter::Value(double v) {
    BeforeValue();
    // NaN likewise becomes null.
    if (!std::isfinite(v)) {  // JSON has no infinities
        out_ += "null";
        return;
    }
    char buffer[64];
    // to_chars writes the shortest form that reads back as the same double, independent of the
    // locale; 64 bytes holds any such form.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out_.append(buffer, result.ptr);
}

void JsonWriter::Value(std::u16string_view v) {
    BeforeValue();
    WriteString(Utf16ToUtf8(v));
}

void JsonWriter::Value(std::string_view utf8) {
    BeforeValue();
    WriteString(utf8);
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::WriteString(std::string_view utf8) {
    static const char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (char c : utf8) {
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (u < 0x20) {
                    out_ += "\\u00";
                    out_ += kHex[u >> 4];
                    out_ += kHex[u & 15];
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}

}  // namespace moshu
