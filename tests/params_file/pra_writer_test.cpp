// The written document: its exact lines, the words of every key, what is written only when
// needed, and the bytes of the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/utf.h"
#include "params/pra_file.h"
#include "pra_test_util.h"
#include "test_support.h"

namespace moshu {
namespace {

using Lines = std::vector<std::u16string>;

// The lines from `first` up to and including the next `last`.
Lines Section(const Lines& lines, std::u16string_view first, std::u16string_view last) {
    // The section starts at the first line equal to first and ends at the next line equal to last.
    // If either is missing, the result is empty.
    auto begin = std::find(lines.begin(), lines.end(), first);
    if (begin == lines.end()) return {};
    auto end = std::find(begin, lines.end(), last);
    if (end == lines.end()) return {};
    // end + 1 so the closing line is part of the section.
    return Lines(begin, end + 1);
}

// Matches whole lines only; part of a line does not count.
bool Contains(const Lines& lines, std::u16string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PraWriter, TheDocumentOfADefaultSetStartsExactly) {
    // Every pair line ends with a comma except FRAMES=1, the last pair of PARA_HEAD. Fonts keep
    // the empty TU_PIAN_HAN_ZI_PARA and the USE_PARA element even at defaults.
    const Lines expected = {
        u"<HEAD>",
        u"<VERSION>00040</VERSION>",
        u"</HEAD>",
        u"<PARA_COVER>",
        u"</PARA_COVER>",
        u"<PARA_KB>",
        u"<PARA_HEAD>",
        u"BOOK_TYPE=BOOK_XIAN_ZHUANG,",
        u"FRAMES=1",
        u"</PARA_HEAD>",
        u"<STYLES>",
        u"<STYLE>",
        u"<FRAME>",
        u"NAME=para0,",
        u"OUT_LINE_WIDTH_H=500,",
        u"OUT_LINE_WIDTH_V=500,",
        u"IN_LINE_WIDTH_H=100,",
        u"IN_LINE_WIDTH_V=100,",
        u"SPACE_UP_DOWN=500,",
        u"SPACE_LEFT_RIGHT=500,",
        u"BORDER_COLOR=000000,",
        u"BACK_COLOR=ffffff,",
        u"GROUND_IMAGE=FALSE,",
        u"GROUND_NAME=,",
        u"GROUND_TYPE=GROUND_NORMAL,",
        u"BORDER_PICTURE=FALSE,",
        u"BORDER_NAME=,",
        u"BORDER_PIC_DRAW_TYPE=0,",
        u"SHOW_STAMP=TRUE,",
        u"</FRAME>",
        u"<TEXT_BOX>",
        u"<BOX_SIZE>",
        u"BOX_WIDTH=50000,",
        u"BOX_HEIGHT=64996,",
        u"TOP_SPACE=200,",
        u"BOTTOM_SPACE=200,",
        u"LINES=10,",
        u"TEXT_PER_LINE=21,",
        u"ZHU_PER_LINE=21,",
        u"SPLIT_LINE_WIDTH=100,",
        u"</BOX_SIZE>",
        u"<TEXT_FONT>",
        u"<BASE_DATA>",
        u"NAME=宋体,",
        u"TYPE=BOLD,",
        u"SIZE=3076,",
        u"WIDTH=0,",
        u"WORD_HEIGHT=3076,",
        u"WORD_WIDTH=4910,",
        u"COLOR=000000,",
        u"ALIGN=MID,",
        u"DOUBLE_LINE=FALSE,",
        u"DOWN=0,",
        u"</BASE_DATA>",
        u"<TU_PIAN_HAN_ZI_PARA>",
        u"</TU_PIAN_HAN_ZI_PARA>",
        u"<USE_PARA>",
        u"USE_MAIN_FONT=TRUE,",
        u"</USE_PARA>",
        u"</TEXT_FONT>",
        u"<ZHU_FONT>",
        u"<BASE_DATA>",
        u"NAME=宋体,",
        u"TYPE=NORMAL,",
        u"SIZE=3073,",
        u"WIDTH=1536,",
        u"WORD_HEIGHT=3076,",
        u"WORD_WIDTH=4910,",
        u"COLOR=000000,",
        u"ALIGN=MID,",
        u"DOUBLE_LINE=TRUE,",
        u"DOWN=0,",
        u"</BASE_DATA>",
        u"<TU_PIAN_HAN_ZI_PARA>",
        u"</TU_PIAN_HAN_ZI_PARA>",
        u"<USE_PARA>",
        u"USE_MAIN_FONT=TRUE,",
        u"</USE_PARA>",
        u"</ZHU_FONT>",
        u"<RICH_TEXT_FONT>",
        u"FACE_NAME=宋体,",
        u"TYPE=BOLD,",
        u"SIZE=23,",
        u"TEXT_COLOR=000000,",
        u"BACK_COLOR=ffffff,",
        u"SYS_BKCOLOR=TRUE,",
        u"BACK_COLOR_CURR_PAGE=808080,",
        u"SYS_BKCOLOR_CURR_PAGE=FALSE,",
        u"</RICH_TEXT_FONT>",
    };
    // Only the prefix is compared; ASSERT_GE stops the loop from indexing past a short document.
    Lines lines = PraDocumentLines(test::DefaultSet());
    ASSERT_GE(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }

    // The strip, the punctuation and the end of the document.
    EXPECT_EQ(Section(lines, u"<BAN_XIN_PARA>", u"</BAN_XIN_PARA>"),
              (Lines{u"<BAN_XIN_PARA>", u"MID_WIDTH=4000,", u"MID_UP_HEIGHT=12000,",
                     u"MID_MID_HEIGHT=35000,", u"MID_LINE=0,", u"UP_FISH_TYPE=0,",
                     u"DOWN_FISH_TYPE=1,", u"UP_FISH_PIC_NAME=,", u"UP_FISH_PIC_DRAW_TYPE=0,",
                     u"DOWN_FISH_PIC_NAME=,", u"DOWN_FISH_PIC_DRAW_TYPE=0,", u"SHOW_MID_DOWN=TRUE,",
                     u"PAGE_SHOW_TYPE=PAGE_SHOW_TEXT,", u"PAGE_POS_TYPE=PAGE_POS_BOTTOM,",
                     u"</BAN_XIN_PARA>"}));
    // BIAO_DIAN_COLOR is written in decimal (0), unlike the six-digit hexadecimal colours
    // elsewhere.
    EXPECT_EQ(Section(lines, u"<BIAO_DIAN>", u"</BIAO_DIAN>"),
              (Lines{u"<BIAO_DIAN>", u"BIAODIAN_TYPE=NO,", u"USE_TEXT_COLOR=TRUE,",
                     u"BIAO_DIAN_COLOR=0,", u"X_MOVE=0,", u"Y_MOVE=0,", u"</BIAO_DIAN>"}));
    // With default attached parameters, every list is still written as an empty open and close
    // pair, in this fixed order.
    const Lines tail = {u"</STYLE>",
                        u"</STYLES>",
                        u"</PARA_KB>",
                        u"<ATTATCH_PARA>",
                        u"<ATTATCH_TEXT_FONT_ARRAY>",
                        u"</ATTATCH_TEXT_FONT_ARRAY>",
                        u"<ATTATCH_ZHU_FONT_ARRAY>",
                        u"</ATTATCH_ZHU_FONT_ARRAY>",
                        u"<RICH_TEXT_FONT_ARRAY>",
                        u"</RICH_TEXT_FONT_ARRAY>",
                        u"<RICH_ZHU_FONT_ARRAY>",
                        u"</RICH_ZHU_FONT_ARRAY>",
                        u"<TECH_ARRAY>",
                        u"</TECH_ARRAY>",
                        u"<CIRCLE_ARRAY>",
                        u"</CIRCLE_ARRAY>",
                        u"<QUAN_DIAN_ARRAY>",
                        u"</QUAN_DIAN_ARRAY>",
                        u"<CE_PI_ARRAY>",
                        u"</CE_PI_ARRAY>",
                        u"</ATTATCH_PARA>"};
    ASSERT_GE(lines.size(), tail.size());
    // Compares the last tail.size() lines, the end of the document.
    EXPECT_EQ(Lines(lines.end() - tail.size(), lines.end()), tail);
}

TEST(PraWriter, FileIsUtf16WithMarkAndCrLfBetweenLines) {
    test::ScratchDir dir;
    LayoutParams set = test::DefaultSet();
    std::u16string path = U16(dir.File("a.pra"));
    ASSERT_TRUE(WritePra(set, path));
    std::string bytes = test::ReadBytes(dir.File("a.pra"));
    // FF FE is the UTF-16 little-endian mark, and each ASCII character is followed by a zero byte,
    // CR LF included. The length 22 is passed explicitly because the literal holds NUL bytes,
    // where a plain char-pointer constructor would stop.
    const std::string start("\xFF\xFE<\0H\0E\0A\0D\0>\0\r\0\n\0<\0V\0", 22);
    ASSERT_GE(bytes.size(), start.size());
    EXPECT_EQ(bytes.substr(0, start.size()), start);
    // The file ends with the last '>' of the document and no line end.
    const std::string end(">\0", 2);  // "</ATTATCH_PARA>" without a line end after it
    EXPECT_EQ(bytes.substr(bytes.size() - 2), end);

    Lines lines = PraDocumentLines(set);
    // Units are one for the mark, each line's code units, and two (CR LF) between lines but none
    // after the last. Three lines of 5 units give 1 + 15 + 4 = 20 units, or 40 bytes.
    size_t units = 1;  // the mark
    for (const auto& line : lines)
        units += line.size();
    units += 2 * (lines.size() - 1);
    EXPECT_EQ(bytes.size(), units * 2);

    // Writing into a folder that does not exist returns false; the folder is not created.
    EXPECT_FALSE(WritePra(set, U16(dir.File("missing/folder/a.pra"))));
}

TEST(PraWriter, WordsOfEveryKeyAndTheirFallbacks) {
    struct Case {
        const char* name;
        void (*change)(LayoutParams&);
        std::u16string line;
    };
    // Out-of-range values fall back to a fixed word. BOOK_TYPE 7 gives BOOK_JUAN_ZHOU,
    // PAGE_SHOW_TYPE 9 gives PAGE_SHOW_BY_ONE_PAGE, and any PAGE_POS_TYPE other than 1 gives
    // PAGE_POS_TEXT_TAIL. BIAODIAN_TYPE 8 gives ZHINENG, and special-format or circle TYPE 5 gives
    // TYPE_FANBAI. A new circle writes TYPE_KUANG.
    const std::vector<Case> cases = {
        {"book type 1", [](LayoutParams& s) { s.BOOK_TYPE = 1; }, u"BOOK_TYPE=BOOK_JING_ZHE,"},
        {"book type out of range", [](LayoutParams& s) { s.BOOK_TYPE = 7; },
         u"BOOK_TYPE=BOOK_JUAN_ZHOU,"},
        {"two styles", [](LayoutParams& s) { s.styles.push_back(s.styles[0]); }, u"FRAMES=2"},
        {"ground mirror", [](LayoutParams& s) { s.styles[0].GROUND_TYPE = GROUND_MIRROR; },
         u"GROUND_TYPE=GROUND_MIRROR,"},
        {"font move",
         [](LayoutParams& s) {
             // ALIGN_MOVE writes its MOVE value after the word, so 250 becomes MOVE250.
             s.styles[0].textBox.TEXT_FONT.ALIGN = ALIGN_MOVE;
             s.styles[0].textBox.TEXT_FONT.MOVE = 250;
         },
         u"ALIGN=MOVE250,"},
        {"font close", [](LayoutParams& s) { s.styles[0].textBox.ZHU_FONT.ALIGN = ALIGN_CLOSE; },
         u"ALIGN=CLOSE,"},
        {"font type italics", [](LayoutParams& s) { s.styles[0].textBox.TEXT_FONT.TYPE = ITALICS; },
         u"TYPE=ITALICS,"},
        {"page show double",
         [](LayoutParams& s) { s.styles[0].banXin.PAGE_SHOW_TYPE = PAGE_SHOW_DOUBLE; },
         u"PAGE_SHOW_TYPE=PAGE_SHOW_DOUBLE,"},
        {"page show out of range", [](LayoutParams& s) { s.styles[0].banXin.PAGE_SHOW_TYPE = 9; },
         u"PAGE_SHOW_TYPE=PAGE_SHOW_BY_ONE_PAGE,"},
        {"page position other than 1",
         [](LayoutParams& s) { s.styles[0].banXin.PAGE_POS_TYPE = 0; },
         u"PAGE_POS_TYPE=PAGE_POS_TEXT_TAIL,"},
        {"punctuation judian", [](LayoutParams& s) { s.styles[0].punctuation.BIAODIAN_TYPE = 2; },
         u"BIAODIAN_TYPE=JUDIAN,"},
        {"punctuation out of range",
         [](LayoutParams& s) { s.styles[0].punctuation.BIAODIAN_TYPE = 8; },
         u"BIAODIAN_TYPE=ZHINENG,"},
        {"mark colour is decimal",
         [](LayoutParams& s) { s.styles[0].punctuation.BIAO_DIAN_COLOR = 0x0000ff; },
         u"BIAO_DIAN_COLOR=255,"},
        {"marks in their own colour",
         [](LayoutParams& s) { s.styles[0].punctuation.USE_TEXT_COLOR = false; },
         u"USE_TEXT_COLOR=FALSE,"},
        {"special format frame",
         [](LayoutParams& s) { s.attached->Tech(u"1").TYPE = TECH_TYPE_KUANG; },
         u"TYPE=TYPE_KUANG,"},
        {"special format type out of range",
         [](LayoutParams& s) { s.attached->Tech(u"1").TYPE = 5; }, u"TYPE=TYPE_FANBAI,"},
        {"special format shape out of range",
         [](LayoutParams& s) { s.attached->Tech(u"1").SHAPE = 5; }, u"SHAPE=SHAPE_OCTAGON,"},
        {"circle type out of range",
         [](LayoutParams& s) { s.attached->Circle(u"1", TFontPara()).TYPE = 5; },
         u"TYPE=TYPE_FANBAI,"},
        {"circle type 0", [](LayoutParams& s) { s.attached->Circle(u"1", TFontPara()); },
         u"TYPE=TYPE_KUANG,"},
        {"name with a comma", [](LayoutParams& s) { s.styles[0].NAME = u"a,TYPE=BOLD"; },
         u"NAME=a\uFF0CTYPE=BOLD,"},
        {"name with a close tag", [](LayoutParams& s) { s.styles[0].NAME = u"</STYLE>"; },
         u"NAME=\uFF1C/STYLE\uFF1E,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams set = test::DefaultSet();
        // Each case changes a fresh default set, so the cases do not affect one another.
        c.change(set);
        EXPECT_TRUE(Contains(PraDocumentLines(set), c.line));
    }
}

TEST(PraWriter, MarkAndFallbackFontsAreWrittenOnlyWhenNeeded) {
    LayoutParams set = test::DefaultSet();
    // plain has no mark and no lists, but USE_MAIN_FONT false, so its USE_PARA is not the default.
    TFontPara plain;
    plain.NAME = u"甲";
    plain.USE_MAIN_FONT = false;
    TFontPara marked = plain;
    marked.MARK_STRING = u"1";
    TFontPara fallback;
    fallback.NAME = u"乙";
    fallback.MARK_STRING = u"ignored";        // entries keep only their ten pairs
    fallback.fallbackFonts.push_back(plain);  // and so does their own list
    // Two fallback entries and one picture-character entry, each with a mark and a list of its own
    // that are not written.
    marked.fallbackFonts = {fallback, fallback};
    marked.pictureCharFonts = {fallback};
    set.attached->ATTATCH_TEXT_FONT_ARRAY = {plain, marked};

    Lines lines = PraDocumentLines(set);
    Lines block = Section(lines, u"<ATTATCH_TEXT_FONT_ARRAY>", u"</ATTATCH_TEXT_FONT_ARRAY>");
    // These are the ten base pairs a font with only a name set writes, in their fixed order.
    auto pairs = [](const std::u16string& name) {
        return Lines{u"NAME=" + name + u",", u"TYPE=NORMAL,",  u"SIZE=0,",       u"WIDTH=0,",
                     u"WORD_HEIGHT=0,",      u"WORD_WIDTH=0,", u"COLOR=000000,", u"ALIGN=MID,",
                     u"DOUBLE_LINE=FALSE,",  u"DOWN=0,"};
    };
    // The first entry has no MARK_STRING and no FALL_BACK_FONT element, only an empty
    // TU_PIAN_HAN_ZI_PARA.
    Lines expected = {u"<ATTATCH_TEXT_FONT_ARRAY>", u"<FONT0>", u"<BASE_DATA>"};
    auto append = [&](const Lines& more) {
        expected.insert(expected.end(), more.begin(), more.end());
    };
    append(pairs(u"甲"));
    append({u"</BASE_DATA>", u"<TU_PIAN_HAN_ZI_PARA>", u"</TU_PIAN_HAN_ZI_PARA>", u"<USE_PARA>",
            u"USE_MAIN_FONT=FALSE,", u"</USE_PARA>", u"</FONT>", u"<FONT1>", u"<BASE_DATA>"});
    append(pairs(u"甲"));
    // The second entry adds its mark and its fallback list. Entries of both lists write only their
    // ten pairs inside FONTn, with no BASE_DATA, mark, nested list or USE_PARA.
    append({u"</BASE_DATA>", u"<MARK_STRING>", u"MARKSTRING=1,", u"</MARK_STRING>",
            u"<FALL_BACK_FONT>", u"<FONT0>"});
    append(pairs(u"乙"));
    append({u"</FONT>", u"<FONT1>"});
    append(pairs(u"乙"));
    append({u"</FONT>", u"</FALL_BACK_FONT>", u"<TU_PIAN_HAN_ZI_PARA>", u"<FONT0>"});
    append(pairs(u"乙"));
    append({u"</FONT>", u"</TU_PIAN_HAN_ZI_PARA>", u"<USE_PARA>", u"USE_MAIN_FONT=FALSE,",
            u"</USE_PARA>", u"</FONT>", u"</ATTATCH_TEXT_FONT_ARRAY>"});
    EXPECT_EQ(block, expected);

    // A mark that writes as nothing is left out like an empty one.
    set.attached->ATTATCH_TEXT_FONT_ARRAY = {plain};
    // FormatPraText drops CR and LF, so this mark writes as empty text and no MARK_STRING element
    // appears.
    set.attached->ATTATCH_TEXT_FONT_ARRAY[0].MARK_STRING = u"\r\n";
    EXPECT_FALSE(Contains(PraDocumentLines(set), u"<MARK_STRING>"));
}

TEST(PraWriter, CoverStylesAreWrittenByName) {
    LayoutParams set = test::DefaultSet();
    // With default covers, PARA_COVER is written as an empty pair.
    EXPECT_EQ(Section(PraDocumentLines(set), u"<PARA_COVER>", u"</PARA_COVER>"),
              (Lines{u"<PARA_COVER>", u"</PARA_COVER>"}));

    // The back cover is changed first, yet the cover is still written first.
    CoverStyle(set, kBackStyleName).textBox.TEXT_FONT.NAME = u"封底";
    CoverStyle(set, kCoverStyleName).textBox.ZHU_FONT.NAME = u"封面注";
    Lines lines = PraDocumentLines(set);
    Lines covers = Section(lines, u"<PARA_COVER>", u"</PARA_COVER>");
    // The cover first, then the back cover, whatever their order in the set.
    ASSERT_GE(covers.size(), 3u);
    // The cover block opens directly with TEXT_FONT, with no FRAME element before it as a STYLE
    // has.
    EXPECT_EQ(covers[1], u"<STYLE_COVER>");
    EXPECT_EQ(covers[2], u"<TEXT_FONT>");
    // Each change appears inside its own block, so the two cover styles are not swapped.
    EXPECT_TRUE(Contains(Section(covers, u"<STYLE_COVER>", u"</STYLE_COVER>"), u"NAME=封面注,"));
    EXPECT_TRUE(Contains(Section(covers, u"<STYLE_BACK>", u"</STYLE_BACK>"), u"NAME=封底,"));
    // Nothing else is written between the back cover and the end of PARA_COVER.
    EXPECT_EQ(covers.back(), u"</PARA_COVER>");
}

}  // namespace
}  // namespace moshu
