// The 版式參數 and 封面參數 windows without widgets: the control rules by book type and
// punctuation mode, the number fields, the box-button captions, the sub-dialogs and what they
// pass and take back, 默認值, the apply cycle (exactly the members the controls edit, nothing
// when nothing changed) and which window the current page shows.
#include "dialogs/layout_window.h"
#include "cancelling_param_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "dialogs/dialog_numbers.h"
#include "files/paths.h"
#include "files/utf.h"
#include "params/record_descriptions.h"
#include "test_support.h"

namespace moshu {
namespace {

using W = LayoutWindow;

// The window edits the host's params in place through EditableParams. ParamsApplied counts applies
// and can run onApplied to act like a host that rebinds at once.
class FakeHost : public ParamsHost {
  public:
    LayoutParams& EditableParams() override { return params; }
    void ParamsApplied() override {
        ++applied;
        if (onApplied) onApplied();
    }
    PictureFolders PictureFolderSet() const override { return folders; }
    bool DoublePage() const override { return false; }

    LayoutParams params;
    int applied = 0;
    std::function<void()> onApplied;
    PictureFolders folders;
};

// Each sub-dialog answers Cancel (false) when no function is set, and it records the arguments it
// was given for later checks. colour_ left empty makes ChooseColour answer Cancel.
class FakeDialogs : public test::CancellingParamDialogs {
  public:
    bool EditLayoutFont(TFontPara& font, FontSwitches switches) override {
        lastSwitches = switches;
        return font_ && font_(font);
    }
    bool EditTextBox(TBoxPara& box, bool headBox) override {
        lastHeadBox = headBox;
        return textBox && textBox(box);
    }
    bool EditBanXin(TBanXinPara& strip) override { return banXin && banXin(strip); }
    bool EditPunctuation(PunctuationChoice& values, uint32_t textColour) override {
        lastTextColour = textColour;
        return punctuation && punctuation(values);
    }
    bool ChoosePicture(PictureChoice& choice) override {
        lastChoice = choice;
        return picture && picture(choice);
    }
    std::optional<uint32_t> ChooseColour(uint32_t colour) override {
        lastColour = colour;
        return colour_;
    }

    std::function<bool(TFontPara&)> font_;
    std::function<bool(TBoxPara&)> textBox;
    std::function<bool(TBanXinPara&)> banXin;
    std::function<bool(PunctuationChoice&)> punctuation;
    std::function<bool(PictureChoice&)> picture;
    std::optional<uint32_t> colour_;
    FontSwitches lastSwitches;
    bool lastHeadBox = false;
    uint32_t lastTextColour = 0;
    uint32_t lastColour = 0;
    PictureChoice lastChoice;
};

// The members of a style that differ between two versions of it, by their described names.
std::set<std::string> ChangedMembers(const TStyle& before, const TStyle& after) {
    std::set<std::string> changed;
    // Each described member holds a variant of member pointers, and std::visit compares that
    // member in both styles with ==. A nested struct therefore counts as one changed name, such as
    // "punctuation" or "textBox".
    for (const auto& member : Members<TStyle>())
        std::visit(
            [&](auto pointer) {
                if (!(before.*pointer == after.*pointer)) changed.insert(std::string(member.json));
            },
            member.member);
    return changed;
}

class LayoutWindowTest : public ::testing::Test {
  protected:
    // The data folder lives in a scratch directory and starts empty, so the ground and border
    // picture lists start empty.
    LayoutWindowTest() {
        host_.folders.dataFolder = Utf8ToUtf16(dir_.File("data"));
        std::filesystem::create_directories(dir_.File("data"));
    }
    // Two pictures of each kind the window lists.
    void AddPictures() {
        for (const char* folder : {"grounds", "borders"}) {
            std::filesystem::create_directories(dir_.File(std::string("data/") + folder));
            // Every listed picture is a copy of the same golden file under a different name.
            for (const char* name : {"a.png", "b.png"})
                std::filesystem::copy_file(
                    std::string(MOSHU_SOURCE_DIR) + "/tests/golden/pic-wide.png",
                    dir_.File(std::string("data/") + folder + "/" + name));
        }
    }
    // After the book-type defaults, a second style "B" is added with OUT_LINE_WIDTH_H 900. Tests
    // use it to check that editing style 0 leaves B alone, and to recognise B after rebinding.
    void Reset(int32_t bookType) {
        ResetParams(host_.params, bookType);
        TStyle other = host_.params.styles[0];
        other.NAME = u"B";
        other.OUT_LINE_WIDTH_H = 900;
        host_.params.styles.push_back(other);
    }
    TStyle& Style() { return host_.params.styles[0]; }

    test::ScratchDir dir_;
    FakeHost host_;
    FakeDialogs dialogs_;
};

TEST_F(LayoutWindowTest, ControlRulesByBookTypeAndPunctuation) {
    struct Row {
        int32_t bookType;
        int32_t punctuation;
        bool verticalEnabled;  // 外框竪綫, 框豎綫間留白
        bool banXin, pageGap, settings;
    };
    // Only book type 1 disables the vertical fields; it shows 頁間空白 and hides 版心. The punctuation
    // 設置 button is shown only for BIAODIAN_JUDOU and BIAODIAN_JUDIAN among the modes listed.
    const Row rows[] = {
        {0, BIAODIAN_NO, true, true, false, false},
        {0, BIAODIAN_JUDOU, true, true, false, true},
        {1, BIAODIAN_JUDIAN, false, false, true, true},
        {1, BIAODIAN_PUTONG, false, false, true, false},
        {2, BIAODIAN_ZHINENG, true, false, false, false},
        {2, BIAODIAN_JUDOU, true, false, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.bookType << "/" << r.punctuation);
        Reset(r.bookType);
        Style().punctuation.BIAODIAN_TYPE = r.punctuation;
        W window(host_, dialogs_);
        window.Bind(u"para0");
        for (int32_t id : {W::kOutLineV, W::kSpaceLeftRight})
            EXPECT_EQ(window.State(id), (ControlState{r.verticalEnabled, true}));
        EXPECT_EQ(window.State(W::kBanXinButton).shown, r.banXin);
        EXPECT_EQ(window.State(W::kPageGapField).shown, r.pageGap);
        EXPECT_EQ(window.State(W::kPageGapLabel).shown, r.pageGap);
        EXPECT_EQ(window.State(W::kPunctuationButton).shown, r.settings);
        // No pictures: 底色 only.
        EXPECT_FALSE(window.State(W::kGroundPictureRadio).enabled);
        EXPECT_TRUE(window.State(W::kBackColourSwatch).shown);
        EXPECT_FALSE(window.State(W::kGroundPreview).shown);
        EXPECT_FALSE(window.State(W::kBorderButton).shown);
        // An accordion book shows its vertical lengths as 0 and keeps them.
        const std::u16string vertical = ShowHundredths(Style().OUT_LINE_WIDTH_V);
        EXPECT_EQ(window.FieldText(W::kOutLineV), r.verticalEnabled ? vertical : u"0");
        // A disabled field still reports no error. Whether 900 was stored is checked on the next
        // line.
        EXPECT_EQ(window.TakeField(W::kOutLineV, u"9"), u"");
        EXPECT_EQ(Style().OUT_LINE_WIDTH_V == 900, r.verticalEnabled);
    }
}

TEST_F(LayoutWindowTest, NumberFieldsStoreHundredthsAndRefuseWhatTheModelCannotHold) {
    Reset(0);
    W window(host_, dialogs_);
    window.Bind(u"para0");
    ASSERT_EQ(host_.applied, 0);  // binding a style changes nothing
    struct Case {
        const char16_t* text;
        int32_t stored;  // -1: refused
    };
    // A stored value of -1 marks refusal. Zero and values up to 10000 are accepted, while
    // negatives, text, empty input and 10000.01 are refused. Each case restores 123 and rebinds,
    // so each starts from the same value.
    const Case cases[] = {{u"5.004", 500}, {u"5.006", 501}, {u" 7 ", 700},     {u"0", 0},
                          {u"-1", -1},     {u"abc", -1},    {u"10000.01", -1}, {u"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        Style().OUT_LINE_WIDTH_H = 123;
        window.Bind(u"para0");
        const int before = host_.applied;
        const std::u16string error = window.TakeField(W::kOutLineH, c.text);
        if (c.stored < 0) {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(Style().OUT_LINE_WIDTH_H, 123);
            EXPECT_EQ(host_.applied, before);
        } else {
            EXPECT_EQ(error, u"");
            EXPECT_EQ(Style().OUT_LINE_WIDTH_H, c.stored);
            EXPECT_EQ(host_.applied, before + 1);
            EXPECT_EQ(window.FieldText(W::kOutLineH), ShowHundredths(c.stored));
        }
    }
    // The same value again is no change.
    const int before = host_.applied;
    // Feeding back the field's own shown text stores an equal value, and an equal value is not
    // applied.
    window.TakeField(W::kOutLineH, window.FieldText(W::kOutLineH));
    EXPECT_EQ(host_.applied, before);
    // 頁間空白 is the strip's width.
    Reset(1);
    window.Bind(u"para0");
    EXPECT_EQ(window.TakeField(W::kPageGapField, u"12.5"), u"");
    EXPECT_EQ(Style().banXin.MID_WIDTH, 1250);
}

TEST_F(LayoutWindowTest, BoxButtonCaptionsSummariseTheBoxes) {
    Reset(0);
    W window(host_, dialogs_);
    window.Bind(u"para0");
    // The captions are built from the book-type-0 defaults that ResetParams gives the text and
    // head boxes.
    EXPECT_EQ(window.TextBoxCaption(), u"正文框：500*649，10行，每行：大21字宋体，小21字宋体");
    EXPECT_EQ(window.HeadBoxCaption(), u"頁眉框：500*0，20行，每行：大6字宋体，小6字宋体");
    EXPECT_EQ(window.Title(), u"版式參數--para0");
}

TEST_F(LayoutWindowTest, NoPunctuationResetsTheMarksMoves) {
    Reset(0);
    Style().punctuation.BIAODIAN_TYPE = BIAODIAN_JUDOU;
    Style().punctuation.X_MOVE = 300;
    Style().punctuation.Y_MOVE = -200;
    Style().punctuation.USE_TEXT_COLOR = false;
    Style().punctuation.BIAO_DIAN_COLOR = 0xff;
    W window(host_, dialogs_);
    window.Bind(u"para0");
    EXPECT_EQ(host_.applied, 0);
    // Choosing no punctuation also resets both moves and the colour choice, all in one apply.
    window.SetPunctuationType(BIAODIAN_NO);
    const TBiaoDianPara& marks = Style().punctuation;
    EXPECT_EQ(marks.BIAODIAN_TYPE, BIAODIAN_NO);
    EXPECT_EQ(marks.X_MOVE, 0);
    EXPECT_EQ(marks.Y_MOVE, 0);
    EXPECT_TRUE(marks.USE_TEXT_COLOR);
    EXPECT_EQ(marks.BIAO_DIAN_COLOR, kBlack);
    EXPECT_EQ(host_.applied, 1);
}

TEST_F(LayoutWindowTest, EachControlChangesExactlyItsMembers) {
    struct Row {
        const char* what;
        std::function<void(W&, FakeDialogs&)> edit;
        std::set<std::string> changed;
    };
    // A length edit also changes the derived page height or width. A text box edit changes the
    // head box as well, because the head box takes the text box's width. A cancelled dialog
    // changes nothing and applies nothing, even though its callback altered LINES.
    const Row rows[] = {
        {"外框橫綫",
         [](W& w, FakeDialogs&) { w.TakeField(W::kOutLineH, u"3"); },
         {"OUT_LINE_WIDTH_H", "pageHeight"}},
        {"框豎綫間留白",
         [](W& w, FakeDialogs&) { w.TakeField(W::kSpaceLeftRight, u"8"); },
         {"SPACE_LEFT_RIGHT", "pageWidth"}},
        {"框色",
         [](W& w, FakeDialogs& d) {
             d.colour_ = 0x123456;
             w.ChooseBorderColour();
         },
         {"BORDER_COLOR"}},
        {"底色",
         [](W& w, FakeDialogs& d) {
             d.colour_ = 0xeeeeee;
             w.ChooseGround();
         },
         {"BACK_COLOR"}},
        {"標點",
         [](W& w, FakeDialogs&) { w.SetPunctuationType(BIAODIAN_PUTONG); },
         {"punctuation"}},
        {"正文框",
         [](W& w, FakeDialogs& d) {
             d.textBox = [](TBoxPara& box) {
                 box.BOX_WIDTH = 40000;
                 box.TEXT_FONT.NAME = u"楷体";
                 return true;
             };
             w.EditTextBox();
         },
         {"textBox", "headBox", "pageWidth"}},
        {"頁眉框",
         [](W& w, FakeDialogs& d) {
             d.textBox = [](TBoxPara& box) {
                 box.BOX_HEIGHT = 5000;
                 return true;
             };
             w.EditHeadBox();
         },
         {"headBox", "pageHeight"}},
        {"版心",
         [](W& w, FakeDialogs& d) {
             d.banXin = [](TBanXinPara& strip) {
                 strip.UP_FISH_TYPE = 2;
                 return true;
             };
             w.EditBanXin();
         },
         {"banXin"}},
        {"框線圖片", [](W& w, FakeDialogs&) { w.SetBorderPicture(true); }, {"BORDER_PICTURE"}},
        {"a cancelled dialog",
         [](W& w, FakeDialogs& d) {
             d.textBox = [](TBoxPara& box) {
                 box.LINES = 3;
                 return false;
             };
             w.EditTextBox();
         },
         {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset(0);
        // The dialogs are replaced for every row so that a callback or colour from an earlier row
        // cannot answer this one.
        dialogs_ = FakeDialogs();
        W window(host_, dialogs_);
        window.Bind(u"para0");
        // The copy is taken after binding, since binding writes nothing.
        LayoutParams before = host_.params;
        r.edit(window, dialogs_);
        // Every apply derives the marks' move ratios from the text font anew.
        before.styles[0].punctuation.xMoveRatio = Style().punctuation.xMoveRatio;
        before.styles[0].punctuation.yMoveRatio = Style().punctuation.yMoveRatio;
        EXPECT_EQ(ChangedMembers(before.styles[0], Style()), r.changed);
        EXPECT_EQ(host_.applied, r.changed.empty() ? 0 : 1);
        // Nothing else of the set moves.
        EXPECT_TRUE(SameStyle(before.styles[1], host_.params.styles[1]));
        // Cover styles are compared only by count.
        EXPECT_EQ(before.coverStyles.size(), host_.params.coverStyles.size());
        host_.applied = 0;
    }
}

TEST_F(LayoutWindowTest, TheSubDialogsGetAndGiveBackTheirValues) {
    Reset(0);
    Style().punctuation.BIAODIAN_TYPE = BIAODIAN_JUDOU;
    Style().textBox.TEXT_FONT.COLOR = 0x0000ff;
    W window(host_, dialogs_);
    window.Bind(u"para0");

    // 正文框: the head box takes the text box's width; the box comes back normalised.
    dialogs_.textBox = [](TBoxPara& box) {
        box.BOX_WIDTH = 40000;
        box.LINES = 7;
        return true;
    };
    window.EditTextBox();
    EXPECT_FALSE(dialogs_.lastHeadBox);
    // Worked for width 40000 and 7 lines: (40000+100)/7 is 5728 in integer division. The column
    // width is therefore 5628 and the box width 7*5728-100 = 39996. The head box's width rounds
    // 39996 down to a multiple of 20, giving 39980.
    EXPECT_EQ(Style().textBox.BOX_WIDTH, 7 * ((40000 + 100) / 7) - 100);
    EXPECT_EQ(Style().headBox.BOX_WIDTH, Style().textBox.BOX_WIDTH / 20 * 20);
    EXPECT_EQ(Style().textBox.columnWidth, (40000 + 100) / 7 - 100);
    window.EditHeadBox();
    EXPECT_TRUE(dialogs_.lastHeadBox);

    // 設置: the five values and the text colour go out, the five come back; the ratios follow
    // the text font.
    dialogs_.punctuation = [](PunctuationChoice& v) {
        EXPECT_TRUE(v.useTextColour);
        v.useTextColour = false;
        v.colour = 0x00ff00;
        v.bold = true;
        v.xMove = 150;
        v.yMove = -300;
        return true;
    };
    window.EditPunctuation();
    EXPECT_EQ(dialogs_.lastTextColour, 0x0000ffu);
    const TBiaoDianPara& marks = Style().punctuation;
    EXPECT_FALSE(marks.USE_TEXT_COLOR);
    EXPECT_EQ(marks.BIAO_DIAN_COLOR, 0x00ff00u);
    EXPECT_TRUE(marks.bold);
    EXPECT_EQ(marks.X_MOVE, 150);
    const int32_t size = Style().textBox.TEXT_FONT.SIZE;  // WIDTH 0: both divide by SIZE
    // The font's WIDTH is 0, so both ratios divide the moves by SIZE: 150 and -300 over the same
    // size.
    EXPECT_DOUBLE_EQ(marks.xMoveRatio, 150.0 / size);
    EXPECT_DOUBLE_EQ(marks.yMoveRatio, -300.0 / size);

    // The colour chooser starts from the current colour; Cancel changes nothing.
    const int before = host_.applied;
    dialogs_.colour_.reset();
    window.ChooseBorderColour();
    // The chooser is given the current border colour, which defaults to kBlack. With no colour set
    // the fake answers Cancel, so nothing is applied.
    EXPECT_EQ(dialogs_.lastColour, kBlack);
    EXPECT_EQ(host_.applied, before);
}

TEST_F(LayoutWindowTest, GroundAndBorderPictures) {
    Reset(0);
    // Without pictures: 框線圖片 says so and stays ticked; 選擇 says so too.
    {
        W window(host_, dialogs_);
        window.Bind(u"para0");
        window.SetGroundPicture(true);
        // With no ground pictures listed, choosing 底紋 does not take effect.
        EXPECT_FALSE(window.groundPictureChosen());
        window.SetBorderPicture(true);
        // The border picture has no picture to use, so the user is told and BORDER_PICTURE stays
        // set with its button shown.
        EXPECT_EQ(dialogs_.told, std::vector<std::u16string>{u"沒有框線圖片！"});
        EXPECT_TRUE(Style().BORDER_PICTURE);
        EXPECT_TRUE(window.State(W::kBorderButton).shown);
    }
    AddPictures();
    Reset(0);
    W window(host_, dialogs_);
    window.Bind(u"para0");
    EXPECT_TRUE(window.State(W::kGroundPictureRadio).enabled);
    EXPECT_EQ(window.groundPictures().size(), 2u);

    // 底紋 takes the listed picture the index points at (the first: the style names none).
    window.SetGroundPicture(true);
    EXPECT_TRUE(Style().GROUND_IMAGE);
    EXPECT_EQ(Style().ground.fileName, FileNameOf(window.groundPictures()[0]));
    EXPECT_EQ(Style().ground.kind, PICTURE_KIND_GROUND);
    EXPECT_TRUE(window.State(W::kGroundPreview).shown);
    EXPECT_FALSE(window.State(W::kBackColourSwatch).shown);

    // The picture dialog returns index 1 and GROUND_MIRROR. The file name of that listed picture
    // and the option are written to the style.
    dialogs_.picture = [](PictureChoice& c) {
        c.index = 1;
        c.option = GROUND_MIRROR;
        return true;
    };
    window.ChooseGround();
    EXPECT_EQ(dialogs_.lastChoice.kind, PICTURE_KIND_GROUND);
    EXPECT_EQ(dialogs_.lastChoice.pictures.size(), 2u);
    EXPECT_EQ(Style().ground.fileName, FileNameOf(window.groundPictures()[1]));
    EXPECT_EQ(Style().GROUND_TYPE, GROUND_MIRROR);
    // Bound again, the window finds the style's picture in the list.
    window.Bind(u"para0");
    // Binding again looks the style's file name up in the list and finds it at index 1.
    EXPECT_EQ(window.groundIndex(), 1);

    // 框線圖片 選擇 in stamp mode: drawType 3; 覆蓋方式: 2.
    window.SetBorderPicture(true);
    for (int32_t stamp : {1, 0}) {
        // Option 1 (stamp) gives drawType 3 and option 0 (覆蓋) gives drawType 2, with the second
        // listed border picture in both cases.
        dialogs_.picture = [stamp](PictureChoice& c) {
            c.index = 1;
            c.option = stamp;
            return true;
        };
        window.ChooseBorder();
        EXPECT_EQ(dialogs_.lastChoice.kind, PICTURE_KIND_BORDER);
        EXPECT_EQ(Style().border.drawType, stamp ? 3 : 2);
        EXPECT_EQ(Style().border.fileName, FileNameOf(window.borderPictures()[1]));
        EXPECT_EQ(Style().border.kind, PICTURE_KIND_BORDER);
    }
    // 底色 again.
    window.SetGroundPicture(false);
    EXPECT_FALSE(Style().GROUND_IMAGE);
}

// Showing a style never changes it (the set would be marked modified by paging through the
// book); the next change writes what the control rules adjusted, and keeps a ground picture
// the folder does not list.
TEST_F(LayoutWindowTest, BindingWritesNothingAndAnUnlistedGroundStays) {
    AddPictures();
    Reset(0);
    Style().punctuation.BIAODIAN_TYPE = BIAODIAN_PUTONG;
    Style().punctuation.X_MOVE = 50;
    Style().GROUND_IMAGE = true;
    Style().ground.fileName = u"gone.png";
    const LayoutParams before = host_.params;
    W window(host_, dialogs_);
    window.Bind(u"para0");
    EXPECT_EQ(host_.applied, 0);
    EXPECT_TRUE(SameParams(before, host_.params));
    // For BIAODIAN_PUTONG the working copy shows X_MOVE as 0, while the style itself keeps 50
    // until something is applied.
    EXPECT_EQ(window.workingCopy().punctuation.X_MOVE, 0);
    EXPECT_TRUE(window.groundPictureChosen());
    // gone.png is not in the folder, so the ground still counts as chosen but there is no preview
    // path.
    EXPECT_EQ(window.GroundPreviewPath(), u"");

    dialogs_.colour_ = 0x336699;
    window.ChooseBorderColour();
    EXPECT_EQ(host_.applied, 1);
    // The colour change applies the whole working copy, so the adjusted X_MOVE of 0 is written
    // with it while the unlisted gone.png and GROUND_IMAGE stay.
    EXPECT_EQ(Style().punctuation.X_MOVE, 0);
    EXPECT_EQ(Style().ground.fileName, u"gone.png");
    EXPECT_TRUE(Style().GROUND_IMAGE);

    // The choice sets only the index, so the option keeps whatever the window passed in.
    dialogs_.picture = [](PictureChoice& c) {
        c.index = 1;
        return true;
    };
    window.ChooseGround();
    EXPECT_EQ(Style().ground.fileName, FileNameOf(window.groundPictures()[1]));
    EXPECT_EQ(window.GroundPreviewPath(), window.groundPictures()[1]);
}

TEST_F(LayoutWindowTest, DefaultsKeepTheNameAndTakeTheBookTypesValues) {
    for (int32_t bookType : {0, 1, 2}) {
        SCOPED_TRACE(bookType);
        Reset(bookType);
        Style().NAME = u"A";
        Style().OUT_LINE_WIDTH_H = 1;
        Style().IN_LINE_WIDTH_V = 2;
        Style().SPACE_UP_DOWN = 3;
        Style().textBox.LINES = 4;
        // The shrunken text box is normalised first, so the later comparison tests Defaults rather
        // than normalisation.
        NormalizeBox(Style().textBox);
        W window(host_, dialogs_);
        window.Bind(u"A");
        window.Defaults();
        TStyle defaults;
        defaults.BOOK_TYPE = bookType;
        StyleDefaults(defaults);
        // Defaults keeps the bound style's name and title while replacing the lengths and the text
        // box with StyleDefaults for the same book type.
        EXPECT_EQ(Style().NAME, u"A");
        EXPECT_EQ(Style().OUT_LINE_WIDTH_H, defaults.OUT_LINE_WIDTH_H);
        EXPECT_EQ(Style().IN_LINE_WIDTH_V, defaults.IN_LINE_WIDTH_V);
        EXPECT_EQ(Style().SPACE_UP_DOWN, defaults.SPACE_UP_DOWN);
        EXPECT_EQ(Style().textBox, defaults.textBox);
        EXPECT_EQ(window.Title(), u"版式參數--A");
    }
}

TEST_F(LayoutWindowTest, CoverWindowEditsBothFontsWithAllSwitches) {
    Reset(0);
    CoverWindow window(host_, dialogs_);
    window.Bind();
    // The cover window shows default fonts, such as the 6000 big font size, without creating a
    // cover style until a change is applied.
    EXPECT_TRUE(host_.params.coverStyles.empty());  // showing adds nothing
    EXPECT_EQ(window.bigFont().SIZE, 6000);

    dialogs_.font_ = [](TFontPara&) { return true; };  // OK without a change
    window.EditSmallFont();
    EXPECT_EQ(host_.applied, 0);
    EXPECT_TRUE(host_.params.coverStyles.empty());
    dialogs_.font_ = [](TFontPara& f) {
        f.SIZE = 7000;
        return false;  // Cancel
    };
    window.EditBigFont();
    EXPECT_EQ(host_.applied, 0);
    dialogs_.font_ = [](TFontPara& f) {
        f.NAME = u"楷体";
        return true;
    };
    window.EditBigFont();
    // The cover window passes all three switches on to the font dialog.
    EXPECT_TRUE(dialogs_.lastSwitches.pitch && dialogs_.lastSwitches.columnWidth &&
                dialogs_.lastSwitches.doubleLine);
    EXPECT_EQ(host_.applied, 1);
    EXPECT_EQ(CoverStyle(host_.params, kCoverStyleName).textBox.TEXT_FONT.NAME, u"楷体");
    // Editing the big font changes TEXT_FONT only, and ZHU_FONT keeps its default 宋体.
    EXPECT_EQ(CoverStyle(host_.params, kCoverStyleName).textBox.ZHU_FONT.NAME, u"宋体");
}

TEST_F(LayoutWindowTest, TheWindowsFollowThePage) {
    Reset(0);
    ParamWindows windows(host_, dialogs_);
    // The page changing opens nothing.
    windows.ShowParamWindow(false, u"para0");
    EXPECT_FALSE(windows.main());
    windows.ShowParamWindow(true, u"para0");
    ASSERT_TRUE(windows.main());
    EXPECT_TRUE(windows.mainVisible());
    EXPECT_EQ(windows.mainTitle(), u"版式參數--para0");
    // Style A to style B: rebound and retitled.
    windows.ShowParamWindow(false, u"B");
    EXPECT_EQ(windows.mainTitle(), u"版式參數--B");
    // Rebinding to B shows B's own 900, the value Reset gave it.
    EXPECT_EQ(windows.main()->workingCopy().OUT_LINE_WIDTH_H, 900);
    // The cover page: the cover window takes the main window's place.
    windows.ShowParamWindow(false, kCoverStyleName);
    EXPECT_FALSE(windows.mainVisible());
    ASSERT_TRUE(windows.cover());
    EXPECT_TRUE(windows.coverVisible());
    EXPECT_EQ(windows.coverTitle(), u"版式參數--封面");
    // The back cover hides both.
    windows.ShowParamWindow(false, kBackStyleName);
    EXPECT_FALSE(windows.mainVisible());
    EXPECT_FALSE(windows.coverVisible());
    windows.ShowParamWindow(false, u"para0");
    EXPECT_TRUE(windows.mainVisible());
    EXPECT_FALSE(windows.coverVisible());
    // Closed by the user while the cover window is open: the next text page brings it back.
    windows.CloseMain();
    // Because the cover window is still open, a text page reopens the main window without the
    // command.
    windows.ShowParamWindow(false, u"B");
    EXPECT_TRUE(windows.mainVisible());
    // With both closed, only the command brings it back.
    windows.CloseMain();
    windows.CloseCover();
    windows.ShowParamWindow(false, u"B");
    windows.ShowParamWindow(false, kCoverStyleName);
    // With both windows closed, neither page kind creates a window until the command is given.
    EXPECT_FALSE(windows.main());
    EXPECT_FALSE(windows.cover());
    windows.ShowParamWindow(true, u"B");
    EXPECT_TRUE(windows.mainVisible());
    // Nothing shown: nothing to edit.
    windows.ShowParamWindow(false, std::nullopt);
    EXPECT_FALSE(windows.mainVisible());
    // A name no style has: the first style.
    windows.ShowParamWindow(true, u"nowhere");
    EXPECT_EQ(windows.mainTitle(), u"版式參數--para0");
}

TEST_F(LayoutWindowTest, ApplyingTwiceFromTheHostsRebindingDoesNotLoop) {
    Reset(0);
    W window(host_, dialogs_);
    window.Bind(u"para0");
    // The host typesets again and the view rebinds the window at once, as the real one does.
    host_.onApplied = [&] { window.Bind(u"para0"); };
    // The host's apply callback rebinds the window in the middle of this change. A single apply
    // and the stored 200 show that the rebind neither applies again nor loses the value.
    window.TakeField(W::kInLineH, u"2");
    EXPECT_EQ(host_.applied, 1);
    EXPECT_EQ(Style().IN_LINE_WIDTH_H, 200);
}

}  // namespace
}  // namespace moshu
