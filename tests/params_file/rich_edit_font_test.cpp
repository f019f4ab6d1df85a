// The text form of the text pane's font record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/rich_edit_font.h"
#include "pra_test_util.h"

namespace moshu {
namespace {

TEST(RichEditFont, WritesEightLinesInFileOrder) {
    TRichEditFont font;
    EXPECT_EQ(RichEditFontLines(font),
              (std::vector<std::u16string>{u"FACE_NAME=System,", u"TYPE=NORMAL,", u"SIZE=12,",
                                           u"TEXT_COLOR=000000,", u"BACK_COLOR=ffffff,",
                                           u"SYS_BKCOLOR=TRUE,", u"BACK_COLOR_CURR_PAGE=808080,",
                                           u"SYS_BKCOLOR_CURR_PAGE=FALSE,"}));

    // The face name is written as it stands, so a name outside ASCII comes back in the same line.
    font.FACE_NAME = u"楷体";
    // TYPE 3 is written as the word BOLD_ITALICS.
    font.TYPE = 3;
    font.SIZE = 16;
    // Colours are written low byte first, two hex digits a byte: 0x0000ff becomes "ff0000" and
    // 0x123456 becomes "563412".
    font.TEXT_COLOR = 0x0000ff;
    font.BACK_COLOR = 0x123456;
    font.SYS_BKCOLOR = false;
    font.BACK_COLOR_CURR_PAGE = 0x00ff00;
    font.SYS_BKCOLOR_CURR_PAGE = true;
    EXPECT_EQ(RichEditFontLines(font),
              (std::vector<std::u16string>{u"FACE_NAME=楷体,", u"TYPE=BOLD_ITALICS,", u"SIZE=16,",
                                           u"TEXT_COLOR=ff0000,", u"BACK_COLOR=563412,",
                                           u"SYS_BKCOLOR=FALSE,", u"BACK_COLOR_CURR_PAGE=00ff00,",
                                           u"SYS_BKCOLOR_CURR_PAGE=TRUE,"}));

    // Read back into a default record, every stored field returns.
    TRichEditFont back;
    // A fresh default record is the target, so each of the eight lines must set its field for the
    // records to compare equal.
    ReadRichEditFont(back, test::JoinLines(RichEditFontLines(font)));
    EXPECT_EQ(back, font);

    // The round trip above only holds for TYPE values that have a word, since any other number
    // comes back as 0.
    font.TYPE = 9;  // no word: written as NORMAL
    EXPECT_EQ(RichEditFontLines(font)[1], u"TYPE=NORMAL,");
}

TEST(RichEditFont, ReadingChangesOnlyTheNamedFields) {
    struct Case {
        const char* name;
        std::u16string content;
        // Each case names only the fields its content should change; every other field must keep
        // the starting record's value.
        void (*expect)(TRichEditFont&);  // applies the expected change to a default record
    };
    // In the last case, the reader skips "=5" (empty key), "SIZE" (no =), "COLOR" (unknown key)
    // and " SIZE" (the leading space keeps it from matching), so nothing changes.
    const std::vector<Case> cases = {
        {"only SIZE", u"SIZE=20,", [](TRichEditFont& f) { f.SIZE = 20; }},
        {"type word", u"TYPE=ITALICS,", [](TRichEditFont& f) { f.TYPE = 1; }},
        {"unknown type word", u"TYPE=HEAVY,", [](TRichEditFont&) {}},
        {"flag other than TRUE", u"SYS_BKCOLOR=true,",
         [](TRichEditFont& f) { f.SYS_BKCOLOR = false; }},
        {"flag TRUE", u"SYS_BKCOLOR_CURR_PAGE=TRUE,",
         [](TRichEditFont& f) { f.SYS_BKCOLOR_CURR_PAGE = true; }},
        {"colours red first", u"TEXT_COLOR=ff0000,BACK_COLOR_CURR_PAGE=0000ff,",
         [](TRichEditFont& f) {
             // "ff0000" is read with its first byte as the low byte, the reverse of how the writer
             // orders them.
             f.TEXT_COLOR = 0x0000ff;
             f.BACK_COLOR_CURR_PAGE = 0xff0000;
         }},
        {"face", u"FACE_NAME=宋体,", [](TRichEditFont& f) { f.FACE_NAME = u"宋体"; }},
        {"items without key or = and unknown keys", u"=5,SIZE,COLOR=ff0000, SIZE=3,",
         [](TRichEditFont&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRichEditFont font;
        // SYS_BKCOLOR starts true so that the case reading "true" shows a visible change: anything
        // but the exact word TRUE stores false.
        font.SYS_BKCOLOR = true;
        TRichEditFont expected = font;
        c.expect(expected);
        ReadRichEditFont(font, c.content);
        EXPECT_EQ(font, expected);
    }
}

}  // namespace
}  // namespace moshu
