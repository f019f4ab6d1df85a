// The text pane's font dialog without its widget: sizes, scripts of a face, system colours,
// the sample's font and OK's comparison.
#include "dialogs/text_font_dialog.h"
#include "cancelling_param_dialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace moshu {
namespace {

// Replays queued colour answers in order; an empty queue or a queued nullopt acts as Cancel. Tell
// drops every message.
class FakeDialogs : public test::CancellingParamDialogs {
  public:
    std::deque<std::optional<uint32_t>> colours;
    std::optional<uint32_t> ChooseColour(uint32_t) override {
        if (colours.empty()) return std::nullopt;
        auto next = colours.front();
        colours.pop_front();
        return next;
    }
    void Tell(const std::u16string&) override {}
};

// Faces and the character sets the platform reports for them; repeats and codes outside the
// table are as a platform may report them.
FaceCharsets ScriptsOf() {
    // Looks a face up by name; an unknown face reports no character sets.
    return [](std::u16string_view face) -> std::vector<int32_t> {
        static const std::map<std::u16string, std::vector<int32_t>> kFaces{
            {u"AR PL UMing TW", {136, 134, 0, 136, 999}},
            {u"Noto Serif CJK SC", {134, 0, 204}},
            {u"DejaVu Sans", {0, 204, 161}},
        };
        const auto it = kFaces.find(std::u16string(face));
        return it == kFaces.end() ? std::vector<int32_t>{} : it->second;
    };
}

// The faces offered as installed. System is not among them, and the fixed-face test relies on
// that.
std::vector<std::u16string> Faces() {
    return {u"AR PL UMing TW", u"DejaVu Sans", u"Noto Serif CJK SC"};
}

// The starting font. Its charset, 134, is the first set its face reports, so opening it and
// pressing OK changes nothing.
TRichEditFont SongFont() {
    TRichEditFont font;
    font.FACE_NAME = u"Noto Serif CJK SC";
    font.charset = 134;
    font.SIZE = 12;
    return font;
}

TEST(CDlgFont, TypedSizeIsTakenOnlyAsAWholeNumberFrom8To72) {
    FakeDialogs dialogs;
    CDlgFont dialog(SongFont(), Faces(), ScriptsOf(), dialogs);
    EXPECT_EQ(dialog.sizeText(), u"12");
    // Each entry is applied to the same dialog, so a refused text keeps the previous size. 100
    // keeps 12, 7 keeps 36, and after 72 the entries from 10.5 to -12 all keep 72.
    const std::pair<std::u16string_view, int32_t> cases[] = {
        {u"100", 12}, {u"36", 36},  {u"7", 36},  {u"8", 8},    {u"72", 72}, {u"10.5", 72},
        {u"", 72},    {u"abc", 72}, {u"73", 72}, {u"-12", 72}, {u"9", 9}};
    for (const auto& [text, size] : cases) {
        dialog.SetSizeText(text);
        EXPECT_EQ(dialog.size(), size) << std::string(text.begin(), text.end());
    }
}

TEST(CDlgFont, ScriptsOfTheFaceAreListedOnceAndTheFirstTaken) {
    FakeDialogs dialogs;
    CDlgFont dialog(SongFont(), Faces(), ScriptsOf(), dialogs);
    EXPECT_EQ(dialog.charset(), 134);
    // The repeated 136 and the unknown 999 are dropped from the list. The first remaining set,
    // 136, is taken at index 0.
    dialog.SetFace(u"AR PL UMing TW");
    std::vector<std::u16string_view> names;
    for (const auto& script : dialog.scripts())
        names.push_back(script.name);
    EXPECT_EQ(names, (std::vector<std::u16string_view>{u"Chinese Big5", u"GB2312", u"ANSI"}));
    EXPECT_EQ(dialog.charset(), 136);
    EXPECT_EQ(dialog.scriptIndex(), 0);
    // Index 2 is ANSI, whose character set is 0.
    dialog.ChooseScript(2);
    EXPECT_EQ(dialog.charset(), 0);
    dialog.ChooseScript(7);  // no such script: nothing changes
    EXPECT_EQ(dialog.charset(), 0);
    dialog.SetFace(u"Not Installed");  // not offered: nothing changes
    EXPECT_EQ(dialog.face(), u"AR PL UMing TW");
}

TEST(CDlgFont, OkChangesTheCharsetWhenTheFacesFirstScriptDiffers) {
    FakeDialogs dialogs;
    TRichEditFont font = SongFont();
    // A charset the face does not report first is replaced by 134 on Accept, and Accept counts
    // this as a change.
    font.charset = 1;
    CDlgFont dialog(font, Faces(), ScriptsOf(), dialogs);
    EXPECT_TRUE(dialog.Accept(font));
    EXPECT_EQ(font.charset, 134);
    // Opened again on the result, nothing differs.
    CDlgFont again(font, Faces(), ScriptsOf(), dialogs);
    EXPECT_FALSE(again.Accept(font));
}

TEST(CDlgFont, OkReportsEachChangedValue) {
    struct Case {
        const char* name;
        void (*edit)(CDlgFont&, FakeDialogs&);
    };
    // Each case changes exactly one value, and Accept must report the change and alter the result.
    const Case cases[] = {
        {"size", [](CDlgFont& d, FakeDialogs&) { d.SetSizeText(u"36"); }},
        {"face", [](CDlgFont& d, FakeDialogs&) { d.SetFace(u"DejaVu Sans"); }},
        {"style", [](CDlgFont& d, FakeDialogs&) { d.SetStyle(3); }},
        {"text colour",
         [](CDlgFont& d, FakeDialogs& f) {
             f.colours = {0x0000FF};
             d.ChooseColour(CDlgFont::kTextChoose);
         }},
        {"background flag",
         [](CDlgFont& d, FakeDialogs&) { d.SetSystem(CDlgFont::kBackSystem, false); }},
        {"page colour",
         [](CDlgFont& d, FakeDialogs& f) {
             f.colours = {0x00FF00};
             d.ChooseColour(CDlgFont::kPageChoose);
         }},
        {"page flag", [](CDlgFont& d, FakeDialogs&) { d.SetSystem(CDlgFont::kPageSystem, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogs dialogs;
        TRichEditFont font = SongFont();
        CDlgFont dialog(font, Faces(), ScriptsOf(), dialogs);
        c.edit(dialog, dialogs);
        TRichEditFont result = font;
        EXPECT_TRUE(dialog.Accept(result));
        EXPECT_NE(result, font);
    }
    FakeDialogs dialogs;
    TRichEditFont font = SongFont();
    CDlgFont dialog(font, Faces(), ScriptsOf(), dialogs);
    // The cancelled chooser keeps the colour, and 100 is outside 8 to 72. Nothing differs, so the
    // font is left as it was opened.
    dialogs.colours = {std::nullopt};
    dialog.ChooseColour(CDlgFont::kTextChoose);  // cancelled
    dialog.SetSizeText(u"100");                  // ignored
    EXPECT_FALSE(dialog.Accept(font));
    EXPECT_EQ(font, SongFont());
}

TEST(CDlgFont, AFixedFaceStaysAndAFaceNotInstalledIsOffered) {
    FakeDialogs dialogs;
    TRichEditFont font = SongFont();
    font.FACE_NAME = u"System";
    // With faceMayChange false, the face list is disabled and the current face, though not
    // installed, is appended to it.
    CDlgFont fixed(font, Faces(), ScriptsOf(), dialogs, /*faceMayChange=*/false);
    EXPECT_FALSE(fixed.faceEnabled());
    EXPECT_EQ(fixed.faces(), (std::vector<std::u16string>{u"AR PL UMing TW", u"DejaVu Sans",
                                                          u"Noto Serif CJK SC", u"System"}));
    fixed.SetFace(u"DejaVu Sans");
    EXPECT_EQ(fixed.face(), u"System");
    EXPECT_TRUE(fixed.scripts().empty());
    // System reports no scripts, so the list is empty and charset stays at 134; Accept then finds
    // no change.
    EXPECT_EQ(fixed.charset(), 134);  // a face without scripts keeps the character set
    EXPECT_FALSE(fixed.Accept(font));
}

TEST(CDlgFont, SystemColoursHideTheirChooserAndPaintWhite) {
    FakeDialogs dialogs;
    TRichEditFont font = SongFont();
    font.SYS_BKCOLOR = true;
    font.BACK_COLOR = 0x112233;
    font.SYS_BKCOLOR_CURR_PAGE = false;
    CDlgFont dialog(font, Faces(), ScriptsOf(), dialogs);
    // While the system background flag is set, the shown background is 0xFFFFFF instead of
    // BACK_COLOR and its chooser is hidden.
    EXPECT_EQ(dialog.backColour(), 0xFFFFFFu);
    EXPECT_FALSE(dialog.Visible(CDlgFont::kBackChoose));
    EXPECT_TRUE(dialog.Visible(CDlgFont::kPageChoose));
    dialog.SetSystem(CDlgFont::kBackSystem, false);
    EXPECT_TRUE(dialog.Visible(CDlgFont::kBackChoose));
    dialog.SetSystem(CDlgFont::kPageSystem, true);
    EXPECT_FALSE(dialog.Visible(CDlgFont::kPageChoose));
    // Setting the page's system flag hides its chooser and shows 0x808080.
    EXPECT_EQ(dialog.pageColour(), 0x808080u);
    dialogs.colours = {0x445566};
    dialog.ChooseColour(CDlgFont::kPageChoose);  // hidden: not opened
    // The queued answer is still there, so the hidden chooser was never asked.
    EXPECT_EQ(dialogs.colours.size(), 1u);
}

TEST(CDlgFont, SampleFontFollowsSizeStyleAndColours) {
    FakeDialogs dialogs;
    TRichEditFont font = SongFont();
    font.SIZE = 10;
    // TYPE 3 gives weight 700 with italic. Style 1 later gives weight 400 with italic still on.
    font.TYPE = 3;
    font.TEXT_COLOR = 0x0000FF;
    font.SYS_BKCOLOR = false;
    font.BACK_COLOR = 0xEEEEEE;
    CDlgFont dialog(font, Faces(), ScriptsOf(), dialogs);
    SampleFont sample = dialog.Sample(96);
    EXPECT_EQ(sample.face, u"Noto Serif CJK SC");
    // At 96 dots per inch the height is the negated pixel size. 10 × 96 / 72 = 13.33, which is
    // truncated to 13, while 9 points gives exactly 12.
    EXPECT_EQ(sample.height, -13);  // 10 × 96 / 72 = 13.33
    EXPECT_EQ(sample.weight, 700);
    EXPECT_TRUE(sample.italic);
    EXPECT_EQ(sample.textColour, 0x0000FFu);
    EXPECT_EQ(sample.backColour, 0xEEEEEEu);
    dialog.SetStyle(1);
    dialog.SetSizeText(u"9");
    sample = dialog.Sample(96);
    EXPECT_EQ(sample.height, -12);
    EXPECT_EQ(sample.weight, 400);
    EXPECT_TRUE(sample.italic);
    font.SIZE = 2000000000;  // from a hostile settings file
    // Even this size must give a negative height, so the conversion to pixels must not overflow
    // into a positive value.
    EXPECT_LT(CDlgFont(font, Faces(), ScriptsOf(), dialogs).Sample(96).height, 0);
}

}  // namespace
}  // namespace moshu
