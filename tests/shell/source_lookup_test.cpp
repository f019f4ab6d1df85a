// Between the text and the drawn views: every character drawn leads back to its place in the
// text, and from there to the same cell of the same view.
#include "shell/source_lookup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "files/utf.h"
#include "fonts/pinned_fonts.h"
#include "test_support.h"
#include "typeset/source_spans.h"

namespace moshu {
namespace {

const std::u16string kSample = Utf8ToUtf16(MOSHU_SOURCE_DIR "/data/samples/daxue-zhongyong.txt");

Point Centre(const Rect& r) {
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The sample book (cover, headings, double-line notes, a head note, a side note, a picture)
// in single and double display, at two zooms: each glyph drawn with a source is found again
// from its source in the same view and cell, and its cell's centre gives back the source.
TEST(SourceLookupTest, EveryDrawnCharacterRoundTrips) {
    for (const bool doublePage : {false, true}) {
        Document document;
        DocumentOptions options;
        options.doublePage = doublePage;
        std::u16string error;
        ASSERT_TRUE(document.Open(kSample, options, error)) << Utf16ToUtf8(error);
        FaceCache faces(test::PinnedFontConfig());
        SourceLookup lookup(document, faces);
        for (const double zoom : {1.0, 1.5}) {
            std::set<int32_t> drawn;
            for (int32_t view = 0; view < document.composition.ViewCount(); ++view) {
                const std::vector<GlyphSource> hits = lookup.HitsOfView(view, zoom);
                for (const GlyphSource& hit : hits) {
                    SCOPED_TRACE(testing::Message()
                                 << "double " << doublePage << " zoom " << zoom << " view " << view
                                 << " source " << hit.source);
                    drawn.insert(hit.source);
                    const std::optional<SourcePlace> place = lookup.Locate(hit.source, zoom);
                    ASSERT_TRUE(place);
                    EXPECT_EQ(place->view, view);
                    EXPECT_TRUE(place->cell == hit.cell);
                    EXPECT_EQ(lookup.SourceAt(view, zoom, Centre(hit.cell)), hit.source);
                }
            }
            // Every ideograph the columns took from the text is drawn and found.
            const std::u16string text = document.text.FullText();
            int32_t ideographs = 0;
            for (const TypesetPage& page : document.book.pages) {
                for (const BoxContent* box : {&page.textBox, &page.headBox}) {
                    for (const auto* runs : {&box->runs, &box->sideRuns}) {
                        for (const ColumnRun& run : *runs) {
                            for (const ColumnEntry& entry : run.columns) {
                                for (const SourceSpan& s : entry.sources) {
                                    for (int32_t k = 0; k < s.count; ++k) {
                                        const char16_t c = text[static_cast<size_t>(s.source + k)];
                                        if (c < 0x4E00 || c > 0x9FFF) continue;
                                        ++ideographs;
                                        EXPECT_TRUE(drawn.count(s.source + k)) << s.source + k;
                                    }
                                }
                            }
                        }
                    }
                }
            }
            EXPECT_GT(ideographs, 3000);
        }
    }
}

TEST(SourceLookupTest, PlacesWithoutACharacterOfTheirOwn) {
    test::ScratchDir dir;
    const std::string path = dir.File("text.txt");
    // 甲0 乙1 【2 Z3 W4 】5 注6 【7 -8 Z9 W10 】11 丙12 \n13 丁14 𠀀15-16 戊17
    test::WriteBytes(path, "甲乙【ZW】注【-ZW】丙\n丁\xF0\xA0\x80\x80戊");
    Document document;
    std::u16string error;
    ASSERT_TRUE(document.Open(Utf8ToUtf16(path), {}, error));
    FaceCache faces(test::PinnedFontConfig());
    SourceLookup lookup(document, faces);

    const struct {
        int64_t offset;
        int32_t found;
    } cases[] = {
        {0, 0},    // a character
        {3, 6},    // inside a tag: the note's first character after it
        {11, 12},  // the end of the closing tag
        {13, 14},  // the line feed
        {16, 15},  // the second unit of a surrogate pair: the pair
        {-5, 0},   // before the text
        {99, 17},  // past its end: the last character
    };
    for (const auto& c : cases) {
        const std::optional<SourcePlace> place = lookup.Locate(c.offset, 1.0);
        ASSERT_TRUE(place) << c.offset;
        EXPECT_EQ(place->source, c.found) << c.offset;
        EXPECT_EQ(place->view, 0) << c.offset;
    }
    // Far from any character (the top-left corner of the view) there is none.
    EXPECT_EQ(lookup.SourceAt(0, 1.0, Point{0, 0}), -1);
    EXPECT_EQ(lookup.SourceAt(99, 1.0, Point{0, 0}), -1);
}

}  // namespace
}  // namespace moshu
