// Where the typeset characters came from: every character the columns take from the text
// points at its own place there, through notes, punctuation moves, head and side notes,
// tables, bands and the 白文 edition.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "markup/char_classes.h"
#include "markup/text_model.h"
#include "typeset/source_spans.h"
#include "typeset_fixture.h"

namespace moshu {
namespace {

// Every column entry of a book (text box, side notes, tables, head box).
template <typename F>
void ForEachEntry(const BoxContent& box, F&& f) {
    for (const auto* runs : {&box.runs, &box.sideRuns})
        for (const ColumnRun& run : *runs)
            for (const ColumnEntry& entry : run.columns)
                f(entry);
    for (const TableBlock& block : box.tables)
        for (const BoxContent& band : block.bands)
            ForEachEntry(band, f);
}

// The ideographs (CJK unified, BMP) of a text outside its 【…】 tags.
std::vector<int32_t> IdeographsOutsideTags(std::u16string_view text) {
    std::vector<int32_t> out;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'【') inTag = true;
        if (!inTag && text[i] >= 0x4E00 && text[i] <= 0x9FFF)
            out.push_back(static_cast<int32_t>(i));
        if (text[i] == u'】') inTag = false;
    }
    return out;
}

// Checks that each unit with a source is the text's unit there (or its vertical form), that
// no place of the text is taken twice, and that every ideograph outside the tags is taken.
void ExpectExactSources(const TypesetBook& book, const std::vector<std::u16string>& lines) {
    const std::u16string text = JoinLines(lines);
    std::map<int32_t, int> taken;
    for (const TypesetPage& page : book.pages) {
        for (const BoxContent* box : {&page.textBox, &page.headBox}) {
            ForEachEntry(*box, [&](const ColumnEntry& entry) {
                std::u16string units;
                ForEachPlainUnit(entry.text,
                                 [&](std::size_t i, int32_t) { units.push_back(entry.text[i]); });
                for (const SourceSpan& s : entry.sources) {
                    ASSERT_GE(s.first, 0);
                    ASSERT_LE(static_cast<std::size_t>(s.first + s.count), units.size());
                    ASSERT_LE(static_cast<std::size_t>(s.source + s.count), text.size());
                    for (int32_t k = 0; k < s.count; ++k) {
                        const char16_t shown = units[static_cast<std::size_t>(s.first + k)];
                        const char16_t written = text[static_cast<std::size_t>(s.source + k)];
                        // A picture character "<TZ…>" stands for the "【" of its tag.
                        EXPECT_TRUE(shown == written || shown == VerticalForm(written) ||
                                    (shown == u'<' && written == u'【'))
                            << Utf16ToUtf8(entry.text) << " unit " << s.first + k;
                        ++taken[s.source + k];
                    }
                }
            });
        }
    }
    for (const auto& [source, count] : taken)
        EXPECT_EQ(count, 1) << "taken twice: " << source;
    for (const int32_t at : IdeographsOutsideTags(text))
        EXPECT_TRUE(taken.count(at)) << "not taken: " << at << " of " << Utf16ToUtf8(text);
}

struct Case {
    const char* name;
    std::vector<std::string> lines;
    int32_t mode = 0;
    int32_t headCells = 0;  // a head box of this many cells, when not 0
};

const Case kCases[] = {
    {"identical_lines", {"學而時習之不亦說乎", "學而時習之不亦說乎", "學而時習之不亦說乎"}},
    {"notes_across_columns_and_pages",
     {"天地玄黃宇宙洪荒日月【ZW】雲騰致雨露結為霜金生麗水玉出崑岡劍號巨闕珠稱夜光【-ZW】菜重",
      "甲<E>注文在此</E>乙"}},
    {"note_split_by_bar_across_columns", {"天地玄黃宇【ZW】一二三四五六七【|】八九【-ZW】乙"}},
    {"note_across_tokens", {"甲【ZW】一二【H】三四【-ZW】乙"}},
    {"putong_hanging_and_pulled",
     {"天地玄黃宇宙洪荒，日月。", "天地玄黃宇宙洪荒。」日", "《論語》天地玄黃宇宙。"},
     1},
    {"zhineng_half_cells", {"天地玄黃。宇宙洪荒，日月盈昃。「辰宿」列張"}, 2},
    {"judou", {"天地玄黃，宇宙洪荒。日月盈昃，辰宿列張。"}, 3},
    {"judian", {"天地玄黃，宇宙洪荒。日月盈昃，辰宿列張。"}, 4},
    {"head_notes",
     {"學而【MP】眉批一【-MP】時習之", "不亦【MP】甲【-MP】樂乎【MP】乙乙乙乙乙【-MP】"},
     0,
     4},
    {"side_notes",
     {"學而時習【CP】側批文字甚長共十字也【-CP】之不亦說", "有朋【CP1】自有之批【-CP】自遠方來"}},
    {"commands_at_a_token_head_take_nothing", {"【JM卷一】卷一之首", "【SM大學】大學之道"}},
    {"unknown_tags_are_text", {"【AB】甲", "乙【HY】丙"}},
    {"cell_less_tokens_held_back",
     {"甲【G】【H】乙", "【BG2-2#l#】【G】甲乙【G】丙【H】【G】丁【-BG】戊"}},
    {"bands", {"前文", "【FL0-4-3】【L】甲乙丙丁戊己【L】子丑寅卯【-FL】後文"}},
    {"picture_characters", {"甲【TZ0001】乙【TZ0002】", "【ZW】注【TZ0001】文【-ZW】丙"}},
    {"font_and_format_runs",
     {"天地【ZT1】玄黃【-ZT】宇宙【TS1】洪荒【-TS】日月【YQ1】盈【-YQ】昃"}},
};

class SourcesTest : public testing::TestWithParam<Case> {};

TEST_P(SourcesTest, EveryCharacterPointsAtItsOwnPlace) {
    const Case& c = GetParam();
    LayoutParams params = test::DefaultParams(BOOK_XIAN_ZHUANG, c.mode);
    test::SetCellsPerColumn(params.styles[0].textBox, 8);
    params.styles[0].textBox.LINES = 4;
    if (c.headCells > 0) test::MakeHeadBox(params.styles[0], c.headCells);
    const std::vector<std::u16string> lines = test::Lines(c.lines);
    TypesetBook book;
    ASSERT_TRUE(Typeset(params, lines, book));
    ExpectExactSources(book, lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, SourcesTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Long stretches that set nothing between two characters (a comment, a head note) are passed
// over whatever their length: the characters after them keep their sources.
TEST(Sources, LongStretchesBetweenCharactersArePassedOver) {
    LayoutParams params = test::DefaultParams();
    test::MakeHeadBox(params.styles[0], 20);
    const std::vector<std::u16string> lines =
        test::Lines({"甲【XM" + test::Repeat("註", 20000) + "】乙",
                     "丙【MP】" + test::Repeat("批", 9000) + "【-MP】丁",
                     "戊【BX】" + test::Repeat("版", 9000) + "|心"});
    TypesetBook book;
    ASSERT_TRUE(Typeset(params, lines, book));
    std::map<char16_t, int32_t> found;
    const std::u16string text = JoinLines(lines);
    for (const TypesetPage& page : book.pages)
        ForEachEntry(page.textBox, [&](const ColumnEntry& e) {
            for (const SourceSpan& s : e.sources)
                for (int32_t k = 0; k < s.count; ++k)
                    found[text[static_cast<std::size_t>(s.source + k)]] = s.source + k;
        });
    for (const char16_t c : std::u16string(u"甲乙丙丁戊")) {
        ASSERT_TRUE(found.count(c)) << Utf16ToUtf8(std::u16string(1, c));
        EXPECT_EQ(found[c], static_cast<int32_t>(text.find(c)));
    }
}

// The 白文 edition is set from a shorter text; its characters point into the text the user
// edits, notes included.
TEST(Sources, PlainEditionPointsIntoTheFullText) {
    LayoutParams params = test::DefaultParams();
    const std::vector<std::u16string> full =
        test::Lines({"甲【ZW】甲乙【-ZW】乙【MP】乙丙【-MP】丙", "【ZW】注文一行【-ZW】",
                     "丁【CP】丁戊【-CP】戊"});
    const std::vector<std::u16string> plain = test::Lines({"甲乙丙", "丁戊"});
    TypesetOptions options;
    options.sourceLines = &full;
    TypesetBook book;
    ASSERT_TRUE(Typeset(params, plain, book, options));
    std::vector<int32_t> sources;
    for (const TypesetPage& page : book.pages)
        ForEachEntry(page.textBox, [&](const ColumnEntry& e) {
            for (const SourceSpan& s : e.sources)
                for (int32_t k = 0; k < s.count; ++k)
                    sources.push_back(s.source + k);
        });
    // The main text's 甲 乙 丙 (not the notes' copies), then 丁 戊 of the third line.
    EXPECT_EQ(sources, (std::vector<int32_t>{0, 12, 24, 40, 52}));
}

}  // namespace
}  // namespace moshu
