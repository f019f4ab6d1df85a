/*
 * Tests page-end indexing: MakeBook turns compact PageSpec lists into a TypesetBook, and
 * BuildPageIndex matches each page's text against the source lines. For each page, m_indexArray
 * should hold the source position where the page ends, and m_retArray the number of line breaks in
 * that page's span. Positions count the lines as joined by one line break each, as the position
 * comments show. PageTailText, which yields a page's text with tags left out, is checked
 * separately. Two more tests cover very large books and columns that carry their own SourceSpans.
 */
#include "typeset/page_index.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace moshu {
namespace {

// Reserving the full size first lets the 300000-character strings of the hostile test grow in one
// allocation.
std::u16string Repeat(std::u16string_view piece, size_t times) {
    std::u16string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out.append(piece);
    return out;
}

// The -1 defaults leave out the picture and table, so a braced case such as {{u"甲"}} gives a plain
// page with only columns.
struct PageSpec {
    PageSpec(std::vector<std::u16string> c, std::u16string s = u"", int32_t p = -1, int32_t t = -1)
        : columns(std::move(c)), style(std::move(s)), picture(p), tablePosition(t) {}

    std::vector<std::u16string> columns;
    std::u16string style;
    int32_t picture;        // a picture piece of book.pictures[picture], if not negative
    int32_t tablePosition;  // a table block recording this text position, if not negative
};

// Each spec becomes one page whose index is its place in the book, with all its columns in a
// single ColumnRun. A picture piece or table block is added only for a non-negative value. Cover
// flags and the picture list are left for the caller to set.
TypesetBook MakeBook(const std::vector<PageSpec>& specs) {
    TypesetBook book;
    for (const PageSpec& spec : specs) {
        TypesetPage page;
        page.index = static_cast<int32_t>(book.pages.size());
        page.styleName = spec.style;
        ColumnRun run;
        for (const std::u16string& text : spec.columns)
            run.columns.push_back(ColumnEntry{text, 0});
        page.textBox.runs.push_back(run);
        if (spec.picture >= 0) {
            PicturePiece piece;
            piece.picture = spec.picture;
            page.textBox.pictures.push_back(piece);
        }
        if (spec.tablePosition >= 0) {
            TableBlock table;
            table.textPosition = spec.tablePosition;
            page.textBox.tables.push_back(table);
        }
        book.pages.push_back(page);
    }
    return book;
}

// Example from "tails reach back": 甲0…戊4, \n5, 己6 庚7, so page 0 ends at 7 with one break. Page 1
// runs 辛8 壬9 癸10 \n11 子12 丑13, so it ends at 13, also with one break. An unmatched page repeats
// the previous end, and an empty line list gives empty arrays.
TEST(PageIndex, EndsAndLineBreaks) {
    struct Case {
        const char* name;
        std::vector<std::u16string> lines;
        std::vector<PageSpec> pages;
        bool cover = false;
        bool back = false;
        std::vector<int32_t> index;
        std::vector<int32_t> breaks;
    };
    const Case cases[] = {
        {"one line has no line breaks",
         {u"甲乙丙丁戊己庚辛"},
         {{{u"甲乙丙丁"}}, {{u"戊己庚辛<-P>"}}},
         false,
         false,
         {3, 7},
         {0, 0}},
        {"tails reach back into earlier columns",
         {u"甲乙丙丁戊", u"己庚辛壬癸", u"子丑"},
         {{{u"甲乙丙丁戊<-P>", u"己庚<T=2,0,300>"}}, {{u"辛壬癸<-P>", u"子丑<-P>"}}},
         false,
         false,
         {7, 13},
         {1, 1}},
        // 甲0 【ZT1】1-5 乙6 丙7 丁8 戊9 【-ZT】10-14 \n15 \n16 己17 庚18
        {"a page ending before closing tags and line breaks includes them",
         {u"甲【ZT1】乙丙丁戊【-ZT】", u"", u"己庚"},
         {{{u"甲<ZT1>乙丙丁戊<-ZT><-P>", u"<-P>"}}, {{u"己庚<-P>"}}},
         false,
         false,
         {16, 18},
         {2, 0}},
        // The tail 甲乙丙丁戊己庚 would match 甲乙 + the note's 丙丁戊己庚 (ending at 10).
        {"a head note's characters never match",
         {u"甲乙【MP】丙丁戊己庚【-MP】丙丁戊己庚辛"},
         {{{u"甲乙丙丁戊己庚"}}, {{u"辛<-P>"}}},
         false,
         false,
         {20, 21},
         {0, 0}},
        // 戊4 \n5 【TP100#0#pic.png】6-22 (the name ends at 21) \n23 己24 … 癸28
        {"a picture contributes its name",
         {u"甲乙丙丁戊", u"【TP100#0#pic.png】", u"己庚辛壬癸"},
         {{{u"甲乙丙丁戊<-P>"}, u"", 0}, {{u"己庚辛壬癸<-P>"}}},
         false,
         false,
         {23, 28},
         {2, 0}},
        // 【-FM】 at 7, its 】 at 11; 甲13 … 戊17
        {"the cover ends at the bracket of 【-FM】",
         {u"【FM】封面題【-FM】", u"甲乙丙丁戊"},
         {{{u"封面題<-P>"}, u"FengMian"}, {{u"甲乙丙丁戊<-P>"}}},
         true,
         false,
         {11, 17},
         {0, 1}},
        {"no cover entry when no cover was set",
         {u"【FM】封面題【-FM】", u"甲乙丙丁戊"},
         {{{u"甲乙丙丁戊<-P>"}}},
         false,
         false,
         {17},
         {1}},
        {"a cover without 【-FM】 is matched as a page",
         {u"【FM】封面題", u"甲乙丙丁戊"},
         {{{u"封面題<-P>"}, u"FengMian"}, {{u"甲乙丙丁戊<-P>"}}},
         true,
         false,
         {7, 12},
         {1, 0}},
        {"an unmatched tail keeps the end before it",
         {u"甲乙丙丁戊己庚辛壬癸"},
         {{{u"甲乙丙丁戊"}}, {{u"子丑寅卯辰"}}, {{u"己庚辛壬癸"}}},
         false,
         false,
         {4, 4, 9},
         {0, 0, 0}},
        // \n5 【FD】6-9 封10 底11
        {"the back cover ends the text",
         {u"甲乙丙丁戊", u"【FD】封底"},
         {{{u"甲乙丙丁戊<-P>"}}, {{u"封底<-P>"}, u"FengDi"}},
         false,
         true,
         {5, 11},
         {1, 0}},
        {"a table's position stands in for an unmatched tail",
         {u"甲乙丙丁戊己庚辛壬癸"},
         {{{u"子丑寅卯辰"}, u"", -1, 7}, {{u"辛壬癸<-P>"}}},
         false,
         false,
         {7, 9},
         {0, 0}},
        {"a picture character matches its tag",
         {u"甲乙【TZ0006-01】丙丁"},
         {{{u"甲乙<TZ0006-01>丙丁<-P>"}}},
         false,
         false,
         {14},
         {0}},
        {"no lines, no index", {}, {{{u"甲"}}}, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypesetBook book = MakeBook(c.pages);
        book.coverPage = c.cover;
        book.backCoverPage = c.back;
        // Every case gets one picture named pic.png at index 0, which "a picture contributes its
        // name" reaches through picture 0. Cases without a picture piece never touch it.
        book.pictures.push_back(Picture{});
        book.pictures.back().name = u"pic.png";
        const PageIndex index = BuildPageIndex(book, c.lines);
        EXPECT_EQ(index.m_indexArray, c.index);
        EXPECT_EQ(index.m_retArray, c.breaks);
    }
}

// Each case lists a box's runs of columns and the tail PageTailText must return. The third case
// shows that a <-P> column and a <M=END> column add nothing, and the last that a box with no runs
// gives an empty tail.
TEST(PageIndex, TailTakesColumnsFromTheEnd) {
    struct Case {
        std::vector<std::vector<std::u16string>> runs;
        std::u16string tail;
    };
    const Case cases[] = {
        {{{u"甲乙丙", u"丁<P=2>戊己"}}, u"甲乙丙戊己"},
        {{{u"甲<M=300>乙<P=2>丙"}}, u"乙丙"},
        {{{u"甲乙"}, {u"丙丁"}, {u"戊", u"<-P>", u"<M=END>"}}, u"甲乙丙丁戊"},
        {{{u"甲乙丙丁戊己庚辛壬癸"}, {u"子"}}, u"甲乙丙丁戊己庚辛壬癸子"},
        {{}, u""},
    };
    for (const Case& c : cases) {
        BoxContent box;
        for (const auto& columns : c.runs) {
            ColumnRun run;
            for (const std::u16string& text : columns)
                run.columns.push_back(ColumnEntry{text, 0});
            box.runs.push_back(run);
        }
        EXPECT_EQ(PageTailText(box), c.tail);
    }
}

// Thousands of pages whose tails are nowhere in a long text, and one enormous column: the
// index stays linear in the text.
TEST(PageIndex, HostileBooksEndAtOnce) {
    // The 20000 pages of 乙 never occur in a text made only of 甲, so every page keeps the end 0
    // that comes before any match.
    constexpr size_t kSize = 300000;
    const std::vector<std::u16string> lines{Repeat(u"甲", kSize)};
    std::vector<PageSpec> pages(20000, PageSpec{{u"乙乙乙乙乙"}});
    const PageIndex missing = BuildPageIndex(MakeBook(pages), lines);
    EXPECT_EQ(missing.m_indexArray, std::vector<int32_t>(pages.size(), 0));

    // A single page now holds one <ZT1> tag before every 甲. Its tail must match the whole text,
    // ending at the last character, kSize - 1.
    pages.assign(1, PageSpec{{Repeat(u"<ZT1>甲", kSize)}});
    const PageIndex whole = BuildPageIndex(MakeBook(pages), lines);
    EXPECT_EQ(whole.m_indexArray, std::vector<int32_t>{static_cast<int32_t>(kSize) - 1});
}

// Where the columns know their sources, a page ends at its last character's, and one that
// ends with a picture character takes its whole tag.
TEST(PageIndex, EndsFromTheSourcesOfTheColumns) {
    // 甲0 【1 T2 Z3 "1"4 】5 \n6 丙7 \n8 甲9 【10 … 】14
    const std::u16string text = u"甲【TZ1】\n丙\n甲【TZ1】";
    // Each page's only column carries its sources, and the count of its first span picks the text:
    // 2 gives 甲<TZ1>, 1 gives 丙. The last number of each span is the source position of the
    // column's first character, as the position comment shows.
    TypesetBook book;
    for (const std::vector<SourceSpan>& sources :
         std::vector<std::vector<SourceSpan>>{{{0, 2, 0}}, {{0, 1, 7}}, {{0, 2, 9}}}) {
        TypesetPage page;
        page.index = static_cast<int32_t>(book.pages.size());
        ColumnRun run;
        run.columns.push_back(ColumnEntry{sources[0].count == 2 ? u"甲<TZ1>" : u"丙", 0, sources});
        page.textBox.runs.push_back(run);
        book.pages.push_back(page);
    }
    // Pages 0 and 1 end at the line breaks right after 】5 and 丙7, giving 6 and 8. Page 2 ends at
    // the closing 】14 of its picture tag, the last character of the text.
    const PageIndex index = BuildPageIndex(book, text);
    EXPECT_EQ(index.m_indexArray, (std::vector<int32_t>{6, 8, 14}));
}

}  // namespace
}  // namespace moshu
