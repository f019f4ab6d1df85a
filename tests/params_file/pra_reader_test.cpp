// Reading documents of the current versions: the header check, what each key and word does,
// the sections that replace or keep parts of the set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/utf.h"
#include "params/pra_file.h"
#include "pra_test_util.h"
#include "test_support.h"

namespace moshu {
namespace {

using test::PraDoc;
using test::PraStyleDoc;

TEST(PraReader, TheHeaderDecidesWhetherAFileIsRead) {
    struct Case {
        const char* name;
        std::u16string text;
        bool accepted;
    };
    // kb sets only a book type, so an accepted document shows up as BOOK_TYPE changing from the
    // start set's BOOK_JUAN_ZHOU to BOOK_JING_ZHE.
    const std::u16string kb = u"<PARA_KB><PARA_HEAD>BOOK_TYPE=BOOK_JING_ZHE,</PARA_HEAD></PARA_KB>";
    // 25 and 40 are accepted, 24 is refused, and 99 reads as the current version. The VERSION must
    // be a number inside a closed HEAD. Line breaks inside the header are allowed.
    const std::vector<Case> cases = {
        {"version 40", PraDoc(40, kb), true},
        {"version 25", PraDoc(25, kb), true},
        {"version 24", PraDoc(24, kb), false},
        {"a later version reads as the current one", PraDoc(99, kb), true},
        {"version not a number", u"<HEAD><VERSION>abc</VERSION></HEAD>" + kb, false},
        {"no version", u"<HEAD><X>1</X></HEAD>" + kb, false},
        {"empty head", u"<HEAD></HEAD>" + kb, false},
        {"no head", kb, false},
        {"unclosed head", u"<HEAD><VERSION>00040</VERSION>" + kb, false},
        {"header split over lines", u"<HEAD>\r\n<VERSION>00040</VERSION>\r\n</HEAD>" + kb, true},
        {"empty text", u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams set = test::DefaultSet(BOOK_JUAN_ZHOU);
        // The extra tech entry gives a refused read something to disturb, so SameParams would
        // notice if a refused file emptied the attached lists.
        set.attached->Tech(u"kept");
        const LayoutParams before = set;
        // ReadPraText returns whether the document was accepted, and the expected flag is compared
        // directly.
        EXPECT_EQ(ReadPraText(set, c.text), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(set.BOOK_TYPE, BOOK_JING_ZHE);
        } else {
            EXPECT_TRUE(SameParams(set, before));
        }
    }
}

TEST(PraReader, AHeaderOnOneLineReadsLikeOneOnThreeLines) {
    test::ScratchDir dir;
    // One body is shared by both files, so the CRLF around the header and body is their only
    // difference.
    const std::string body =
        "<PARA_KB><PARA_HEAD>BOOK_TYPE=BOOK_JING_ZHE,</PARA_HEAD><STYLES><STYLE><FRAME>NAME="
        "x,</FRAME></STYLE></STYLES></PARA_KB>";
    // Bytes are written raw, so ReadPra's own file loading and conversion are part of what is
    // compared.
    test::WriteBytes(dir.File("one.pra"), "<HEAD><VERSION>00040</VERSION></HEAD>" + body);
    test::WriteBytes(dir.File("three.pra"),
                     "<HEAD>\r\n<VERSION>00040</VERSION>\r\n</HEAD>\r\n" + body + "\r\n");
    LayoutParams one = test::DefaultSet();
    LayoutParams three = test::DefaultSet();
    ASSERT_TRUE(ReadPra(one, U16(dir.File("one.pra"))));
    ASSERT_TRUE(ReadPra(three, U16(dir.File("three.pra"))));
    EXPECT_TRUE(SameParams(one, three));
    EXPECT_EQ(one.styles.at(0).NAME, u"x");

    LayoutParams set = test::DefaultSet();
    const LayoutParams before = set;
    // A path that does not exist and a zero-byte file are both refused. The one set used for both
    // calls must still equal its copy afterwards.
    EXPECT_FALSE(ReadPra(set, U16(dir.File("missing.pra"))));
    test::WriteBytes(dir.File("empty.pra"), "");
    EXPECT_FALSE(ReadPra(set, U16(dir.File("empty.pra"))));
    EXPECT_TRUE(SameParams(set, before));
}

// One style read from a document; `check` looks at the set.
struct StyleCase {
    const char* name;
    std::u16string text;
    // A plain function pointer, so each case's lambda must capture nothing in order to convert to
    // it.
    void (*check)(const LayoutParams&);
};

// ASSERT_TRUE inside this void helper returns from RunCases, so one refused document skips its own
// check and every case after it. startBookType is passed to DefaultSet for every case.
void RunCases(const std::vector<StyleCase>& cases, int32_t startBookType = 0) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams set = test::DefaultSet(startBookType);
        ASSERT_TRUE(ReadPraText(set, c.text));
        c.check(set);
    }
}

TEST(PraReader, BookTypeAndStyles) {
    // style is reused in several documents, sometimes with no STYLES wrapper around it.
    const std::u16string style = u"<STYLE><FRAME>NAME=a,</FRAME></STYLE>";
    RunCases(
        {
            {"FRAMES is ignored: two styles",
             PraDoc(40,
                    u"<PARA_KB><PARA_HEAD>BOOK_TYPE=BOOK_XIAN_ZHUANG,FRAMES=5</PARA_HEAD>"
                    u"<STYLES>" +
                        style + u"<STYLE><FRAME>NAME=b,</FRAME></STYLE></STYLES></PARA_KB>"),
             [](const LayoutParams& s) {
                 // FRAMES=5 neither caps nor pads the list: two STYLE elements give exactly two
                 // styles, and each points at the set's attached lists.
                 ASSERT_EQ(s.styles.size(), 2u);
                 EXPECT_EQ(s.styles[0].NAME, u"a");
                 EXPECT_EQ(s.styles[1].NAME, u"b");
                 EXPECT_EQ(s.styles[1].attached, s.attached);
             }},
            {"unknown book type word is a scroll",
             PraStyleDoc(u"<FRAME>NAME=a,</FRAME>", u"BOOK_TYPE=BOOK_SCROLL,"),
             [](const LayoutParams& s) {
                 // BOOK_SCROLL is no known word, so both the set and the style fall back to
                 // BOOK_JUAN_ZHOU.
                 EXPECT_EQ(s.BOOK_TYPE, BOOK_JUAN_ZHOU);
                 EXPECT_EQ(s.styles.at(0).BOOK_TYPE, BOOK_JUAN_ZHOU);
             }},
            {"missing book type keeps the set's, styles get 0",
             PraDoc(40, u"<PARA_KB><PARA_HEAD>FRAMES=1</PARA_HEAD>" + style + u"</PARA_KB>"),
             [](const LayoutParams& s) {
                 // Without BOOK_TYPE, the set keeps the BOOK_JING_ZHE that RunCases started from,
                 // while the style gets BOOK_XIAN_ZHUANG. The STYLE here sits directly under
                 // PARA_KB, with no STYLES wrapper, and is still read.
                 EXPECT_EQ(s.BOOK_TYPE, BOOK_JING_ZHE);
                 EXPECT_EQ(s.styles.at(0).BOOK_TYPE, BOOK_XIAN_ZHUANG);
             }},
            {"missing SPACE_UP_DOWN is the default of book type 0",
             PraStyleDoc(u"<FRAME>NAME=a,</FRAME>", u"BOOK_TYPE=BOOK_JING_ZHE,"),
             [](const LayoutParams& s) {
                 // SPACE_UP_DOWN comes out at 500, not the 400 an untouched JING_ZHE style holds
                 // in the last case. So the missing key is filled from book type 0's defaults even
                 // though the style's own type is JING_ZHE.
                 EXPECT_EQ(s.styles.at(0).SPACE_UP_DOWN, 500);
                 EXPECT_EQ(s.styles.at(0).OUT_LINE_WIDTH_V, 500);
                 EXPECT_EQ(s.styles.at(0).BOOK_TYPE, BOOK_JING_ZHE);
             }},
            {"empty STYLE adds no style and an unclosed one ends the list",
             PraDoc(40, u"<PARA_KB><STYLE></STYLE>" + style + u"<STYLE><FRAME>NAME=c,</PARA_KB>"),
             [](const LayoutParams& s) {
                 // The empty STYLE is skipped and "a" is read. The STYLE opened for "c" has no
                 // close tag before PARA_KB ends, so it is dropped.
                 ASSERT_EQ(s.styles.size(), 1u);
                 EXPECT_EQ(s.styles[0].NAME, u"a");
             }},
            {"PARA_KB without styles gets the default style of the set's book type",
             PraDoc(40, u"<PARA_KB><PARA_HEAD>BOOK_TYPE=BOOK_JUAN_ZHOU,</PARA_HEAD></PARA_KB>"),
             [](const LayoutParams& s) {
                 // When PARA_KB is present but has no STYLE, the list is replaced by one default
                 // style named "para0" of the book type just read, here with 15 lines in its text
                 // box.
                 ASSERT_EQ(s.styles.size(), 1u);
                 EXPECT_EQ(s.styles[0].NAME, u"para0");
                 EXPECT_EQ(s.styles[0].BOOK_TYPE, BOOK_JUAN_ZHOU);
                 EXPECT_EQ(s.styles[0].textBox.LINES, 15);
                 EXPECT_EQ(s.styles[0].attached, s.attached);
             }},
            {"no PARA_KB keeps the styles", PraDoc(40, u"<PARA_COVER></PARA_COVER>"),
             [](const LayoutParams& s) {
                 // Without PARA_KB, the start set's single JING_ZHE style, with SPACE_UP_DOWN 400,
                 // is left as it was.
                 ASSERT_EQ(s.styles.size(), 1u);
                 EXPECT_EQ(s.styles[0].BOOK_TYPE, BOOK_JING_ZHE);
                 EXPECT_EQ(s.styles[0].SPACE_UP_DOWN, 400);
             }},
        },
        BOOK_JING_ZHE);
}

TEST(PraReader, FrameKeysAndWords) {
    RunCases({
        {"picture names set the kinds",
         PraStyleDoc(u"<FRAME>GROUND_NAME=紙.jpg,BORDER_NAME=邊.png,BORDER_PIC_DRAW_TYPE=3,"
                     u"GROUND_TYPE=GROUND_DOUBLE,</FRAME>"),
         [](const LayoutParams& s) {
             // Naming a picture sets its kind. The border takes draw type 3 from
             // BORDER_PIC_DRAW_TYPE; the ground, which has no draw-type key in this file, carries
             // 2.
             const TStyle& st = s.styles.at(0);
             EXPECT_EQ(st.ground, (TPictureRef{PICTURE_KIND_GROUND, 2, u"紙.jpg"}));
             EXPECT_EQ(st.border, (TPictureRef{PICTURE_KIND_BORDER, 3, u"邊.png"}));
             EXPECT_EQ(st.GROUND_TYPE, GROUND_DOUBLE);
         }},
        {"unknown ground word is single", PraStyleDoc(u"<FRAME>GROUND_TYPE=TILED,</FRAME>"),
         [](const LayoutParams& s) { EXPECT_EQ(s.styles.at(0).GROUND_TYPE, GROUND_SINGLE); }},
        {"old keys set both directions",
         PraStyleDoc(u"<FRAME>OUT_BORDER=700,IN_BORDER=70,SPACE=333,</FRAME>"),
         [](const LayoutParams& s) {
             // Each old key fills both directions: OUT_BORDER=700 sets OUT_LINE_WIDTH_H and
             // OUT_LINE_WIDTH_V, IN_BORDER sets the two inner widths, and SPACE sets both spaces.
             const TStyle& st = s.styles.at(0);
             EXPECT_EQ(st.OUT_LINE_WIDTH_H, 700);
             EXPECT_EQ(st.OUT_LINE_WIDTH_V, 700);
             EXPECT_EQ(st.IN_LINE_WIDTH_H, 70);
             EXPECT_EQ(st.IN_LINE_WIDTH_V, 70);
             EXPECT_EQ(st.SPACE_UP_DOWN, 333);
             EXPECT_EQ(st.SPACE_LEFT_RIGHT, 333);
         }},
        {"strip keys in FRAME",
         PraStyleDoc(u"<FRAME>MID_WIDTH=5000,SHOW_MID_DOWN=FALSE,PAGE_SHOW_TYPE=PAGE_SHOW_RIGHT,"
                     u"MID_LINE_TYPE=1,MID_LINE=900,</FRAME>"),
         [](const LayoutParams& s) {
             // FRAME takes MID_WIDTH, SHOW_MID_DOWN and PAGE_SHOW_TYPE, and MID_LINE_TYPE=1 gives
             // the MID_LINE of 100 checked below.
             const TBanXinPara& b = s.styles.at(0).banXin;
             EXPECT_EQ(b.MID_WIDTH, 5000);
             EXPECT_FALSE(b.SHOW_MID_DOWN);
             EXPECT_EQ(b.PAGE_SHOW_TYPE, PAGE_SHOW_RIGHT);
             EXPECT_EQ(b.MID_LINE, 100);  // MID_LINE itself is no FRAME key
         }},
        {"lower-case true: USE_TEXT_COLOR true, SHOW_STAMP false",
         PraStyleDoc(u"<FRAME>SHOW_STAMP=true,</FRAME><BIAO_DIAN>USE_TEXT_COLOR=FALSE,"
                     u"USE_TEXT_COLOR=true,</BIAO_DIAN>"),
         [](const LayoutParams& s) {
             // SHOW_STAMP=true stays false while USE_TEXT_COLOR=true becomes true, so the two keys
             // treat a lower-case word differently. USE_TEXT_COLOR also shows the later of its two
             // pairs winning.
             EXPECT_FALSE(s.styles.at(0).SHOW_STAMP);
             EXPECT_TRUE(s.styles.at(0).punctuation.USE_TEXT_COLOR);
         }},
        {"mark colour 255 is red; unknown punctuation word is ZHINENG",
         PraStyleDoc(u"<BIAO_DIAN>BIAO_DIAN_COLOR=255,BIAODIAN_TYPE=SMART,</BIAO_DIAN>"),
         [](const LayoutParams& s) {
             // BIAO_DIAN_COLOR is read as a decimal number, so 255 is 0x0000ff. SMART is no known
             // word and gives BIAODIAN_ZHINENG.
             EXPECT_EQ(s.styles.at(0).punctuation.BIAO_DIAN_COLOR, 0x0000ffu);
             EXPECT_EQ(s.styles.at(0).punctuation.BIAODIAN_TYPE, BIAODIAN_ZHINENG);
         }},
        {"move ratios against the text font",
         PraStyleDoc(u"<TEXT_BOX><TEXT_FONT><BASE_DATA>SIZE=3000,WIDTH=0,</BASE_DATA></TEXT_FONT>"
                     u"</TEXT_BOX><BIAO_DIAN>X_MOVE=300,Y_MOVE=-600,</BIAO_DIAN>"),
         [](const LayoutParams& s) {
             // Each move is taken against the text font's SIZE: 300 / 3000 = 0.1 and -600 / 3000 =
             // -0.2. WIDTH=0 does not prevent this.
             EXPECT_DOUBLE_EQ(s.styles.at(0).punctuation.xMoveRatio, 0.1);
             EXPECT_DOUBLE_EQ(s.styles.at(0).punctuation.yMoveRatio, -0.2);
         }},
        {"move ratios left alone without a font size",
         PraStyleDoc(u"<TEXT_BOX><TEXT_FONT><BASE_DATA>SIZE=0,WIDTH=-5,</BASE_DATA></TEXT_FONT>"
                     u"</TEXT_BOX><BIAO_DIAN>X_MOVE=300,</BIAO_DIAN>"),
         [](const LayoutParams& s) {
             // With SIZE 0 and a negative WIDTH there is nothing to take the move against, so
             // xMoveRatio keeps the 1.0 it held before the read.
             EXPECT_DOUBLE_EQ(s.styles.at(0).punctuation.xMoveRatio, 1.0);
         }},
        {"the later of two equal keys wins; keys are not trimmed",
         PraStyleDoc(u"<FRAME>NAME=a,NAME=b, NAME=c,</FRAME>"),
         [](const LayoutParams& s) { EXPECT_EQ(s.styles.at(0).NAME, u"b"); }},
    });
}

TEST(PraReader, BoxesAndSplitRules) {
    // Builds a BOOK_XIAN_ZHUANG document at the given version, with the caller's FRAME and
    // TEXT_BOX content and a head box that asks for SPLIT_LINE_WIDTH=300 in BOX_SIZE.
    auto box = [](std::u16string_view frame, std::u16string_view textBox, int version) {
        return PraStyleDoc(u"<FRAME>" + std::u16string(frame) + u"</FRAME><TEXT_BOX>" +
                               std::u16string(textBox) +
                               u"</TEXT_BOX><HEAD_BOX><BOX_SIZE>SPLIT_LINE_WIDTH=300,"
                               u"</BOX_SIZE></HEAD_BOX>",
                           u"BOOK_TYPE=BOOK_XIAN_ZHUANG,", version);
    };
    RunCases({
        {"version 39: SHOW_SPLIT_LINE takes the inner frame width",
         box(u"IN_LINE_WIDTH_V=100,", u"<BOX_PARA>SHOW_SPLIT_LINE=TRUE,</BOX_PARA>", 39),
         [](const LayoutParams& s) {
             // In version 39, a TRUE SHOW_SPLIT_LINE copies IN_LINE_WIDTH_V (100) into the text
             // box. The head box has no SHOW_SPLIT_LINE and ends at 0 despite its
             // SPLIT_LINE_WIDTH=300.
             EXPECT_EQ(s.styles.at(0).textBox.SPLIT_LINE_WIDTH, 100);
             EXPECT_EQ(s.styles.at(0).headBox.SPLIT_LINE_WIDTH, 0);
         }},
        {"version 40 keeps -1",
         box(u"IN_LINE_WIDTH_V=100,", u"<BOX_PARA>SHOW_SPLIT_LINE=TRUE,</BOX_PARA>", 40),
         [](const LayoutParams& s) { EXPECT_EQ(s.styles.at(0).textBox.SPLIT_LINE_WIDTH, -1); }},
        {"SHOW_SPLIT_LINE other than TRUE is no rule",
         box(u"", u"<BOX_PARA>SHOW_SPLIT_LINE=YES,</BOX_PARA>", 39),
         [](const LayoutParams& s) { EXPECT_EQ(s.styles.at(0).textBox.SPLIT_LINE_WIDTH, 0); }},
        {"sizes normalised",
         box(u"", u"<BOX_SIZE>BOX_WIDTH=100000,LINES=15,SPLIT_LINE_WIDTH=0,</BOX_SIZE>", 40),
         [](const LayoutParams& s) {
             // With 15 lines and no split rules, the width is cut to whole columns: 100000 / 15
             // rounds down to 6666, and 15 × 6666 = 99990. The style's pageWidth becomes the set's
             // maxPageWidth.
             EXPECT_EQ(s.styles.at(0).textBox.BOX_WIDTH, 99990);
             EXPECT_EQ(s.styles.at(0).textBox.columnWidth, 6666);
             EXPECT_EQ(s.styles.at(0).pageWidth, s.maxPageWidth);
         }},
        {"missing box fonts of version 40 keep the defaults",
         box(u"", u"<BOX_PARA>AUTO_RICH_FONT=FALSE,</BOX_PARA>", 40),
         [](const LayoutParams& s) {
             // Only AUTO_RICH_FONT is in the file, so TEXT_FONT keeps the default size 3076 and
             // BOLD type.
             const TBoxPara& b = s.styles.at(0).textBox;
             EXPECT_EQ(b.TEXT_FONT.SIZE, 3076);
             EXPECT_EQ(b.TEXT_FONT.TYPE, BOLD);
             EXPECT_FALSE(b.AUTO_RICH_FONT);
         }},
        {"the text-pane font follows the box font",
         box(u"",
             u"<TEXT_FONT><BASE_DATA>NAME=楷体,TYPE=ITALICS,SIZE=3200,COLOR=0000ff,"
             u"</BASE_DATA></TEXT_FONT><RICH_TEXT_FONT>FACE_NAME=Arial,TYPE=BOLD,SIZE=9,"
             u"BACK_COLOR=123456,</RICH_TEXT_FONT>",
             40),
         [](const LayoutParams& s) {
             // Face name, type, size and text colour are taken from TEXT_FONT, overriding the
             // Arial, BOLD and 9 written in RICH_TEXT_FONT; SIZE 3200 becomes 24. Colours come out
             // byte-reversed: COLOR=0000ff gives 0xff0000, and BACK_COLOR=123456 gives 0x563412.
             const TRichEditFont& r = s.styles.at(0).textBox.RICH_TEXT_FONT;
             EXPECT_EQ(r.FACE_NAME, u"楷体");
             EXPECT_EQ(r.TYPE, ITALICS);
             EXPECT_EQ(r.SIZE, 24);
             EXPECT_EQ(r.TEXT_COLOR, 0xff0000u);
             EXPECT_EQ(r.BACK_COLOR, 0x563412u);  // kept from the file
         }},
    });
}

TEST(PraReader, FontPairsAndBlocks) {
    // font wraps a block in the text box's TEXT_FONT, and base wraps pairs in that block's
    // BASE_DATA.
    auto font = [](std::u16string_view block) {
        return PraStyleDoc(u"<TEXT_BOX><TEXT_FONT>" + std::u16string(block) +
                           u"</TEXT_FONT></TEXT_BOX>");
    };
    auto base = [&](std::u16string_view pairs) {
        return font(u"<BASE_DATA>" + std::u16string(pairs) + u"</BASE_DATA>");
    };
    auto textFont = [](const LayoutParams& s) -> const TFontPara& {
        return s.styles.at(0).textBox.TEXT_FONT;
    };
    struct Case {
        const char* name;
        std::u16string text;
        int32_t align, move, type, wordHeight, wordWidth;
    };
    // Unchanged values are ALIGN_MID, MOVE 0, BOLD, word height 3076 and width 4910. MOVE followed
    // by a number gives ALIGN_MOVE with that move, negatives included. XMOVE5 gives ALIGN_MOVE but
    // leaves MOVE at 0. Unknown ALIGN and TYPE words change nothing. HEIGHT and LINE_WIDTH set
    // WORD_HEIGHT and WORD_WIDTH.
    const std::vector<Case> cases = {
        {"MOVE250", base(u"ALIGN=MOVE250,"), ALIGN_MOVE, 250, BOLD, 3076, 4910},
        {"XMOVE5", base(u"ALIGN=XMOVE5,"), ALIGN_MOVE, 0, BOLD, 3076, 4910},
        {"negative move", base(u"ALIGN=MOVE-40,"), ALIGN_MOVE, -40, BOLD, 3076, 4910},
        {"unknown align leaves it", base(u"ALIGN=CENTER,"), ALIGN_MID, 0, BOLD, 3076, 4910},
        {"right", base(u"ALIGN=RIGHT,TYPE=NORMAL,"), ALIGN_RIGHT, 0, NORMAL, 3076, 4910},
        {"unknown type leaves it", base(u"TYPE=HEAVY,"), ALIGN_MID, 0, BOLD, 3076, 4910},
        {"WORD_HEIGHT", base(u"WORD_HEIGHT=2000,WORD_WIDTH=3000,"), ALIGN_MID, 0, BOLD, 2000, 3000},
        {"HEIGHT and LINE_WIDTH", base(u"HEIGHT=2000,LINE_WIDTH=3000,"), ALIGN_MID, 0, BOLD, 2000,
         3000},
        {"pairs outside BASE_DATA are not font pairs", font(u"WORD_HEIGHT=2000,"), ALIGN_MID, 0,
         BOLD, 3076, 4910},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams set = test::DefaultSet();
        ASSERT_TRUE(ReadPraText(set, c.text));
        const TFontPara& f = textFont(set);
        EXPECT_EQ(f.ALIGN, c.align);
        EXPECT_EQ(f.MOVE, c.move);
        EXPECT_EQ(f.TYPE, c.type);
        EXPECT_EQ(f.WORD_HEIGHT, c.wordHeight);
        EXPECT_EQ(f.WORD_WIDTH, c.wordWidth);
    }

    // A whole block: mark, fallback list (entries are pairs only), picture-character list.
    LayoutParams set = test::DefaultSet();
    ASSERT_TRUE(ReadPraText(
        set, font(u"<BASE_DATA>NAME=甲,</BASE_DATA><MARK_STRING>MARKSTRING=m,</MARK_STRING>"
                  u"<FALL_BACK_FONT><FONT0>NAME=乙,MARKSTRING=x,</FONT><FONT1>NAME=丙,</FONT>"
                  u"<FONT3>NAME=丁,</FONT></FALL_BACK_FONT><TU_PIAN_HAN_ZI_PARA><FONT0>SIZE=1800,"
                  u"</FONT></TU_PIAN_HAN_ZI_PARA><USE_PARA>USE_MAIN_FONT=FALSE,</USE_PARA>")));
    // Only FONT0 and FONT1 reach the fallback list; FONT3, after a gap at number 2, is not read.
    // Every entry closes with a plain </FONT>, whatever its number.
    const TFontPara& f = textFont(set);
    EXPECT_EQ(f.NAME, u"甲");
    EXPECT_EQ(f.MARK_STRING, u"m");
    ASSERT_EQ(f.fallbackFonts.size(), 2u);
    EXPECT_EQ(f.fallbackFonts[0].NAME, u"乙");
    EXPECT_EQ(f.fallbackFonts[0].MARK_STRING, u"");
    EXPECT_EQ(f.fallbackFonts[1].index, 1);
    ASSERT_EQ(f.pictureCharFonts.size(), 1u);
    EXPECT_EQ(f.pictureCharFonts[0].SIZE, 1800);
    // USE_PARA is its own element inside the font block and sets USE_MAIN_FONT.
    EXPECT_FALSE(f.USE_MAIN_FONT);
}

TEST(PraReader, StripOfCurrentVersions) {
    auto strip = [](std::u16string_view pairs) {
        // The case's pairs go into BAN_XIN_PARA, next to a MID_UP_TEXT_FONT of size 2222, so every
        // case also checks that strip fonts are read alongside the pairs.
        return PraStyleDoc(u"<BAN_XIN><BAN_XIN_PARA>" + std::u16string(pairs) +
                           u"</BAN_XIN_PARA><MID_UP_TEXT_FONT><BASE_DATA>SIZE=2222,</BASE_DATA>"
                           u"</MID_UP_TEXT_FONT></BAN_XIN>");
    };
    struct Case {
        const char* name;
        std::u16string pairs;
        int32_t midLine, pageShow, pagePos;
    };
    // Without MID_LINE the value is 0, and PAGE_POS_TYPE starts as PAGE_POS_BOTTOM. MID_LINE_TYPE
    // 2 sets MID_LINE to 500; type 3 leaves the earlier 300. An unknown PAGE_POS_TYPE word gives
    // PAGE_POS_TEXT_TAIL rather than the start value. An unknown PAGE_SHOW_TYPE word gives
    // PAGE_SHOW_TEXT.
    const std::vector<Case> cases = {
        {"MID_LINE 300", u"MID_LINE=300,", 300, PAGE_SHOW_TEXT, PAGE_POS_BOTTOM},
        {"MID_LINE_TYPE 2", u"MID_LINE_TYPE=2,", 500, PAGE_SHOW_TEXT, PAGE_POS_BOTTOM},
        {"MID_LINE_TYPE 3 changes nothing", u"MID_LINE=300,MID_LINE_TYPE=3,", 300, PAGE_SHOW_TEXT,
         PAGE_POS_BOTTOM},
        {"page words", u"PAGE_SHOW_TYPE=PAGE_SHOW_BY_ONE_PAGE,PAGE_POS_TYPE=PAGE_POS_TEXT_TAIL,", 0,
         PAGE_SHOW_BY_ONE_PAGE, PAGE_POS_TEXT_TAIL},
        {"unknown page words", u"PAGE_SHOW_TYPE=ALL,PAGE_POS_TYPE=TOP,", 0, PAGE_SHOW_TEXT,
         PAGE_POS_TEXT_TAIL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams set = test::DefaultSet();
        ASSERT_TRUE(ReadPraText(set, strip(c.pairs)));
        const TBanXinPara& b = set.styles.at(0).banXin;
        EXPECT_EQ(b.MID_LINE, c.midLine);
        EXPECT_EQ(b.PAGE_SHOW_TYPE, c.pageShow);
        EXPECT_EQ(b.PAGE_POS_TYPE, c.pagePos);
        EXPECT_EQ(b.MID_UP_TEXT_FONT.SIZE, 2222);
        EXPECT_EQ(b.MID_MID_TEXT_FONT.SIZE, 3000);  // absent: the default
    }

    LayoutParams set = test::DefaultSet();
    // Naming the upper fish picture makes it a PICTURE_KIND_FISH reference with draw type 3. The
    // lower one, not named, stays PICTURE_KIND_NONE.
    ASSERT_TRUE(ReadPraText(set, strip(u"UP_FISH_PIC_NAME=魚.png,UP_FISH_PIC_DRAW_TYPE=3,")));
    EXPECT_EQ(set.styles.at(0).banXin.upFish, (TPictureRef{PICTURE_KIND_FISH, 3, u"魚.png"}));
    EXPECT_EQ(set.styles.at(0).banXin.downFish.kind, PICTURE_KIND_NONE);
}

TEST(PraReader, CoversAreReplacedOnlyWhenTheSectionHasContent) {
    LayoutParams set = test::DefaultSet();
    // The back cover's text font is renamed so the first read can show that it survives.
    CoverStyle(set, kBackStyleName).textBox.TEXT_FONT.NAME = u"舊";
    // kept is copied after the rename, so both reads below start from one cover list holding the
    // renamed back cover.
    LayoutParams kept = set;
    ASSERT_TRUE(ReadPraText(kept, PraDoc(40, u"<PARA_COVER></PARA_COVER>")));
    ASSERT_EQ(kept.coverStyles.size(), 1u);
    EXPECT_EQ(kept.coverStyles[0].textBox.TEXT_FONT.NAME, u"舊");

    // A PARA_COVER with content replaces the whole list. The back cover is gone, and the single
    // STYLE_COVER becomes a style named kCoverStyleName of cover kind.
    ASSERT_TRUE(ReadPraText(
        set, PraDoc(40,
                    u"<PARA_COVER><STYLE_COVER><ZHU_FONT><BASE_DATA>NAME=注,</BASE_DATA>"
                    u"</ZHU_FONT></STYLE_COVER></PARA_COVER>")));
    ASSERT_EQ(set.coverStyles.size(), 1u);
    const TStyleBase& cover = set.coverStyles[0];
    EXPECT_EQ(cover.NAME, kCoverStyleName);
    EXPECT_EQ(cover.styleKind, STYLE_KIND_COVER);
    EXPECT_EQ(cover.attached, set.attached);
    EXPECT_EQ(cover.textBox.ZHU_FONT.NAME, u"注");
    EXPECT_EQ(cover.textBox.TEXT_FONT.SIZE, 6000);  // the cover default
    EXPECT_EQ(cover.pageWidth, set.maxPageWidth);
    // The cover's text box is as wide as the body style's, and its pageWidth is the set's
    // maxPageWidth.
    EXPECT_EQ(cover.textBox.BOX_WIDTH, set.styles[0].textBox.BOX_WIDTH);
}

TEST(PraReader, AttachedListsOfCurrentVersions) {
    // Each of three lists starts with one entry, so each case can show whether its section keeps,
    // replaces or empties it.
    LayoutParams start = test::DefaultSet();
    start.attached->TextFont(u"old", TFontPara());
    start.attached->RICH_TEXT_FONT_ARRAY.emplace_back();
    start.attached->Tech(u"old");

    struct Case {
        const char* name;
        std::u16string attached;
        void (*check)(const TAttachedPara&);
    };
    const std::vector<Case> cases = {
        {"no element: fonts kept, marked lists emptied", u"",
         [](const TAttachedPara& a) {
             // With an empty ATTATCH_PARA, the font and rich-font lists keep their seeded entry,
             // while the tech list is emptied.
             EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY.size(), 1u);
             EXPECT_EQ(a.RICH_TEXT_FONT_ARRAY.size(), 1u);
             EXPECT_TRUE(a.TECH_ARRAY.empty());
         }},
        {"empty font element keeps the list",
         u"<ATTATCH_TEXT_FONT_ARRAY></ATTATCH_TEXT_FONT_ARRAY>",
         [](const TAttachedPara& a) { EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY.size(), 1u); }},
        {"font element with content replaces the list; nested fallback lists",
         u"<ATTATCH_TEXT_FONT_ARRAY><FONT0><BASE_DATA>NAME=a,</BASE_DATA><MARK_STRING>"
         u"MARKSTRING=1,</MARK_STRING><FALL_BACK_FONT><FONT0>NAME=f0,</FONT><FONT1>NAME=f1,</FONT>"
         u"</FALL_BACK_FONT></FONT><FONT1><BASE_DATA>NAME=b,</BASE_DATA></FONT>"
         u"</ATTATCH_TEXT_FONT_ARRAY>",
         [](const TAttachedPara& a) {
             // Content replaces the seeded "old" entry. Each FONTn may hold its own FALL_BACK_FONT
             // list, and the inner </FONT> closes do not end the outer entry.
             ASSERT_EQ(a.ATTATCH_TEXT_FONT_ARRAY.size(), 2u);
             const TFontPara& first = a.ATTATCH_TEXT_FONT_ARRAY[0];
             EXPECT_EQ(first.MARK_STRING, u"1");
             ASSERT_EQ(first.fallbackFonts.size(), 2u);
             EXPECT_EQ(first.fallbackFonts[1].NAME, u"f1");
             EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY[1].NAME, u"b");
             EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY[1].index, 1);
         }},
        {"rich-edit fonts close with TFONT_H",
         u"<RICH_ZHU_FONT_ARRAY><FONT_H0>SIZE=9,</TFONT_H><FONT_H1>SIZE=10,</TFONT_H>"
         u"</RICH_ZHU_FONT_ARRAY>",
         [](const TAttachedPara& a) {
             // Rich-edit entries open with FONT_Hn and close with </TFONT_H>. FACE_NAME, absent
             // here, comes out as "System".
             ASSERT_EQ(a.RICH_ZHU_FONT_ARRAY.size(), 2u);
             EXPECT_EQ(a.RICH_ZHU_FONT_ARRAY[1].SIZE, 10);
             EXPECT_EQ(a.RICH_ZHU_FONT_ARRAY[1].FACE_NAME, u"System");
         }},
        {"special formats: TYPE_KUANG is 1, MOVE is UP_DOWN, WIDTH_TYPE",
         u"<TECH_ARRAY><TECH0>TYPE=TYPE_KUANG,LINE_WIDTH=50,WIDTH_TYPE=WIDTH_TYPE_BY_SIZE,"
         u"MOVE=30,</TECH><TECH1>LINE_WIDTH=50,SHAPE=SHAPE_SQUAE,TYPE=OTHER,</TECH><TECH2>"
         u"WIDTH_TYPE=WIDTH_TYPE_BY_WIDTH,WIDTH_DELTA=33,</TECH><TECH3>WIDTH_TYPE=ODD,</TECH>"
         u"<TECH4>WIDTH_TYPE=WIDTH_TYPE_BY_WIDTH,</TECH></TECH_ARRAY>",
         [](const TAttachedPara& a) {
             // TYPE_KUANG gives TECH_TYPE_KUANG, an unknown TYPE gives TECH_TYPE_FANBAI, MOVE is
             // stored in UP_DOWN and SHAPE is read. WIDTH_TYPE_BY_SIZE makes WIDTH_DELTA 0. A
             // missing WIDTH_TYPE, or BY_WIDTH without WIDTH_DELTA, gives 100. BY_WIDTH with
             // WIDTH_DELTA=33 gives 33.
             ASSERT_EQ(a.TECH_ARRAY.size(), 5u);
             EXPECT_EQ(a.TECH_ARRAY[0].TYPE, TECH_TYPE_KUANG);
             EXPECT_EQ(a.TECH_ARRAY[0].WIDTH_DELTA, 0);
             EXPECT_EQ(a.TECH_ARRAY[0].UP_DOWN, 30);
             EXPECT_EQ(a.TECH_ARRAY[1].TYPE, TECH_TYPE_FANBAI);
             EXPECT_EQ(a.TECH_ARRAY[1].SHAPE, SHAPE_SQUAE);
             EXPECT_EQ(a.TECH_ARRAY[1].WIDTH_DELTA, 100);
             EXPECT_EQ(a.TECH_ARRAY[2].WIDTH_DELTA, 33);
             EXPECT_EQ(a.TECH_ARRAY[3].WIDTH_DELTA, 0);  // unknown word: the new entry's 0
             EXPECT_EQ(a.TECH_ARRAY[4].WIDTH_DELTA, 100);
             EXPECT_EQ(a.TECH_ARRAY[4].index, 4);
         }},
        {"circle sets: TYPE_KUANG is 0",
         u"<CIRCLE_ARRAY><TCIRCLE0><CIRCLE_PARA>TYPE=TYPE_KUANG,MARK=c,USE_TEXT_FONT=FALSE,"
         u"</CIRCLE_PARA><CIRCLE_FONT><BASE_DATA>NAME=圓,</BASE_DATA></CIRCLE_FONT></TCIRCLE0>"
         u"<TCIRCLE1><CIRCLE_PARA>TYPE=TYPE_FANBAI,</CIRCLE_PARA></TCIRCLE></CIRCLE_ARRAY>",
         [](const TAttachedPara& a) {
             // The first entry's close tag is misspelt: the only close tag belongs to the
             // second entry, nested inside the first, so the first never ends.
             ASSERT_EQ(a.CIRCLE_ARRAY.size(), 0u);
         }},
        {"circle sets read",
         u"<CIRCLE_ARRAY><TCIRCLE0><CIRCLE_PARA>TYPE=TYPE_KUANG,MARK=c,USE_TEXT_FONT=FALSE,"
         u"</CIRCLE_PARA><CIRCLE_FONT><BASE_DATA>NAME=圓,</BASE_DATA></CIRCLE_FONT></TCIRCLE>"
         u"<TCIRCLE1><CIRCLE_PARA>TYPE=TYPE_FANBAI,</CIRCLE_PARA></TCIRCLE></CIRCLE_ARRAY>",
         [](const TAttachedPara& a) {
             // Here each TCIRCLEn ends with </TCIRCLE>. TYPE_KUANG gives CIRCLE_TYPE_KUANG,
             // TYPE_FANBAI gives CIRCLE_TYPE_FANBAI, and CIRCLE_FONT is read as a full font block.
             ASSERT_EQ(a.CIRCLE_ARRAY.size(), 2u);
             EXPECT_EQ(a.CIRCLE_ARRAY[0].TYPE, CIRCLE_TYPE_KUANG);
             EXPECT_EQ(a.CIRCLE_ARRAY[0].MARK, u"c");
             EXPECT_FALSE(a.CIRCLE_ARRAY[0].USE_TEXT_FONT);
             EXPECT_EQ(a.CIRCLE_ARRAY[0].CIRCLE_FONT.NAME, u"圓");
             EXPECT_EQ(a.CIRCLE_ARRAY[1].TYPE, CIRCLE_TYPE_FANBAI);
         }},
        {"circle-dot sets",
         u"<QUAN_DIAN_ARRAY><QUAN_DIAN0><QD_CHAR0><QD_CHAR_PARA>QD_CHAR=○,X_MOVE=5,Y_MOVE=-5,"
         u"</QD_CHAR_PARA><CHAR_FONT_PARA><BASE_DATA>SIZE=769,</BASE_DATA></CHAR_FONT_PARA>"
         u"</QD_CHAR><QD_CHAR1><QD_CHAR_PARA>QD_CHAR=、,</QD_CHAR_PARA></QD_CHAR><QD_PARA>"
         u"QD_MARK=2,</QD_PARA></QUAN_DIAN></QUAN_DIAN_ARRAY><CE_PI_ARRAY><CE_PI0><BASE_DATA>"
         u"NAME=批,</BASE_DATA></CE_PI></CE_PI_ARRAY>",
         [](const TAttachedPara& a) {
             // A QUAN_DIAN entry holds numbered QD_CHARn elements closed by </QD_CHAR>, each with
             // its own pairs and font. QD_PARA after them still sets QD_MARK. CE_PI entries are
             // plain font blocks.
             ASSERT_EQ(a.QUAN_DIAN_ARRAY.size(), 1u);
             const TQuanDianPara& q = a.QUAN_DIAN_ARRAY[0];
             EXPECT_EQ(q.QD_MARK, u"2");
             ASSERT_EQ(q.chars.size(), 2u);
             EXPECT_EQ(q.chars[0].QD_CHAR, u"○");
             EXPECT_EQ(q.chars[0].X_MOVE, 5);
             EXPECT_EQ(q.chars[0].CHAR_FONT.SIZE, 769);
             EXPECT_EQ(q.chars[1].QD_CHAR, u"、");
             ASSERT_EQ(a.CE_PI_ARRAY.size(), 1u);
             EXPECT_EQ(a.CE_PI_ARRAY[0].NAME, u"批");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams set = start;
        // Each case's content is wrapped in ATTATCH_PARA inside a version 40 document.
        ASSERT_TRUE(
            ReadPraText(set, PraDoc(40, u"<ATTATCH_PARA>" + c.attached + u"</ATTATCH_PARA>")));
        c.check(*set.attached);
    }
}

}  // namespace
}  // namespace moshu
