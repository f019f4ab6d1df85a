// Elements, numbered lists, pairs and values of the parameter-file text.
#include "params/pra_syntax.h"

#include <cstring>
#include <limits>

#include "params/pra_read_context.h"

namespace moshu {

namespace {

constexpr size_t npos = std::u16string_view::npos;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The open tags that count as nested elements of the same name: the open tag itself for a
// named element; "<" NAME digits ">" with any number for a numbered one ("<FONT3>").
class NestedOpenFinder {
  public:
    NestedOpenFinder(std::u16string_view text, std::u16string_view open) : text_(text) {
        size_t n = open.size();
        if (n >= 3 && open.front() == u'<' && open.back() == u'>' && IsDigit(open[n - 2])) {
            size_t k = n - 1;
            while (k > 1 && IsDigit(open[k - 1]))
                --k;
            prefix_ = open.substr(0, k);
            numbered_ = true;
        } else {
            prefix_ = open;
        }
    }

    // The first nested open tag at or after `from`: its position and length.
    size_t Find(size_t from, size_t& length) const {
        if (!numbered_) {
            length = prefix_.size();
            return FindUnits(text_, prefix_, from);
        }
        while (true) {
            size_t q = FindUnits(text_, prefix_, from);
            if (q == npos) return npos;
            size_t k = q + prefix_.size();
            size_t digitsEnd = k;
            while (digitsEnd < text_.size() && IsDigit(text_[digitsEnd]))
                ++digitsEnd;
            if (digitsEnd > k && digitsEnd < text_.size() && text_[digitsEnd] == u'>') {
                length = digitsEnd + 1 - q;
                return q;
            }
            // The digits just scanned hold no "<", so no candidate starts inside them.
            from = digitsEnd > k ? digitsEnd : q + 1;
        }
    }

  private:
    std::u16string_view text_;
    std::u16string_view prefix_;
    bool numbered_ = false;
};

void AppendDecimal(std::u16string& out, uint64_t value) {
    char16_t digits[24];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        out.push_back(digits[--count]);
}

}  // namespace

// Most searches of a reader find their tag a few units ahead (the next entry of a list), so a
// short plain search comes first; beyond it, memmem over the bytes (the C library's search is
// several times faster than a loop over 16-bit units). A byte match at an odd offset
// straddles two units and is skipped.
size_t FindUnits(std::u16string_view text, std::u16string_view needle, size_t from) {
    if (from > text.size()) return npos;
    if (needle.empty()) return from;
    constexpr size_t kNearWindow = 256;
    if (text.size() - from <= kNearWindow + needle.size()) return text.find(needle, from);
    size_t near = text.substr(0, from + kNearWindow + needle.size() - 1).find(needle, from);
    if (near != npos) return near;
    from += kNearWindow;
    const char* base = reinterpret_cast<const char*>(text.data());
    const size_t totalBytes = text.size() * sizeof(char16_t);
    const size_t needleBytes = needle.size() * sizeof(char16_t);
    size_t at = from * sizeof(char16_t);
    while (at + needleBytes <= totalBytes) {
        const void* hit = memmem(base + at, totalBytes - at, needle.data(), needleBytes);
        if (hit == nullptr) return npos;
        size_t offset = static_cast<size_t>(static_cast<const char*>(hit) - base);
        if (offset % sizeof(char16_t) == 0) return offset / sizeof(char16_t);
        at = offset + 1;
    }
    return npos;
}

// One pass over the text and no recursion: the close tags are found in order, and each
// stretch between the previous close tag and the next one is searched once for nested open
// tags, so nesting of any depth costs linear time.
bool FindPraElement(std::u16string_view text, std::u16string_view open, std::u16string_view close,
                    size_t from, PraElementSpan& span) {
    if (open.empty() || close.empty() || from > text.size()) return false;
    size_t openAt = FindUnits(text, open, from);
    if (openAt == npos) return false;
    size_t begin = openAt + open.size();

    size_t pos = begin;
    size_t depth = 0;
    while (true) {
        size_t closeAt = FindUnits(text, close, pos);
        if (closeAt == npos) return false;
        // The nested elements opened before this close tag.
        NestedOpenFinder nested(text.substr(0, closeAt), open);
        size_t length = 0;
        for (size_t at = nested.Find(pos, length); at != npos;
             at = nested.Find(at + length, length)) {
            ++depth;
        }
        if (depth == 0) {
            span.contentBegin = begin;
            span.contentEnd = closeAt;
            span.end = closeAt + close.size();
            return true;
        }
        --depth;
        pos = closeAt + close.size();
    }
}

std::u16string NumberedOpenTag(std::u16string_view name, size_t n) {
    std::u16string tag;
    tag.reserve(name.size() + 8);
    tag.push_back(u'<');
    tag.append(name);
    AppendDecimal(tag, n);
    tag.push_back(u'>');
    return tag;
}

std::u16string_view ExtractElement(std::u16string_view text, std::u16string_view open,
                                   std::u16string_view close) {
    PraElementSpan span;
    if (!FindPraElement(text, open, close, 0, span)) return {};
    return text.substr(span.contentBegin, span.contentEnd - span.contentBegin);
}

std::vector<PraPair> SplitPairs(std::u16string_view text) {
    std::vector<PraPair> pairs;
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(u',', start);
        size_t end = comma == npos ? text.size() : comma;
        std::u16string_view piece = text.substr(start, end - start);
        size_t eq = piece.find(u'=');
        if (eq != npos && eq > 0) pairs.emplace_back(piece.substr(0, eq), piece.substr(eq + 1));
        if (comma == npos) break;
        start = comma + 1;
    }
    return pairs;
}

std::vector<std::u16string_view> ReadNumberedList(std::u16string_view container,
                                                  std::u16string_view name,
                                                  std::u16string_view close) {
    std::vector<std::u16string_view> contents;
    if (container.empty()) return contents;
    std::u16string closeTag =
        close.empty() ? u"</" + std::u16string(name) + u">" : std::u16string(close);
    size_t from = 0;
    for (size_t n = 0;; ++n) {
        PraElementSpan span;
        if (!FindPraElement(container, NumberedOpenTag(name, n), closeTag, from, span)) break;
        if (span.contentEnd == span.contentBegin) break;
        contents.push_back(
            container.substr(span.contentBegin, span.contentEnd - span.contentBegin));
        from = span.end;
    }
    return contents;
}

int32_t ParsePraInt(std::u16string_view value) {
    size_t i = 0;
    while (i < value.size() && (value[i] == u' ' || (value[i] >= u'\t' && value[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == u'+' || value[i] == u'-')) {
        negative = value[i] == u'-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing past the 32-bit range: the result is clamped.
    constexpr int64_t kCap = int64_t{1} << 32;
    int64_t magnitude = 0;
    for (; i < value.size() && IsDigit(value[i]); ++i) {
        if (magnitude < kCap) magnitude = magnitude * 10 + (value[i] - u'0');
    }
    int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (result < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(result);
}

bool ParsePraBool(std::u16string_view value) {
    return value == u"TRUE";
}

// Red, green and blue stand at fixed places: characters 1–2, 3–4 and 5–6. A component whose
// two characters are not both hexadecimal digits (or are missing) reads as 0; the others keep
// their places, so "ff" is red and "zz00ff" is blue. Characters after the sixth are ignored.
uint32_t ParsePraColor(std::u16string_view value) {
    uint32_t color = 0;
    for (size_t component = 0; component < 3; ++component) {
        size_t at = component * 2;
        if (at + 1 >= value.size()) break;
        int high = HexValue(value[at]);
        int low = HexValue(value[at + 1]);
        if (high < 0 || low < 0) continue;
        color |= static_cast<uint32_t>(high * 16 + low) << (8 * component);
    }
    return color;
}

std::u16string FormatPraInt(int32_t value) {
    std::u16string text;
    int64_t v = value;
    if (v < 0) {
        text.push_back(u'-');
        v = -v;
    }
    AppendDecimal(text, static_cast<uint64_t>(v));
    return text;
}

std::u16string FormatPraBool(bool value) {
    return value ? u"TRUE" : u"FALSE";
}

std::u16string FormatPraColor(uint32_t color) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string text;
    for (int component = 0; component < 3; ++component) {
        uint32_t byte = (color >> (8 * component)) & 0xFF;
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0xF]);
    }
    return text;
}

std::u16string FormatPraText(std::u16string_view value) {
    std::u16string text;
    text.reserve(value.size());
    for (char16_t c : value) {
        switch (c) {
            case u',':
                text.push_back(u'\uFF0C');
                break;  // ，
            case u'<':
                text.push_back(u'\uFF1C');
                break;  // ＜
            case u'>':
                text.push_back(u'\uFF1E');
                break;  // ＞
            case u'\r':
            case u'\n':
                break;
            default:
                text.push_back(c);
        }
    }
    return text;
}

}  // namespace moshu
