/*
 * Keeps a working copy of one page style, reached by its name in the host's editable parameters,
 * and writes it back whenever an edit leaves it different from the stored style. LayoutWindow
 * loads the copy and the picture lists in Load, reports each control's state through State, and
 * sends every edit through AfterEdit. AfterEdit runs the control rules, notifies the widget, and
 * then calls ApplyIfChanged, which compares with Differs and copies with WriteBack. CoverWindow
 * edits only the cover style's two fonts. ParamWindows decides from the page's style name which of
 * the two windows exists and is shown.
 */
#include "dialogs/layout_window.h"

#include <algorithm>
#include <utility>

#include "dialogs/dialog_numbers.h"
#include "files/paths.h"
#include "params/record_descriptions.h"

namespace moshu {

namespace {

// The frame member each frame field edits, by its name in the record description.
std::string_view FrameMemberName(int32_t id) {
    // Unknown ids map to an empty name, which FieldMember treats as "no field".
    switch (id) {
        case LayoutWindow::kOutLineH:
            return "OUT_LINE_WIDTH_H";
        case LayoutWindow::kOutLineV:
            return "OUT_LINE_WIDTH_V";
        case LayoutWindow::kInLineH:
            return "IN_LINE_WIDTH_H";
        case LayoutWindow::kInLineV:
            return "IN_LINE_WIDTH_V";
        case LayoutWindow::kSpaceUpDown:
            return "SPACE_UP_DOWN";
        case LayoutWindow::kSpaceLeftRight:
            return "SPACE_LEFT_RIGHT";
        default:
            return {};
    }
}

// The position of a picture reference's file name in a list of picture paths; 0 when the
// name is empty or not listed.
int32_t IndexOfPicture(const std::vector<std::u16string>& pictures, const std::u16string& name) {
    // Both an empty name and an unlisted name give 0, so callers get the first picture and must
    // index only a non-empty list.
    if (name.empty()) return 0;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (FileNameOf(pictures[i]) == name) return static_cast<int32_t>(i);
    return 0;
}

// Compares exactly the members CopySizes copies; keep the two in step so Differs notices every
// size WriteBack copies.
bool SameSizes(const TBoxPara& a, const TBoxPara& b) {
    return a.BOX_WIDTH == b.BOX_WIDTH && a.BOX_HEIGHT == b.BOX_HEIGHT && a.LINES == b.LINES &&
           a.TEXT_PER_LINE == b.TEXT_PER_LINE && a.ZHU_PER_LINE == b.ZHU_PER_LINE &&
           a.TOP_SPACE == b.TOP_SPACE && a.BOTTOM_SPACE == b.BOTTOM_SPACE &&
           a.SPLIT_LINE_WIDTH == b.SPLIT_LINE_WIDTH && a.charHeight == b.charHeight &&
           a.zhuHeight == b.zhuHeight && a.columnWidth == b.columnWidth;
}

// Mirrors SameSizes member for member.
void CopySizes(TBoxPara& to, const TBoxPara& from) {
    to.BOX_WIDTH = from.BOX_WIDTH;
    to.BOX_HEIGHT = from.BOX_HEIGHT;
    to.LINES = from.LINES;
    to.TEXT_PER_LINE = from.TEXT_PER_LINE;
    to.ZHU_PER_LINE = from.ZHU_PER_LINE;
    to.TOP_SPACE = from.TOP_SPACE;
    to.BOTTOM_SPACE = from.BOTTOM_SPACE;
    to.SPLIT_LINE_WIDTH = from.SPLIT_LINE_WIDTH;
    to.charHeight = from.charHeight;
    to.zhuHeight = from.zhuHeight;
    to.columnWidth = from.columnWidth;
}

// What the box dialog edits: the sizes, the double-line switch and the two fonts.
void CopyBoxEdits(TBoxPara& to, const TBoxPara& from) {
    // Sizes first, then the switch and both fonts as whole values, matching what Differs compares
    // for each box.
    CopySizes(to, from);
    to.DOUBLE_LINE_ZHU = from.DOUBLE_LINE_ZHU;
    to.TEXT_FONT = from.TEXT_FONT;
    to.ZHU_FONT = from.ZHU_FONT;
}

// The marks' look, without the ratios derived from the text font.
bool SamePunctuation(const TBiaoDianPara& a, const TBiaoDianPara& b) {
    // The ratios are left out because WriteBack derives them from the text font, so only the
    // user's own values decide a difference.
    return a.BIAODIAN_TYPE == b.BIAODIAN_TYPE && a.USE_TEXT_COLOR == b.USE_TEXT_COLOR &&
           a.BIAO_DIAN_COLOR == b.BIAO_DIAN_COLOR && a.bold == b.bold && a.X_MOVE == b.X_MOVE &&
           a.Y_MOVE == b.Y_MOVE;
}

// A reference as stored; the drawing layer's cache does not count.
bool SamePicture(const TPictureRef& a, const TPictureRef& b) {
    return a.kind == b.kind && a.drawType == b.drawType && a.fileName == b.fileName;
}

// Sizes are kept in hundredths and shown whole with truncation, e.g. BOX_WIDTH 18050 and
// BOX_HEIGHT 25000 give "180*250".
std::u16string BoxCaption(std::u16string_view head, const TBoxPara& box) {
    std::u16string caption(head);
    caption += ShowWhole(box.BOX_WIDTH / 100) + u"*" + ShowWhole(box.BOX_HEIGHT / 100) + u"，";
    caption += ShowWhole(box.LINES) + u"行，每行：";
    caption += u"大" + ShowWhole(box.TEXT_PER_LINE) + u"字" + box.TEXT_FONT.NAME + u"，";
    caption += u"小" + ShowWhole(box.ZHU_PER_LINE) + u"字" + box.ZHU_FONT.NAME;
    return caption;
}

}  // namespace

LayoutWindow::LayoutWindow(ParamsHost& host, ParamDialogs& dialogs)
    : host_(host), dialogs_(dialogs) {}

// A name that is not found falls back to the first style; null only when the set has no styles.
// The pointer refers into the styles vector.
TStyle* LayoutWindow::BoundStyle() {
    LayoutParams& params = host_.EditableParams();
    if (params.styles.empty()) return nullptr;
    const int32_t index = FindStyle(params, styleName_);
    return &params.styles[index >= 0 ? static_cast<size_t>(index) : 0];
}

// The name is replaced by the bound style's own name, so a missing name binds to the first style
// and later lookups keep finding that one.
void LayoutWindow::Bind(const std::u16string& name) {
    styleName_ = name;
    TStyle* style = BoundStyle();
    if (!style) return;
    styleName_ = style->NAME;
    Load(*style);
}

void LayoutWindow::Load(const TStyle& style) {
    // The book type is saved before the copy is overwritten, so a style with an out-of-range type
    // keeps the type the copy had before.
    const int32_t bookType = copy_.BOOK_TYPE;
    copy_ = style;
    // Resets the copy's attached set.
    copy_.attached.reset();  // the copy edits no attached set
    if (style.BOOK_TYPE < BOOK_XIAN_ZHUANG || style.BOOK_TYPE > BOOK_JUAN_ZHOU)
        copy_.BOOK_TYPE = bookType;

    const PictureFolders folders = host_.PictureFolderSet();
    groundPictures_ = ListPictures(folders, PICTURE_KIND_GROUND);
    if (!groundPictures_.empty()) {
        groundPicture_ = style.GROUND_IMAGE;
        // When the style's ground file is unlisted, groundIndex_ is 0 but groundName_ below still
        // keeps the style's name.
        groundIndex_ = IndexOfPicture(groundPictures_, style.ground.fileName);
        // A ground this folder does not list stays the style's until the user chooses
        // another: an edit of something else must not replace it with the first picture.
        const std::u16string listed =
            FileNameOf(groundPictures_[static_cast<size_t>(groundIndex_)]);
        // Only an empty stored name takes the first listed picture's name.
        groundName_ = style.ground.fileName.empty() ? listed : style.ground.fileName;
    } else {
        // Without ground pictures the copy can only show a colour ground.
        groundPicture_ = false;
        groundIndex_ = 0;
        groundName_.clear();
    }
    borderPictures_ = ListPictures(folders, PICTURE_KIND_BORDER);
    if (!borderPictures_.empty()) {
        borderIndex_ = IndexOfPicture(borderPictures_, style.border.fileName);
    } else {
        // Without border pictures the copy drops its border picture; Differs then sees this on the
        // next edit and it is written back.
        copy_.BORDER_PICTURE = false;
        borderIndex_ = 0;
    }
    // Showing a style is no edit of it: what the control rules adjust in the copy is written
    // with the user's next change.
    RunControlRules();
    if (changed) changed();
}

// Keeps two rules in the copy: the picture ground is on only when pictures exist, and any mark
// type other than JUDOU or JUDIAN resets the moves to zero and the colour to the text colour and
// black.
void LayoutWindow::RunControlRules() {
    if (groundPictures_.empty()) groundPicture_ = false;
    const int32_t type = copy_.punctuation.BIAODIAN_TYPE;
    if (type != BIAODIAN_JUDOU && type != BIAODIAN_JUDIAN) {
        copy_.punctuation.X_MOVE = 0;
        copy_.punctuation.Y_MOVE = 0;
        copy_.punctuation.USE_TEXT_COLOR = true;
        copy_.punctuation.BIAO_DIAN_COLOR = kBlack;
    }
}

// FieldText and TakeField read the first value as "enabled"; controls not listed get a
// default-constructed ControlState.
ControlState LayoutWindow::State(int32_t control) const {
    const int32_t bookType = copy_.BOOK_TYPE;
    switch (control) {
        case kGroundPictureRadio:
            return {!groundPictures_.empty(), true};
        case kBackColourSwatch:
            return {true, !groundPicture_};
        case kGroundPreview:
            return {true, groundPicture_};
        case kPunctuationButton: {
            const int32_t type = copy_.punctuation.BIAODIAN_TYPE;
            return {true, type == BIAODIAN_JUDOU || type == BIAODIAN_JUDIAN};
        }
        case kOutLineV:
        case kSpaceLeftRight:
            return {bookType != BOOK_JING_ZHE, true};
        case kBanXinButton:
            return {true, bookType == BOOK_XIAN_ZHUANG};
        case kPageGapLabel:
        case kPageGapField:
            return {true, bookType == BOOK_JING_ZHE};
        case kBorderButton:
            return {true, copy_.BORDER_PICTURE};
        default:
            return {};
    }
}

int32_t* LayoutWindow::FieldMember(int32_t id) {
    // Shares the lookup with the const overload; the cast only removes the const that overload put
    // on the result.
    return const_cast<int32_t*>(std::as_const(*this).FieldMember(id));
}

const int32_t* LayoutWindow::FieldMember(int32_t id) const {
    // The page gap is the strip's MID_WIDTH, not a member of the style itself.
    if (id == kPageGapField) {
        const auto* member = FindMember<TBanXinPara>("MID_WIDTH");
        return member ? MemberValue<int32_t>(copy_.banXin, *member) : nullptr;
    }
    const std::string_view name = FrameMemberName(id);
    if (name.empty()) return nullptr;
    // Members are found through the record description, so a name it does not describe yields
    // nullptr and the field stores nothing.
    const auto* member = FindMember<TStyle>(name);
    return member ? MemberValue<int32_t>(copy_, *member) : nullptr;
}

std::u16string LayoutWindow::FieldText(int32_t id) const {
    // An accordion book has no vertical outer rules nor the blank beside them.
    if (!State(id).enabled) return u"0";
    const int32_t* value = FieldMember(id);
    return value ? ShowHundredths(*value) : std::u16string();
}

// Returns an empty string both when the text is stored and when the id is ignored (no member, or
// disabled); a refused value returns the reader's message and leaves the copy unchanged.
std::u16string LayoutWindow::TakeField(int32_t id, std::u16string_view text) {
    int32_t* member = FieldMember(id);
    if (!member || !State(id).enabled) return {};
    // The value must read as hundredths between 0 and kMaxLength.
    const FieldValue read = ReadHundredths(text, 0.0, kMaxLength);
    if (!read.value) return read.error;
    *member = *read.value;
    AfterEdit();
    return {};
}

std::u16string LayoutWindow::GroundPreviewPath() const {
    // Empty in colour mode, and also when groundName_ is a kept style ground that the folder does
    // not list.
    if (!groundPicture_) return {};
    for (const std::u16string& path : groundPictures_)
        if (FileNameOf(path) == groundName_) return path;
    return {};
}

std::u16string LayoutWindow::TextBoxCaption() const {
    return BoxCaption(u"正文框：", copy_.textBox);
}

std::u16string LayoutWindow::HeadBoxCaption() const {
    return BoxCaption(u"頁眉框：", copy_.headBox);
}

void LayoutWindow::ChooseBorderColour() {
    // A cancelled chooser returns nothing and leaves the copy untouched.
    const auto colour = dialogs_.ChooseColour(copy_.BORDER_COLOR);
    if (!colour) return;
    copy_.BORDER_COLOR = *colour;
    AfterEdit();
}

void LayoutWindow::ChooseBackColour() {
    const auto colour = dialogs_.ChooseColour(copy_.BACK_COLOR);
    if (!colour) return;
    copy_.BACK_COLOR = *colour;
    AfterEdit();
}

void LayoutWindow::SetGroundPicture(bool picture) {
    groundPicture_ = picture;
    AfterEdit();
}

void LayoutWindow::ChooseGround() {
    // One button: the colour with 底色, the ground picture with 底紋.
    if (!groundPicture_ || groundPictures_.empty()) {
        ChooseBackColour();
        return;
    }
    PictureChoice choice;
    choice.kind = PICTURE_KIND_GROUND;
    choice.pictures = groundPictures_;
    choice.index = groundIndex_;
    choice.option = copy_.GROUND_TYPE;
    if (!dialogs_.ChoosePicture(choice)) return;
    // The list is non-empty here (checked above), so clamping keeps the index usable whatever the
    // chooser returns.
    groundIndex_ =
        std::clamp<int32_t>(choice.index, 0, static_cast<int32_t>(groundPictures_.size()) - 1);
    groundName_ = FileNameOf(groundPictures_[static_cast<size_t>(groundIndex_)]);
    // The chosen option is clamped to the ground types before it is stored.
    copy_.GROUND_TYPE = std::clamp<int32_t>(choice.option, GROUND_NORMAL, GROUND_DOUBLE);
    AfterEdit();
}

void LayoutWindow::SetPunctuationType(int32_t type) {
    // Types outside NO … ZHINENG are ignored without an edit.
    if (type < BIAODIAN_NO || type > BIAODIAN_ZHINENG) return;
    copy_.punctuation.BIAODIAN_TYPE = type;
    AfterEdit();
}

void LayoutWindow::EditPunctuation() {
    PunctuationChoice values;
    values.useTextColour = copy_.punctuation.USE_TEXT_COLOR;
    values.colour = copy_.punctuation.BIAO_DIAN_COLOR;
    values.bold = copy_.punctuation.bold;
    values.xMove = copy_.punctuation.X_MOVE;
    values.yMove = copy_.punctuation.Y_MOVE;
    // The dialog also receives the text font's colour; a cancel keeps every value.
    if (!dialogs_.EditPunctuation(values, copy_.textBox.TEXT_FONT.COLOR)) return;
    copy_.punctuation.USE_TEXT_COLOR = values.useTextColour;
    copy_.punctuation.BIAO_DIAN_COLOR = values.colour;
    copy_.punctuation.bold = values.bold;
    copy_.punctuation.X_MOVE = values.xMove;
    copy_.punctuation.Y_MOVE = values.yMove;
    AfterEdit();
}

void LayoutWindow::EditTextBox() {
    TBoxPara box = copy_.textBox;
    // false asks for the text-box form; EditHeadBox passes true.
    if (!dialogs_.EditTextBox(box, false)) return;
    NormalizeBox(box);
    CopyBoxEdits(copy_.textBox, box);
    // The head box stands over the text box and is as wide.
    copy_.headBox.BOX_WIDTH = copy_.textBox.BOX_WIDTH;
    NormalizeBox(copy_.headBox);
    AfterEdit();
}

void LayoutWindow::EditHeadBox() {
    TBoxPara box = copy_.headBox;
    if (!dialogs_.EditTextBox(box, true)) return;
    NormalizeBox(box);
    CopyBoxEdits(copy_.headBox, box);
    AfterEdit();
}

void LayoutWindow::EditBanXin() {
    TBanXinPara strip = copy_.banXin;
    if (!dialogs_.EditBanXin(strip)) return;
    copy_.banXin = strip;
    AfterEdit();
}

void LayoutWindow::SetBorderPicture(bool ticked) {
    // The warning comes only when switching on with no pictures; the tick is stored either way.
    if (ticked && !copy_.BORDER_PICTURE && borderPictures_.empty())
        dialogs_.Tell(std::u16string(kNoBorderPicture));
    copy_.BORDER_PICTURE = ticked;
    AfterEdit();
}

void LayoutWindow::ChooseBorder() {
    if (borderPictures_.empty()) {
        dialogs_.Tell(std::u16string(kNoBorderPicture));
        return;
    }
    PictureChoice choice;
    choice.kind = PICTURE_KIND_BORDER;
    choice.pictures = borderPictures_;
    choice.index = borderIndex_;
    // Bit 0 of drawType is the chooser's option; on return bit 1 is always set, so the option
    // gives 3 and its absence 2, e.g. 3 & 1 = 1 shows the option ticked again next time.
    choice.option = copy_.border.drawType & 1;
    if (!dialogs_.ChoosePicture(choice)) return;
    borderIndex_ =
        std::clamp<int32_t>(choice.index, 0, static_cast<int32_t>(borderPictures_.size()) - 1);
    copy_.border.kind = PICTURE_KIND_BORDER;
    copy_.border.drawType = choice.option ? 3 : 2;
    copy_.border.fileName = FileNameOf(borderPictures_[static_cast<size_t>(borderIndex_)]);
    AfterEdit();
}

void LayoutWindow::Defaults() {
    // The defaults keep the current book type, and StyleDefaults fills the rest for single or
    // double pages.
    TStyle defaults;
    defaults.BOOK_TYPE = copy_.BOOK_TYPE;
    StyleDefaults(defaults, host_.DoublePage());
    Load(defaults);
    // Load itself never applies, so the defaults reach the bound style only through this call.
    ApplyIfChanged();
}

// Rules first, so the widget and the write-back both see a consistent copy.
void LayoutWindow::AfterEdit() {
    RunControlRules();
    if (changed) changed();
    ApplyIfChanged();
}

// True when writing back would change the stored style.
bool LayoutWindow::Differs(const TStyle& style) const {
    const TStyle& c = copy_;
    if (c.OUT_LINE_WIDTH_H != style.OUT_LINE_WIDTH_H ||
        c.OUT_LINE_WIDTH_V != style.OUT_LINE_WIDTH_V ||
        c.IN_LINE_WIDTH_H != style.IN_LINE_WIDTH_H || c.IN_LINE_WIDTH_V != style.IN_LINE_WIDTH_V ||
        c.SPACE_UP_DOWN != style.SPACE_UP_DOWN || c.SPACE_LEFT_RIGHT != style.SPACE_LEFT_RIGHT)
        return true;
    for (const auto& [a, b] :
         {std::pair<const TBoxPara&, const TBoxPara&>{c.textBox, style.textBox},
          std::pair<const TBoxPara&, const TBoxPara&>{c.headBox, style.headBox}}) {
        if (!SameSizes(a, b) || a.DOUBLE_LINE_ZHU != b.DOUBLE_LINE_ZHU ||
            !(a.TEXT_FONT == b.TEXT_FONT) || !(a.ZHU_FONT == b.ZHU_FONT))
            return true;
    }
    if (!(c.banXin == style.banXin) || !SamePunctuation(c.punctuation, style.punctuation))
        return true;
    if (c.BORDER_COLOR != style.BORDER_COLOR || c.BACK_COLOR != style.BACK_COLOR ||
        c.BORDER_PICTURE != style.BORDER_PICTURE)
        return true;
    // The ground is compared through groundName_ and groundPicture_, the window's own state, not
    // the copy's ground reference.
    if (groundPicture_) {
        if (!style.GROUND_IMAGE || style.GROUND_TYPE != c.GROUND_TYPE ||
            style.ground.fileName != groundName_)
            return true;
    } else if (style.GROUND_IMAGE) {
        return true;
    }
    // A border reference counts only while the border picture is on.
    return c.BORDER_PICTURE && !SamePicture(c.border, style.border);
}

void LayoutWindow::WriteBack(TStyle& style) const {
    // Each section copies what the matching section of Differs compares, plus the derived values.
    const TStyle& c = copy_;
    // 1. The frame; an accordion book keeps its vertical rules and blanks as they are.
    style.OUT_LINE_WIDTH_H = c.OUT_LINE_WIDTH_H;
    style.IN_LINE_WIDTH_H = c.IN_LINE_WIDTH_H;
    style.IN_LINE_WIDTH_V = c.IN_LINE_WIDTH_V;
    style.SPACE_UP_DOWN = c.SPACE_UP_DOWN;
    if (style.BOOK_TYPE != BOOK_JING_ZHE) {
        style.SPACE_LEFT_RIGHT = c.SPACE_LEFT_RIGHT;
        style.OUT_LINE_WIDTH_V = c.OUT_LINE_WIDTH_V;
    }
    // 2. The boxes, the strip, the punctuation and its move ratios from the text font.
    CopyBoxEdits(style.textBox, c.textBox);
    CopyBoxEdits(style.headBox, c.headBox);
    style.banXin = c.banXin;
    TBiaoDianPara& marks = style.punctuation;
    const double xMove = c.punctuation.X_MOVE;
    const double yMove = c.punctuation.Y_MOVE;
    marks.BIAODIAN_TYPE = c.punctuation.BIAODIAN_TYPE;
    marks.USE_TEXT_COLOR = c.punctuation.USE_TEXT_COLOR;
    marks.BIAO_DIAN_COLOR = c.punctuation.BIAO_DIAN_COLOR;
    marks.bold = c.punctuation.bold;
    marks.X_MOVE = c.punctuation.X_MOVE;
    marks.Y_MOVE = c.punctuation.Y_MOVE;
    // Moves become ratios of the text font, e.g. X_MOVE 50 and Y_MOVE 60 with WIDTH 1000 and SIZE
    // 1200 give 0.05 and 0.05; with both sizes 0 the old ratios stay.
    const int32_t w = style.textBox.TEXT_FONT.WIDTH;
    const int32_t s = style.textBox.TEXT_FONT.SIZE;
    if (w > 0) {
        marks.xMoveRatio = xMove / w;
        marks.yMoveRatio = yMove / (s > 0 ? s : w);
    } else if (s > 0) {
        marks.xMoveRatio = xMove / s;
        marks.yMoveRatio = yMove / s;
    }
    // 3. Colours and the ground.
    style.BORDER_COLOR = c.BORDER_COLOR;
    style.BACK_COLOR = c.BACK_COLOR;
    if (groundPicture_) {
        style.GROUND_IMAGE = true;
        style.ground.kind = PICTURE_KIND_GROUND;
        // A ground picture is always stored with draw type 2.
        style.ground.drawType = 2;
        style.ground.fileName = groundName_;
        style.GROUND_TYPE = c.GROUND_TYPE;
    } else {
        style.GROUND_IMAGE = false;
    }
    // 4. The border picture.
    style.BORDER_PICTURE = c.BORDER_PICTURE;
    style.border = c.border;
    // 5. What follows from the values: the text pane's fonts and the page size.
    SyncRichFonts(style.textBox);
    SyncRichFonts(style.headBox);
    // The page size is computed from the synced boxes before both are normalized.
    ComputePageSize(style, host_.DoublePage());
    NormalizeBox(style.textBox);
    NormalizeBox(style.headBox);
}

void LayoutWindow::ApplyIfChanged() {
    // The host typesets again and rebinds this window; that must not apply again.
    if (applying_) return;
    TStyle* style = BoundStyle();
    if (!style || !Differs(*style)) return;
    // The flag covers both the write and the host's reaction, so a rebind during ParamsApplied
    // cannot start a second write.
    applying_ = true;
    WriteBack(*style);
    host_.ParamsApplied();
    applying_ = false;
}

// ---- 封面參數 ----------------------------------------------------------------------------

CoverWindow::CoverWindow(ParamsHost& host, ParamDialogs& dialogs)
    : host_(host), dialogs_(dialogs) {}

namespace {

// The cover style of a set, or the cover defaults when it has none.
TStyleBase CoverOf(const LayoutParams& params) {
    // Returns a copy of the first style carrying the cover name, so reading never changes the set.
    for (const TStyleBase& style : params.coverStyles)
        if (style.NAME == kCoverStyleName) return style;
    return NewCoverStyle(kCoverStyleName);
}

}  // namespace

void CoverWindow::Bind() {
    // Showing the cover adds nothing to the set: a set without a cover style shows the
    // cover defaults until a font is changed.
    const TStyleBase cover = CoverOf(host_.EditableParams());
    bigFont_ = cover.textBox.TEXT_FONT;
    smallFont_ = cover.textBox.ZHU_FONT;
}

void CoverWindow::EditBigFont() {
    Edit(bigFont_);
}

void CoverWindow::EditSmallFont() {
    Edit(smallFont_);
}

// Edits a copy and takes it only on 確定. Both remembered fonts are then compared with the stored
// cover, or with the cover defaults when there is none. Equal fonts write nothing, and any
// difference writes both fonts to the set's cover style entry.
void CoverWindow::Edit(TFontPara& font) {
    TFontPara edited = font;
    if (!dialogs_.EditLayoutFont(edited, FontSwitches{true, true, true})) return;
    font = std::move(edited);
    const TStyleBase shown = CoverOf(host_.EditableParams());
    if (shown.textBox.TEXT_FONT == bigFont_ && shown.textBox.ZHU_FONT == smallFont_) return;
    TStyleBase& cover = CoverStyle(host_.EditableParams(), kCoverStyleName);
    cover.textBox.TEXT_FONT = bigFont_;
    cover.textBox.ZHU_FONT = smallFont_;
    host_.ParamsApplied();
}

// ---- Which window ----------------------------------------------------------------------

ParamWindows::ParamWindows(ParamsHost& host, ParamDialogs& dialogs)
    : host_(host), dialogs_(dialogs) {}

// Without a style name both windows are hidden. The cover name shows the cover window, the back
// style's name shows neither, and any other name shows the layout window. A window is created only
// when asked to show or while the other exists, so an open window carries over when the page
// changes kind. The hidden one is kept, not destroyed.
void ParamWindows::ShowParamWindow(bool show, const std::optional<std::u16string>& pageStyleName) {
    if (!pageStyleName) {
        // Nothing shown: nothing to edit.
        mainVisible_ = false;
        coverVisible_ = false;
        return;
    }
    const bool cover = *pageStyleName == kCoverStyleName;
    if (cover || *pageStyleName == kBackStyleName) {
        mainVisible_ = false;
        if (!cover) {
            coverVisible_ = false;
            return;
        }
        // Already-open windows are rebound to the new page on every call.
        if (!cover_ && (show || main_)) cover_.emplace(host_, dialogs_);
        if (cover_) {
            coverVisible_ = true;
            cover_->Bind();
        }
        return;
    }
    coverVisible_ = false;
    if (!main_ && (show || cover_)) main_.emplace(host_, dialogs_);
    if (main_) {
        mainVisible_ = true;
        main_->Bind(*pageStyleName);
    }
}

void ParamWindows::CloseMain() {
    // Destroying the window means a later call with show false recreates it only while the cover
    // window exists.
    main_.reset();
    mainVisible_ = false;
}

void ParamWindows::CloseCover() {
    // Same rule as CloseMain: recreated later only on show or while the layout window exists.
    cover_.reset();
    coverVisible_ = false;
}

}  // namespace moshu
