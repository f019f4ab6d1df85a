#include "markup/char_classes.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "files/utf.h"

namespace moshu {
namespace {

std::string Hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// Every member of every class, the vertical forms, and a few characters that belong to
// none. Classes: A every punctuation mark (no cell under NO/JUDOU/JUDIAN), B no cell under
// PUTONG/ZHINENG, C half cell, D may not start a column, E may not end a column, F removed
// under JUDOU/JUDIAN, G book-title mark.
struct ClassCase {
    char16_t ch;
    const char* classes;
    char16_t vertical;
};
constexpr ClassCase kClassCases[] = {
    {u'!', "", u'!'},         // U+0021
    {u',', "", u','},         // U+002C
    {u'-', "", u'-'},         // U+002D
    {u'.', "", u'.'},         // U+002E
    {u'<', "", u'<'},         // U+003C
    {u'·', "ABF", u'·'},      // U+00B7
    {u'—', "AF", u'︱'},      // U+2014
    {u'‘', "ACEF", u'﹃'},    // U+2018
    {u'’', "ACDF", u'﹄'},    // U+2019
    {u'“', "ACEF", u'﹁'},    // U+201C
    {u'”', "ACDF", u'﹂'},    // U+201D
    {u'…', "AF", u'︙'},      // U+2026
    {u'　', "", u'　'},       // U+3000
    {u'、', "ACD", u'︑'},    // U+3001
    {u'。', "AD", u'︒'},     // U+3002
    {u'〈', "ABEFG", u'︿'},  // U+3008
    {u'〉', "ABDFG", u'﹀'},  // U+3009
    {u'《', "ABEFG", u'︽'},  // U+300A
    {u'》', "ABDFG", u'︾'},  // U+300B
    {u'「', "ACEF", u'﹁'},   // U+300C
    {u'」', "ACDF", u'﹂'},   // U+300D
    {u'『', "ACEF", u'﹃'},   // U+300E
    {u'』', "ACDF", u'﹄'},   // U+300F
    {u'【', "ACEF", u'︻'},   // U+3010
    {u'】', "ACDF", u'︼'},   // U+3011
    {u'〔', "E", u'〔'},      // U+3014
    {u'〕', "D", u'〕'},      // U+3015
    {u'〖', "E", u'︗'},      // U+3016
    {u'〗', "D", u'︘'},      // U+3017
    {u'〘', "E", u'〘'},      // U+3018
    {u'〙', "D", u'〙'},      // U+3019
    {u'〚', "E", u'〚'},      // U+301A
    {u'〛', "D", u'〛'},      // U+301B
    {u'〝', "ABF", u'〝'},    // U+301D
    {u'〞', "ABF", u'〞'},    // U+301E
    {u'甲', "", u'甲'},       // U+7532
    {u'︐', "ACD", u'︐'},    // U+FE10
    {u'︑', "ACD", u'︑'},    // U+FE11
    {u'︒', "AD", u'︒'},     // U+FE12
    {u'︓', "AD", u'︓'},     // U+FE13
    {u'︔', "AD", u'︔'},     // U+FE14
    {u'︕', "AD", u'︕'},     // U+FE15
    {u'︖', "AD", u'︖'},     // U+FE16
    {u'︗', "", u'︗'},       // U+FE17
    {u'︘', "", u'︘'},       // U+FE18
    {u'︙', "AF", u'︙'},     // U+FE19
    {u'︱', "AF", u'︱'},     // U+FE31
    {u'︵', "ACEF", u'︵'},   // U+FE35
    {u'︶', "ACDF", u'︶'},   // U+FE36
    {u'︷', "AEF", u'︷'},    // U+FE37
    {u'︸', "ADF", u'︸'},    // U+FE38
    {u'︹', "ACEF", u'︹'},   // U+FE39
    {u'︺', "ACDF", u'︺'},   // U+FE3A
    {u'︻', "ACEF", u'︻'},   // U+FE3B
    {u'︼', "ACDF", u'︼'},   // U+FE3C
    {u'︽', "ABEFG", u'︽'},  // U+FE3D
    {u'︾', "ABDFG", u'︾'},  // U+FE3E
    {u'︿', "ABEFG", u'︿'},  // U+FE3F
    {u'﹀', "ABDFG", u'﹀'},  // U+FE40
    {u'﹁', "ACEF", u'﹁'},   // U+FE41
    {u'﹂', "ACDF", u'﹂'},   // U+FE42
    {u'﹃', "ACEF", u'﹃'},   // U+FE43
    {u'﹄', "ACDF", u'﹄'},   // U+FE44
    {u'！', "AD", u'︕'},     // U+FF01
    {u'（', "ACEF", u'︵'},   // U+FF08
    {u'）', "ACDF", u'︶'},   // U+FF09
    {u'，', "ACD", u'︐'},    // U+FF0C
    {u'－', "ABF", u'－'},    // U+FF0D
    {u'：', "AD", u'︓'},     // U+FF1A
    {u'；', "AD", u'︔'},     // U+FF1B
    {u'？', "AD", u'︖'},     // U+FF1F
    {u'［', "ACEF", u'︹'},   // U+FF3B
    {u'］', "ACDF", u'︺'},   // U+FF3D
    {u'｛', "AEF", u'︷'},    // U+FF5B
    {u'｝', "ADF", u'︸'},    // U+FF5D
};

TEST(CharClasses, EveryCharacterOfTheTable) {
    for (const ClassCase& c : kClassCases) {
        SCOPED_TRACE(Hex(c.ch));
        const std::string classes = c.classes;
        const auto in = [&](char k) { return classes.find(k) != std::string::npos; };
        EXPECT_EQ(IsPunctuationMark(c.ch), in('A'));
        for (int32_t mode : {0, 1, 2})
            EXPECT_EQ(TakesNoCell(c.ch, mode), in('A')) << mode;
        for (int32_t mode : {3, 4})
            EXPECT_EQ(TakesNoCell(c.ch, mode), in('B')) << mode;
        EXPECT_EQ(IsHalfCell(c.ch), in('C'));
        EXPECT_EQ(MayNotStartColumn(c.ch), in('D'));
        EXPECT_EQ(MayNotEndColumn(c.ch), in('E'));
        EXPECT_EQ(IsRemovedForReadingMarks(c.ch), in('F'));
        EXPECT_EQ(IsBookTitleMark(c.ch), in('G'));
        EXPECT_EQ(VerticalForm(c.ch), c.vertical);
    }
}

TEST(CharClasses, OutsideTheTables) {
    // Characters beyond the basic plane and unknown modes (a damaged parameter file
    // behaves as NO).
    for (char32_t c : {char32_t{0x20000}, char32_t{0x10FFFF}, char32_t{0x110000}}) {
        SCOPED_TRACE(Hex(c));
        EXPECT_FALSE(IsPunctuationMark(c));
        EXPECT_FALSE(TakesNoCell(c, 0));
        EXPECT_FALSE(IsHalfCell(c));
        EXPECT_FALSE(IsBookTitleMark(c));
    }
    for (int32_t mode : {-1, 5, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(TakesNoCell(u'。', mode));
        EXPECT_EQ(ConvertForDrawing(u"甲。", mode), u"甲");
    }
}

TEST(CharClasses, VerticalTextKeepsPositions) {
    const std::u16string text = u"【BX】「甲」，𠀀…";
    const std::u16string vertical = VerticalText(text);
    EXPECT_EQ(vertical, u"︻BX︼﹁甲﹂︐𠀀︙");
    EXPECT_EQ(vertical.size(), text.size());
    EXPECT_EQ(VerticalText(u""), u"");
}

TEST(CharClasses, MarkOffset) {
    const MarkShift before{7, 9};
    struct Case {
        char16_t ch;
        int32_t mode;
        int32_t width;
        int32_t size;
        MarkShift expected;
    };
    const Case cases[] = {
        // PUTONG
        {u'、', 3, 51, 91, {25, 45}},
        {u'。', 3, 51, 91, {25, 45}},
        {u'，', 3, 50, 90, {25, 54}},
        {u'！', 3, 50, 90, {25, 9}},
        {u'？', 3, 50, 90, {25, 9}},
        {u'：', 3, 50, 90, {25, 27}},
        {u'；', 3, 50, 90, {25, 27}},
        {u'︼', 3, 50, 90, {7, 0}},
        {u'︘', 3, 50, 90, {7, 0}},
        {u'﹂', 3, 50, 90, {7, 0}},
        {u'﹄', 3, 50, 90, {7, 0}},
        {u'︺', 3, 50, 90, {7, 0}},
        {u'︶', 3, 50, 90, {7, 0}},
        {u'︻', 3, 50, 90, {7, 0}},
        {u'︗', 3, 50, 90, {7, 0}},
        {u'﹁', 3, 50, 90, {7, 0}},
        {u'﹃', 3, 50, 90, {7, 0}},
        {u'︹', 3, 50, 90, {7, 0}},
        {u'︵', 3, 50, 90, {7, 0}},
        // ZHINENG
        {u'、', 4, 50, 90, {25, 45}},
        {u'。', 4, 50, 90, {25, 45}},
        {u'，', 4, 50, 90, {25, 54}},
        {u'！', 4, 50, 90, {12, 9}},
        {u'？', 4, 50, 90, {12, 9}},
        {u'：', 4, 50, 90, {12, 18}},
        {u'；', 4, 50, 90, {12, 18}},
        {u'︼', 4, 50, 90, {7, 18}},
        {u'︶', 4, 50, 90, {7, 18}},
        {u'︻', 4, 50, 90, {7, 27}},
        {u'︵', 4, 50, 90, {7, 27}},
        // A width of 0 stands for the size.
        {u'！', 4, 0, 90, {22, 9}},
        {u'、', 3, 0, 90, {45, 45}},
        // Marks that are not keys: other characters, the vertical stops, the horizontal
        // brackets.
        {u'甲', 3, 50, 90, {7, 9}},
        {u'︑', 3, 50, 90, {7, 9}},
        {u'︒', 4, 50, 90, {7, 9}},
        {u'」', 4, 50, 90, {7, 9}},
        // The other modes never shift.
        {u'、', 0, 50, 90, {7, 9}},
        {u'，', 1, 50, 90, {7, 9}},
        {u'︼', 2, 50, 90, {7, 9}},
        {u'，', 9, 50, 90, {7, 9}},
        // Hostile sizes stay defined.
        {u'，', 3, INT32_MIN, INT32_MAX, {INT32_MIN / 2, static_cast<int32_t>(INT32_MAX * 0.6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.ch) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(MarkOffset(c.ch, c.mode, c.width, c.size, before), c.expected);
    }
}

TEST(CharClasses, ConvertForDrawing) {
    struct Case {
        int32_t mode;
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        // NO: every mark goes, and a circle-dot opening right after a dropped mark with it.
        {0, u"甲，乙。「丙」《丁》", u"甲乙丙丁"},
        {0, u"︐︑︒︓︔︕︖︱︙—…·", u""},
        {0, u"甲。<QD1>乙<-QD>", u"甲乙<-QD>"},
        {0, u"甲。<QD1>，<QD2>乙", u"甲乙"},
        {0, u"甲<QD1>乙<-QD>", u"甲<QD1>乙<-QD>"},
        {0, u"甲。<ZT1><QD1>乙", u"甲<ZT1><QD1>乙"},
        {0, u"甲。乙<QD1>丙", u"甲乙<QD1>丙"},
        {0, u"甲。<QD1", u"甲<QD1"},
        {0, u"𠀀，𠀁", u"𠀀𠀁"},
        {0, u"<ZT，>甲，<T=1,0,30>", u"<ZT，>甲<T=1,0,30>"},
        {0, u"甲<，乙", u"甲<乙"},
        // JUDOU: brackets and quotes go, pauses become 、 and stops 。.
        {1, u"甲，乙：丙；丁？戊！己。庚、", u"甲、乙、丙。丁。戊。己。庚、"},
        {1, u"︐︑︓︒︔︕︖", u"、、、。。。。"},
        {1, u"「甲」（乙）《丙》〈丁〉—…·－［戊］｛己｝『庚』‘辛’“壬”【癸】〝子〞︙︱",
         u"甲乙丙丁戊己庚辛壬癸子"},
        {1, u"︵甲︶︷乙︸︹丙︺︻丁︼︽戊︾︿己﹀﹁庚﹂﹃辛﹄", u"甲乙丙丁戊己庚辛"},
        {1, u"<QD1><QD1>甲<-QD>", u"<QD1>甲<-QD>"},
        {1, u"<QD1>「<QD2>甲", u"<QD1>甲"},
        {1, u"<QD1>甲<QD1>乙", u"<QD1>甲<QD1>乙"},
        {1, u"<QD1><ZT1><QD1>甲", u"<QD1><ZT1><QD1>甲"},
        {1, u"<QD1>，<QD1>甲", u"<QD1>、<QD1>甲"},
        {1, u"𠀀，", u"𠀀、"},
        // JUDIAN: every pause and stop becomes 。.
        {2, u"甲，乙、丙：丁；戊？己！庚。", u"甲。乙。丙。丁。戊。己。庚。"},
        {2, u"︐︑︒︓︔︕︖「」", u"。。。。。。。"},
        {2, u"<QD1>《<QD1>甲》", u"<QD1>甲"},
        // PUTONG and ZHINENG leave everything.
        {3, u"「甲」，<QD1><QD1>乙。", u"「甲」，<QD1><QD1>乙。"},
        {4, u"「甲」，<QD1><QD1>乙。", u"「甲」，<QD1><QD1>乙。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(Utf16ToUtf8(ConvertForDrawing(c.text, c.mode)), Utf16ToUtf8(c.expected));
    }
}

}  // namespace
}  // namespace moshu
