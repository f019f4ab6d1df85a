// Reading a parameter file: the header check, then covers, book type and styles, and the
// attached block, by the file's version (25 to 40).
#include <filesystem>
#include <optional>
#include <system_error>

#include "files/paths.h"
#include "files/text_line_file.h"
#include "params/pra_attached_io.h"
#include "params/pra_file.h"
#include "params/pra_fonts_io.h"
#include "params/pra_read_context.h"
#include "params/pra_style_reader.h"
#include "params/pra_syntax.h"

namespace moshu {

namespace {

// Blocks without an early exit inside, which the compiler turns into vector code.
bool HasLineBreak(std::u16string_view text) {
    constexpr size_t kBlock = 4096;
    for (size_t at = 0; at < text.size(); at += kBlock) {
        std::u16string_view block = text.substr(at, kBlock);
        bool found = false;
        for (char16_t c : block)
            found |= (c == u'\r') | (c == u'\n');
        if (found) return true;
    }
    return false;
}

// The engine needs at least one style; a file whose styles section yields none gets the
// default style that a new parameter set has.
void EnsureStyle(LayoutParams& set, PraReadContext& context) {
    if (!set.styles.empty()) return;
    // Charged like a style of the file, so that the written set reads back within the budget.
    if (!context.Take(kPraStyleCost)) return;
    const bool doublePage = context.doublePage();
    TStyle& style = set.styles.emplace_back();
    style.BOOK_TYPE = set.BOOK_TYPE;
    StyleDefaults(style, doublePage);
    style.NAME = u"para0";
    style.attached = set.attached;
}

// PARA_COVER of files from version 28 on.
void ReadCovers(LayoutParams& set, std::u16string_view content, PraReadContext& context) {
    set.coverStyles.clear();
    struct Cover {
        const std::u16string& name;
        std::u16string_view open;
        std::u16string_view close;
    };
    const Cover covers[] = {{kCoverStyleName, u"<STYLE_COVER>", u"</STYLE_COVER>"},
                            {kBackStyleName, u"<STYLE_BACK>", u"</STYLE_BACK>"}};
    for (const Cover& cover : covers) {
        std::u16string_view block = ExtractElement(content, cover.open, cover.close);
        if (block.empty()) continue;
        if (!context.Take(kPraStyleCost)) return;
        TStyleBase style = NewCoverStyle(cover.name);
        ReadFontBlock(style.textBox.TEXT_FONT,
                      ExtractElement(block, u"<TEXT_FONT>", u"</TEXT_FONT>"), context);
        ReadFontBlock(style.textBox.ZHU_FONT, ExtractElement(block, u"<ZHU_FONT>", u"</ZHU_FONT>"),
                      context);
        style.NAME = cover.name;
        style.styleKind = STYLE_KIND_COVER;
        set.coverStyles.push_back(std::move(style));
    }
    for (TStyleBase& style : set.coverStyles)
        style.attached = set.attached;
}

// The book type of PARA_HEAD (when given) and every STYLE element of `text`.
void ReadStyles(LayoutParams& set, std::u16string_view text, PraReadContext& context) {
    std::optional<int32_t> bookType;
    for (const auto& [key, value] :
         SplitPairs(ExtractElement(text, u"<PARA_HEAD>", u"</PARA_HEAD>"))) {
        // FRAMES (the number of styles) is only informative: the STYLE elements count.
        if (key != u"BOOK_TYPE") continue;
        if (value == u"BOOK_XIAN_ZHUANG")
            bookType = BOOK_XIAN_ZHUANG;
        else if (value == u"BOOK_JING_ZHE")
            bookType = BOOK_JING_ZHE;
        else
            bookType = BOOK_JUAN_ZHOU;
    }
    if (bookType) set.BOOK_TYPE = *bookType;

    set.styles.clear();
    // Every style starts from the defaults of book type 0, whatever the file's book type.
    TStyle fresh;
    fresh.BOOK_TYPE = BOOK_XIAN_ZHUANG;
    StyleDefaults(fresh, context.doublePage());
    fresh.attached = set.attached;

    // Styles do not nest: each STYLE ends at the first close tag after it.
    constexpr std::u16string_view kOpen = u"<STYLE>";
    constexpr std::u16string_view kClose = u"</STYLE>";
    size_t from = 0;
    while (true) {
        size_t open = FindUnits(text, kOpen, from);
        if (open == std::u16string_view::npos) break;
        size_t begin = open + kOpen.size();
        size_t close = FindUnits(text, kClose, begin);
        if (close == std::u16string_view::npos) break;
        from = close + kClose.size();
        if (close == begin) continue;
        if (!context.Take(kPraStyleCost)) return;
        TStyle style = fresh;
        ReadStyleBlock(style, text.substr(begin, close - begin), *set.attached, context);
        if (context.exhausted()) return;
        if (bookType) style.BOOK_TYPE = *bookType;
        set.styles.push_back(std::move(style));
    }
}

// Files before version 28 keep the covers as ordinary styles named "COVER" and "BACK"; their
// text-box fonts become the cover styles and the styles are dropped.
void ConvertOldCovers(LayoutParams& set) {
    set.coverStyles.clear();
    const std::pair<const char16_t*, const std::u16string*> old[] = {{u"COVER", &kCoverStyleName},
                                                                     {u"BACK", &kBackStyleName}};
    for (const auto& [oldName, name] : old) {
        int32_t index = FindStyle(set, oldName);
        if (index < 0) continue;
        TStyleBase& cover = CoverStyle(set, *name);
        cover.textBox.TEXT_FONT = set.styles[index].textBox.TEXT_FONT;
        cover.textBox.ZHU_FONT = set.styles[index].textBox.ZHU_FONT;
        set.styles.erase(set.styles.begin() + index);
    }
}

void ReadDocument(LayoutParams& set, std::u16string_view text, PraReadContext& context) {
    if (context.version() < 28) {
        // No sections yet: the book type and the styles stand anywhere in the file.
        ReadStyles(set, text, context);
        if (context.exhausted()) return;
        ConvertOldCovers(set);
        EnsureStyle(set, context);
        return;
    }
    std::u16string_view covers = ExtractElement(text, u"<PARA_COVER>", u"</PARA_COVER>");
    if (!covers.empty()) ReadCovers(set, covers, context);
    if (context.exhausted()) return;

    std::u16string_view body = ExtractElement(text, u"<PARA_KB>", u"</PARA_KB>");
    if (!body.empty()) {
        ReadStyles(set, body, context);
        if (context.exhausted()) return;
        EnsureStyle(set, context);
    }

    if (context.version() >= 37) {
        ReadAttachedBlock(*set.attached,
                          ExtractElement(text, u"<ATTATCH_PARA>", u"</ATTATCH_PARA>"), context);
    }
}

}  // namespace

bool ReadPraText(LayoutParams& set, std::u16string_view text, bool doublePage) {
    if (text.size() > kMaxPraFileBytes) return false;

    // The logical text is the file's lines joined without separators; line breaks handed in
    // with the text mean the same.
    std::u16string joined;
    if (HasLineBreak(text)) {
        joined.reserve(text.size());
        for (char16_t c : text) {
            if (c != u'\r' && c != u'\n') joined.push_back(c);
        }
        text = joined;
    }

    std::u16string_view head = ExtractElement(text, u"<HEAD>", u"</HEAD>");
    if (head.empty()) return false;
    int32_t version = ParsePraInt(ExtractElement(head, u"<VERSION>", u"</VERSION>"));
    if (version < kOldestPraVersion) return false;

    // The read fills a copy, which replaces the set only when the read succeeds: a refused
    // file (over the entry budget) leaves the set as it was.
    PraReadContext context(version, doublePage);
    LayoutParams work = set;
    ReadDocument(work, text, context);
    if (context.exhausted()) return false;

    CopyMaximaToCovers(work);
    RecomputeMaxima(work, doublePage);
    set = std::move(work);
    return true;
}

bool ReadPra(LayoutParams& set, const std::u16string& path, bool doublePage, std::string* reason) {
    auto fail = [&](const std::string& why) {
        if (reason) *reason = NativePath(path) + ": " + why;
        return false;
    };
    const std::string tooLarge =
        "larger than " + std::to_string(kMaxPraFileBytes / (1024 * 1024)) + " MiB";
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(NativePath(path), error);
    if (!error && size > kMaxPraFileBytes) return fail(tooLarge);

    std::vector<std::u16string> lines;
    std::string readError;
    if (!ReadTextLines(path, lines, &readError)) {
        if (reason) *reason = readError;
        return false;
    }
    size_t total = 0;
    for (const auto& line : lines)
        total += line.size();
    if (total > kMaxPraFileBytes) return fail(tooLarge);
    std::u16string text;
    text.reserve(total);
    for (const auto& line : lines)
        text += line;
    lines.clear();
    if (!ReadPraText(set, text, doublePage))
        return fail("not a parameter file of version 25 or later, or beyond the reader's limits");
    return true;
}

}  // namespace moshu
