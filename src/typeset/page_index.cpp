#include "typeset/page_index.h"

#include <algorithm>
#include <limits>

#include "markup/char_classes.h"
#include "markup/tags.h"
#include "markup/text_model.h"
#include "markup/text_search.h"
#include "typeset/source_spans.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// A page's tail identifies it once it holds more than this many characters.
constexpr std::size_t kTailCharacters = 4;

// The end of the cover text, 【-FM】 in the vertical text.
constexpr std::u16string_view kCoverEnd = u"\uFE3B-FM\uFE3C";

// The highest source of the main text set on a page (its text box's columns and the bands of
// its tables); -1 when none of its characters has one.
int64_t LastSourceOfPage(const BoxContent& box) {
    int32_t highest = -1;
    const auto take = [&](const std::vector<ColumnRun>& runs) {
        for (const ColumnRun& run : runs) {
            for (const ColumnEntry& entry : run.columns) {
                int32_t low = 0;
                int32_t high = 0;
                if (SourceExtent(entry, low, high)) highest = std::max(highest, high);
            }
        }
    };
    take(box.runs);
    for (const TableBlock& block : box.tables) {
        for (const BoxContent& band : block.bands)
            take(band.runs);
    }
    return highest;
}

bool BookHasSources(const TypesetBook& book) {
    for (const TypesetPage& page : book.pages) {
        if (LastSourceOfPage(page.textBox) >= 0) return true;
    }
    return false;
}

}  // namespace

std::u16string PageTailText(const BoxContent& textBox) {
    std::u16string tail;
    for (auto run = textBox.runs.rbegin(); run != textBox.runs.rend(); ++run) {
        for (auto column = run->columns.rbegin(); column != run->columns.rend(); ++column) {
            const std::u16string_view text = column->text;
            std::size_t from = text.rfind(u"<M=");
            if (from == npos) from = text.rfind(u"<P=");
            if (from == npos) from = 0;
            tail.insert(0, PlainColumnText(text.substr(from)));
            if (CharCount(tail) > kTailCharacters) return tail;
        }
    }
    return tail;
}

PageIndex BuildPageIndex(const TypesetBook& book, const std::vector<std::u16string>& lines) {
    if (lines.empty()) return {};
    return BuildPageIndex(book, JoinLines(lines));
}

PageIndex BuildPageIndex(const TypesetBook& book, std::u16string_view fullText) {
    PageIndex index;
    if (fullText.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return index;
    const std::u16string vertical = VerticalText(fullText);
    const int64_t last = std::max<int64_t>(static_cast<int64_t>(vertical.size()) - 1, 0);

    // The tails are matched against the main text as read from the head of the text, so a
    // page that starts inside a tag or a note never sees its inside.
    const PlainStream stream = BuildPlainStream(vertical);
    ForwardSearcher tails(stream.units);
    ForwardSearcher names(vertical);

    std::vector<int32_t>& ends = index.m_indexArray;
    int64_t start = 0;
    std::size_t firstPage = 0;
    // The cover has an entry of its own only when it was really set: otherwise every page
    // after it would be off by one.
    if (book.coverPage && !book.pages.empty()) {
        const int64_t p = FindUnits(vertical, kCoverEnd, 0);
        if (p > 0) {
            start = p + static_cast<int64_t>(kCoverEnd.size()) - 1;
            ends.push_back(static_cast<int32_t>(start));
            firstPage = 1;
        }
    }
    // Where the columns know their sources, a page ends at its last character's; only a book
    // typeset without them is matched by the tails of its pages (which finds the first of
    // several identical passages).
    const bool bySources = BookHasSources(book);
    std::size_t backPage = book.pages.size();
    if (book.backCoverPage) {
        for (std::size_t i = firstPage; i < book.pages.size(); ++i) {
            if (book.pages[i].styleName == u"FengDi") {
                backPage = i;
                break;
            }
        }
    }

    for (std::size_t i = firstPage; i < backPage; ++i) {
        const BoxContent& box = book.pages[i].textBox;
        int64_t end = start;
        if (!box.tables.empty())
            end = std::max(end, std::clamp<int64_t>(box.tables.back().textPosition, 0, last));

        const int64_t lastSource = bySources ? LastSourceOfPage(box) : -1;
        if (lastSource >= 0 && lastSource <= last) {
            int64_t pos = lastSource;
            // A picture character points at the 【 of its tag: the page takes the whole tag.
            if (vertical[static_cast<std::size_t>(pos)] == VerticalForm(u'【')) {
                const std::size_t close =
                    vertical.find(VerticalForm(u'】'), static_cast<std::size_t>(pos));
                if (close != npos) pos = static_cast<int64_t>(close);
            }
            end = std::max(end, ExtendEnd(pos, vertical));
        }
        const std::u16string tail = bySources ? std::u16string() : PageTailText(box);
        if (!tail.empty()) {
            const auto from = std::lower_bound(stream.positions.begin(), stream.positions.end(),
                                               static_cast<int32_t>(start));
            const int64_t found =
                tails.FindEnd(tail, static_cast<std::size_t>(from - stream.positions.begin()));
            if (found >= 0)
                end = std::max(
                    end, ExtendEnd(stream.positions[static_cast<std::size_t>(found)], vertical));
        }

        for (const PicturePiece& piece : box.pictures) {
            if (piece.picture < 0 ||
                static_cast<std::size_t>(piece.picture) >= book.pictures.size())
                continue;
            const std::u16string name =
                VerticalText(book.pictures[static_cast<std::size_t>(piece.picture)].name);
            const int64_t found = names.FindEnd(name, static_cast<std::size_t>(start));
            if (found >= 0) end = std::max(end, ExtendEnd(found + 1, vertical));
        }

        ends.push_back(static_cast<int32_t>(end));
        start = end;
    }
    if (backPage < book.pages.size()) ends.push_back(static_cast<int32_t>(std::max(last, start)));

    // Each line break goes to the first page that ends at or after it.
    index.m_retArray.assign(ends.size(), 0);
    std::size_t page = 0;
    for (std::size_t at = fullText.find(u'\n'); at != npos; at = fullText.find(u'\n', at + 1)) {
        while (page < ends.size() && static_cast<std::size_t>(ends[page]) < at)
            ++page;
        if (page == ends.size()) break;
        ++index.m_retArray[page];
    }
    return index;
}

}  // namespace moshu
