#include "markup/text_model.h"

#include <algorithm>
#include <limits>

#include "files/messages.h"
#include "files/paths.h"
#include "files/text_line_file.h"
#include "files/utf.h"
#include "markup/char_classes.h"
#include "markup/tags.h"
#include "markup/text_search.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

constexpr char16_t kLineFeed = 0x000A;
constexpr char16_t kReturn = 0x000D;
constexpr char16_t kSpace = 0x0020;
constexpr char16_t kIdeographicSpace = 0x3000;
// 【 and 】 in the vertical text.
constexpr char16_t kVerticalOpen = 0xFE3B;
constexpr char16_t kVerticalClose = 0xFE3C;

// A closing tag passed over at the end of a page has at most this many units between its
// brackets; the real ones ("-ZW", "-MP", "-TS", …) are short, and the bound keeps a stray
// "︻-" from swallowing the text up to some distant "︼".
constexpr std::size_t kMaxClosingTagContent = 64;

// Recognises the content text[begin, end) of a bracketed run as a tag name (IsTagName) in
// amortised constant time for runs met left to right: only the indent names ("BK", "SJ"
// after the first unit) are looked for in the whole content, and those through forward
// finders; the other names are settled by the first few units.
class TagRecogniser {
  public:
    explicit TagRecogniser(std::u16string_view text)
        : text_(text), bk_(text, u"BK"), sj_(text, u"SJ") {}

    bool IsTag(std::size_t begin, std::size_t end) {
        // Long enough to tell every fixed name and prefix apart from a longer content.
        constexpr std::size_t kHead = 8;
        const std::u16string_view content = text_.substr(begin, end - begin);
        if (content.size() <= kHead) return IsTagName(content);
        if (IsTagName(content.substr(0, kHead))) return true;
        return Within(bk_.From(begin + 1), end) || Within(sj_.From(begin + 1), end);
    }

  private:
    static bool Within(std::size_t at, std::size_t end) { return at != npos && at + 2 <= end; }

    std::u16string_view text_;
    PatternCursor bk_;
    PatternCursor sj_;
};

bool IsTrimmedSpace(char16_t c) {
    return c == kSpace || (c >= 0x0009 && c <= 0x000D) || c == kIdeographicSpace;
}

bool IsSkippedSpace(char16_t c) {
    return c == kLineFeed || c == kReturn || c == kSpace || c == kIdeographicSpace;
}

// Walks the vertical text from a position and yields the characters FindPlain compares, with
// their positions.
class PlainScanner {
  public:
    PlainScanner(std::u16string_view vertical, std::size_t start)
        : v_(vertical),
          pos_(start),
          close_(vertical, u"\uFE3C"),
          headNoteEnd_(vertical, u"\uFE3B-MP\uFE3C"),
          sideNoteEnd_(vertical, u"\uFE3B-CP\uFE3C"),
          lineEnd_(vertical, u"\n"),
          recogniser_(vertical) {}

    bool Next(char16_t& unit, std::size_t& at) {
        while (pos_ < v_.size()) {
            const char16_t c = v_[pos_];
            if (IsSkippedSpace(c)) {
                ++pos_;
                continue;
            }
            if (c == kVerticalOpen) {
                const std::size_t close = close_.From(pos_ + 1);
                if (close != npos && recogniser_.IsTag(pos_ + 1, close)) {
                    const std::u16string_view content = v_.substr(pos_ + 1, close - pos_ - 1);
                    if (content.starts_with(u"MP")) {
                        pos_ = PastNote(headNoteEnd_, close);
                        continue;
                    }
                    if (content.starts_with(u"CP")) {
                        pos_ = PastNote(sideNoteEnd_, close);
                        continue;
                    }
                    if (content == u"BX") {
                        const std::size_t lf = lineEnd_.From(close + 1);
                        pos_ = lf == npos ? v_.size() : lf;
                        continue;
                    }
                    pos_ = close + 1;
                    if (content.starts_with(u"TZ")) {
                        unit = kPictureCharPlaceholder;
                        at = close;
                        return true;
                    }
                    continue;
                }
            }
            unit = c;
            at = pos_++;
            return true;
        }
        return false;
    }

  private:
    // Past the closing tag of a note that opens with the tag ending at `close`; a note that
    // is never closed loses only its opening tag.
    std::size_t PastNote(PatternCursor& end, std::size_t close) {
        const std::size_t e = end.From(close + 1);
        return e == npos ? close + 1 : e + 5;
    }

    std::u16string_view v_;
    std::size_t pos_;
    PatternCursor close_;
    PatternCursor headNoteEnd_;
    PatternCursor sideNoteEnd_;
    PatternCursor lineEnd_;
    TagRecogniser recogniser_;
};

}  // namespace

bool VData::LoadText(const std::u16string& path) {
    std::vector<std::u16string> lines;
    std::string error;
    if (!ReadTextLines(StripExtension(path) + u".txt", lines, &error)) {
        ShowMessage(kTextReadError + u" " + Utf8ToUtf16(error));
        return false;
    }
    s_txtArray.swap(lines);
    return true;
}

std::u16string VData::FullText() const {
    return JoinLines(s_txtArray);
}

std::u16string VData::VerticalFullText() const {
    return VerticalText(FullText());
}

std::u16string JoinLines(const std::vector<std::u16string>& lines) {
    std::size_t total = 0;
    for (const std::u16string& line : lines)
        total += line.size() + 1;
    std::u16string text;
    text.reserve(total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text.push_back(kLineFeed);
        text.append(lines[i]);
    }
    return text;
}

std::u16string PlainColumnText(std::u16string_view columnText) {
    std::size_t b = 0;
    std::size_t e = columnText.size();
    while (b < e && IsTrimmedSpace(columnText[b]))
        ++b;
    while (e > b && IsTrimmedSpace(columnText[e - 1]))
        --e;
    const std::u16string_view text = columnText.substr(b, e - b);

    std::u16string out;
    out.reserve(text.size());
    PatternCursor gt(text, u">");
    TagRecogniser recogniser(text);
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'<') {
            const std::size_t close = gt.From(i + 1);
            if (close != npos && recogniser.IsTag(i + 1, close)) {
                if (text.substr(i + 1, 2) == u"TZ") out.push_back(kPictureCharPlaceholder);
                i = close + 1;
                continue;
            }
        }
        // An unrecognised "<" stays as a character; the text after it is read on, so a tag
        // that follows inside the bracket is still recognised.
        if (c != kSpace && c != kIdeographicSpace) out.push_back(c);
        ++i;
    }
    return out;
}

int64_t FindPlain(int64_t start, std::u16string_view vertical, std::u16string_view target) {
    if (start < 0) start = 0;
    if (target.empty() || target.size() > vertical.size()) return -1;
    if (static_cast<uint64_t>(start) >= vertical.size()) return -1;
    const KmpPattern kmp(target);
    PlainScanner scanner(vertical, static_cast<std::size_t>(start));
    std::size_t state = 0;
    char16_t unit = 0;
    std::size_t at = 0;
    while (scanner.Next(unit, at)) {
        if (kmp.Feed(unit, state)) return static_cast<int64_t>(at);
    }
    return -1;
}

PlainStream BuildPlainStream(std::u16string_view vertical) {
    PlainStream stream;
    if (vertical.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return stream;
    PlainScanner scanner(vertical, 0);
    char16_t unit = 0;
    std::size_t at = 0;
    while (scanner.Next(unit, at)) {
        stream.units.push_back(unit);
        stream.positions.push_back(static_cast<int32_t>(at));
    }
    return stream;
}

int64_t ExtendEnd(int64_t pos, std::u16string_view vertical) {
    const int64_t last = static_cast<int64_t>(vertical.size()) - 1;
    if (pos >= last) return last;
    std::size_t i = static_cast<std::size_t>(std::max<int64_t>(pos + 1, 0));
    while (i < vertical.size()) {
        const char16_t c = vertical[i];
        if (c == kLineFeed || c == kReturn) {
            ++i;
            continue;
        }
        if (c == kVerticalOpen && i + 1 < vertical.size() && vertical[i + 1] == u'-') {
            const std::u16string_view rest = vertical.substr(i + 2, kMaxClosingTagContent + 1);
            const std::size_t close = rest.find(kVerticalClose);
            if (close != npos) {
                i += 2 + close + 1;
                continue;
            }
        }
        return static_cast<int64_t>(i) - 1;
    }
    return last;
}

}  // namespace moshu
