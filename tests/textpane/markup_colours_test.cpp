#include "textpane/markup_colours.h"

#include <gtest/gtest.h>

#include <string>

namespace moshu {
namespace {

// The line with tags in [ ] and note text in { }.
std::u16string Marked(std::u16string_view line) {
    std::u16string out;
    int32_t at = 0;
    for (const MarkupSpan& s : ScanMarkupLine(line)) {
        out += line.substr(at, s.start - at);
        const bool tag = s.kind == MarkupSpanKind::Tag;
        out += tag ? u'[' : u'{';
        out += line.substr(s.start, s.length);
        out += tag ? u']' : u'}';
        at = s.start + s.length;
    }
    out += line.substr(at);
    return out;
}

TEST(MarkupColours, TagsAndTheTextOfNotes) {
    const struct {
        std::u16string_view line, marked;
    } cases[] = {
        {u"子曰學而", u"子曰學而"},
        {u"子曰【ZW】注也【-ZW】學", u"子曰[【ZW】]{注也}[【-ZW】]學"},
        {u"【BT1-卷一】學而", u"[【BT1-卷一】]學而"},
        {u"甲【MP2】眉批【-MP】乙", u"甲[【MP2】]{眉批}[【-MP】]乙"},
        {u"甲【CP】側【|】批【-CP】", u"甲[【CP】]{側}[【|】]{批}[【-CP】]"},
        // A note never closed colours to the end of its line only.
        {u"甲【ZW】注", u"甲[【ZW】]{注}"},
        // Not tags: an unknown name, a bracket never closed, a 【 inside a run.
        {u"【書名】甲", u"【書名】甲"},
        {u"甲【ZW", u"甲【ZW"},
        {u"【甲【3SJ】乙", u"【甲[【3SJ】]乙"},
        {u"【SJ】乙", u"【SJ】乙"},  // the indent is a tag once its number is typed
        {u"【2SJ】【-ZW】甲", u"[【2SJ】][【-ZW】]甲"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Marked(c.line), c.marked) << std::string(c.line.begin(), c.line.end()).size();
}

TEST(MarkupColours, ALongLineIsScannedInOnePass) {
    std::u16string line;
    for (int i = 0; i < 200000; ++i)
        line += u"【";  // every bracket opens a run that is never closed
    EXPECT_TRUE(ScanMarkupLine(line).empty());
    line += u"】";
    ASSERT_EQ(ScanMarkupLine(line).size(), 0u);  // "" between the last two is no tag
}

}  // namespace
}  // namespace moshu
