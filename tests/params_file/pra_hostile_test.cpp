// Hostile input: deep nesting, huge lists, huge numbers, cut and random files. Each read ends
// soon with a result or a refusal, and a refusal leaves the set as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "files/utf.h"
#include "params/pra_file.h"
#include "params/pra_syntax.h"
#include "pra_test_util.h"
#include "test_support.h"

namespace moshu {
namespace {

using test::PraDoc;

// Reserving the whole length first keeps the ten-thousand-fold and larger inputs from growing step
// by step.
std::u16string Repeat(std::u16string_view piece, size_t count) {
    std::u16string text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Each entry's MARK is its own index, so the last entry's mark shows whether the whole list was
// read.
std::u16string TechList(size_t count) {
    std::u16string text = u"<TECH_ARRAY>";
    for (size_t i = 0; i < count; ++i) {
        std::u16string n = U16(std::to_string(i));
        text += u"<TECH" + n + u">MARK=" + n + u",</TECH>";
    }
    return text + u"</TECH_ARRAY>";
}

TEST(PraHostile, NestingTenThousandDeep) {
    const size_t depth = 10000;
    std::u16string nested = Repeat(u"<A>", depth) + u"x" + Repeat(u"</A>", depth);
    // ExtractElement matches the outermost open tag with its own close tag, so the content keeps
    // depth − 1 levels.
    EXPECT_EQ(ExtractElement(nested, u"<A>", u"</A>"),
              Repeat(u"<A>", depth - 1) + u"x" + Repeat(u"</A>", depth - 1));
    // One close tag short: no element at all.
    EXPECT_EQ(ExtractElement(nested.substr(0, nested.size() - 4), u"<A>", u"</A>"), u"");

    struct Case {
        const char* name;
        std::u16string text;
    };
    const std::vector<Case> cases = {
        {"numbered entries",
         PraDoc(40, u"<ATTATCH_PARA><ATTATCH_TEXT_FONT_ARRAY>" + Repeat(u"<FONT0>", depth) +
                        u"NAME=x," + Repeat(u"</FONT>", depth) +
                        u"</ATTATCH_TEXT_FONT_ARRAY></ATTATCH_PARA>")},
        {"fallback lists in fallback lists",
         PraDoc(40, u"<ATTATCH_PARA><CE_PI_ARRAY><CE_PI0>" +
                        Repeat(u"<FALL_BACK_FONT><FONT0>", depth) + u"NAME=x," +
                        Repeat(u"</FONT></FALL_BACK_FONT>", depth) +
                        u"</CE_PI></CE_PI_ARRAY></ATTATCH_PARA>")},
        {"boxes in boxes", test::PraStyleDoc(Repeat(u"<TEXT_BOX>", depth) +
                                             u"<BOX_SIZE>LINES=3,"
                                             u"</BOX_SIZE>" +
                                             Repeat(u"</TEXT_BOX>", depth))},
        {"unclosed opens",
         PraDoc(40, u"<PARA_KB>" + Repeat(u"<STYLE><FRAME><TEXT_BOX>", depth) + u"</PARA_KB>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams set = test::DefaultSet();
        // Each deeply nested document must still be accepted.
        EXPECT_TRUE(ReadPraText(set, c.text));
    }
}

TEST(PraHostile, HugeListsAreReadInOnePassOrRefusedByTheBudget) {
    LayoutParams set = test::DefaultSet();
    ASSERT_TRUE(
        ReadPraText(set, PraDoc(40, u"<ATTATCH_PARA>" + TechList(150000) + u"</ATTATCH_PARA>")));
    // 150000 entries are within the budget and are read completely and in order.
    ASSERT_EQ(set.attached->TECH_ARRAY.size(), 150000u);
    EXPECT_EQ(set.attached->TECH_ARRAY.back().MARK, u"149999");

    struct Case {
        const char* name;
        std::u16string text;
    };
    const std::vector<Case> cases = {
        {"a million special formats",
         PraDoc(40, u"<ATTATCH_PARA>" + TechList(1000000) + u"</ATTATCH_PARA>")},
        {"twenty thousand styles",
         PraDoc(40, u"<PARA_KB>" + Repeat(u"<STYLE>x</STYLE>", 20000) + u"</PARA_KB>")},
        {"an old style whose list is merged entry by entry",
         PraDoc(30, u"<PARA_KB><STYLE><FRAME>NAME=a,</FRAME>" + TechList(100000) +
                        u"</STYLE></PARA_KB>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An extra entry makes the set differ from the defaults, so a refusal that reset the set
        // would show up as a change.
        LayoutParams refused = test::DefaultSet();
        refused.attached->Tech(u"kept");
        const LayoutParams before = refused;
        EXPECT_FALSE(ReadPraText(refused, c.text));
        EXPECT_TRUE(SameParams(refused, before));
    }
}

TEST(PraHostile, NumbersPast32BitsAreClampedAndStayStable) {
    const std::u16string huge = u"99999999999999999999";
    const std::u16string text = test::PraStyleDoc(
        u"<FRAME>OUT_LINE_WIDTH_H=" + huge + u",SPACE_UP_DOWN=-" + huge + u",IN_LINE_WIDTH_H=" +
        huge + u",BORDER_PIC_DRAW_TYPE=-" + huge +
        u",GROUND_NAME=,BORDER_NAME=,</FRAME><TEXT_BOX><BOX_SIZE>BOX_WIDTH=" + huge +
        u",BOX_HEIGHT=-" + huge + u",LINES=0,TEXT_PER_LINE=-" + huge +
        u",ZHU_PER_LINE=2147483647,SPLIT_LINE_WIDTH=2147483647,TOP_SPACE=-2147483648,"
        u"</BOX_SIZE><TEXT_FONT><BASE_DATA>SIZE=-" +
        huge + u",WIDTH=" + huge + u",ALIGN=MOVE" + huge +
        u",</BASE_DATA></TEXT_FONT></TEXT_BOX><BAN_XIN><BAN_XIN_PARA>MID_WIDTH=" + huge +
        u",UP_FISH_PIC_NAME=,DOWN_FISH_PIC_NAME=,</BAN_XIN_PARA></BAN_XIN><BIAO_DIAN>X_MOVE=" +
        huge + u",Y_MOVE=-" + huge + u",BIAO_DIAN_COLOR=-" + huge + u",</BIAO_DIAN>");
    LayoutParams set = test::DefaultSet();
    ASSERT_TRUE(ReadPraText(set, text));
    const TStyle& s = set.styles.at(0);
    // Values beyond int32 clamp to its limits, and the huge negative colour clamps to int32
    // minimum, read as unsigned 0x80000000.
    EXPECT_EQ(s.OUT_LINE_WIDTH_H, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.SPACE_UP_DOWN, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s.textBox.TEXT_FONT.MOVE, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.punctuation.BIAO_DIAN_COLOR, 0x80000000u);
    // LINES=0 is raised to at least one line.
    EXPECT_GE(s.textBox.LINES, 1);

    // Writing the clamped set and reading it back must give the same lines and equal parameters,
    // so clamping is stable over a round trip.
    const auto lines = PraDocumentLines(set);
    LayoutParams back = test::DefaultSet();
    ASSERT_TRUE(ReadPraText(back, test::JoinLines(lines)));
    EXPECT_EQ(PraDocumentLines(back), lines);
    EXPECT_TRUE(SameParams(back, set));
}

TEST(PraHostile, CutAndRandomInputEndsWithAResult) {
    LayoutParams rich = test::DefaultSet();
    rich.styles.push_back(rich.styles[0]);
    rich.attached->Tech(u"1");
    rich.attached->QuanDian(u"2", 700);
    // The second style, the tech entry, the circle mark and a text font with a fallback font make
    // each of these lists appear in the written text.
    rich.attached->TextFont(u"3", rich.styles[0].textBox.TEXT_FONT).fallbackFonts.emplace_back();
    const std::u16string whole = test::JoinLines(PraDocumentLines(rich));
    // Each cut, every 37 characters, may or may not be accepted; the only demand is that the read
    // ends and leaves at least one style.
    for (size_t cut = 0; cut < whole.size(); cut += 37) {
        LayoutParams set = test::DefaultSet();
        ReadPraText(set, whole.substr(0, cut));
        EXPECT_FALSE(set.styles.empty());
    }

    test::ScratchDir dir;
    ASSERT_TRUE(WritePra(rich, U16(dir.File("whole.pra"))));
    const std::string bytes = test::ReadBytes(dir.File("whole.pra"));
    // The fixed seed makes every run produce the same inputs.
    std::mt19937 random(20240611);
    for (int i = 0; i < 200; ++i) {
        std::string input;
        switch (i % 4) {
            case 0:
                input = bytes.substr(0, random() % bytes.size());
                break;  // cut UTF-16
            case 1: {   // bytes of the file flipped here and there
                input = bytes;
                for (int k = 0; k < 20; ++k)
                    input[random() % input.size()] = char(random());
                break;
            }
            case 2: {  // a valid header, then noise
                input = "<HEAD><VERSION>00040</VERSION></HEAD>";
                for (int k = 0; k < 2000; ++k)
                    input += char(random());
                break;
            }
            default:
                for (int k = 0; k < 4000; ++k)
                    input += char(random());
        }
        SCOPED_TRACE(i);
        test::WriteBytes(dir.File("in.pra"), input);
        LayoutParams set = test::DefaultSet();
        // The same bytes go through both the file reader and the text reader.
        ReadPra(set, U16(dir.File("in.pra")));
        ReadPraText(set, Utf8ToUtf16(input));
        EXPECT_FALSE(set.styles.empty());
    }
}

TEST(PraHostile, FilesOverThirtyTwoMebibytesAreRefused) {
    test::ScratchDir dir;
    const std::string path = dir.File("big.pra");
    test::WriteBytes(path, "<HEAD><VERSION>00040</VERSION></HEAD><PARA_KB></PARA_KB>");
    // The sparse file is 33 MiB, past the 32 MiB limit, and must be refused without touching the
    // set.
    std::filesystem::resize_file(path, 33u * 1024u * 1024u);  // sparse: nothing is written
    LayoutParams set = test::DefaultSet();
    const LayoutParams before = set;
    EXPECT_FALSE(ReadPra(set, U16(path)));
    EXPECT_TRUE(SameParams(set, before));
}

}  // namespace
}  // namespace moshu
