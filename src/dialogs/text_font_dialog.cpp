/*
 * Keeps a copy of one TRichEditFont's face, script, size, style and colours while the widget
 * reports choices. The face decides the scripts: ListScripts asks FaceCharsets for the face's
 * character sets, keeps those the table names, each name once, and takes the first, so SetFace
 * always resets the script. Sample turns the size in points into the platform's negative pixel
 * height. Accept compares against the original before writing anything back.
 */
#include "dialogs/text_font_dialog.h"

#include <algorithm>

#include "dialogs/dialog_numbers.h"

namespace moshu {

namespace {

// a × b / c rounded to the nearest whole number, halves away from zero, without overflow.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) {
    // A zero divisor gives 0 instead of dividing.
    if (c == 0) return 0;
    const int64_t product = a * b;
    const int64_t half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Rounds on magnitudes so that halves go away from zero. For example, 10 × 96 / 72: (960 + 36)
    // / 72 = 13, and -3 × 1 / 2: (3 + 1) / 2 = 2, which becomes -2.
    const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return negative ? -magnitude : magnitude;
}

// A size read from a settings or parameter file may be anything; the sample is never asked
// for a font larger than an editor would make.
constexpr int32_t kLargestSampleSize = 1638;

}  // namespace

std::u16string_view ScriptNameOf(int32_t charset) {
    for (const auto& script : kScriptNames)
        if (script.charset == charset) return script.name;
    // The first table entry with the charset wins; empty when none matches.
    return {};
}

CDlgFont::CDlgFont(const TRichEditFont& font, std::vector<std::u16string> faces,
                   FaceCharsets faceCharsets, ParamDialogs& dialogs, bool faceMayChange)
    : faceCharsets_(std::move(faceCharsets)),
      dialogs_(dialogs),
      faceMayChange_(faceMayChange),
      faces_(std::move(faces)),
      face_(font.FACE_NAME),
      charset_(font.charset),
      size_(font.SIZE),
      style_(std::clamp(font.TYPE, 0, 3)),
      textColour_(font.TEXT_COLOR),
      backColour_(font.BACK_COLOR),
      backSystem_(font.SYS_BKCOLOR),
      pageColour_(font.BACK_COLOR_CURR_PAGE),
      pageSystem_(font.SYS_BKCOLOR_CURR_PAGE) {
    if (std::find(faces_.begin(), faces_.end(), face_) == faces_.end()) {
        // faces_ is sorted, so lower_bound inserts the font's face where the order holds.
        faces_.insert(std::lower_bound(faces_.begin(), faces_.end(), face_), face_);
    }
    // A system colour draws as the window's own; white stands for it.
    if (backSystem_) backColour_ = 0xFFFFFF;
    if (pageSystem_) pageColour_ = 0xFFFFFF;
    // May replace the font's charset with the face's first listed script; the font's own charset
    // stays only when the face lists none.
    ListScripts();
}

void CDlgFont::SetFace(std::u16string_view face) {
    if (!faceMayChange_) return;
    // A face not in the list is ignored, so face_ stays one of faces_.
    if (std::find(faces_.begin(), faces_.end(), face) == faces_.end()) return;
    face_ = face;
    ListScripts();
}

void CDlgFont::ListScripts() {
    scripts_.clear();
    if (faceCharsets_) {
        for (int32_t charset : faceCharsets_(face_)) {
            const std::u16string_view name = ScriptNameOf(charset);
            if (name.empty()) continue;
            // Compared by name, so a charset the face reports twice is listed once, at its first
            // position.
            const bool listed = std::any_of(scripts_.begin(), scripts_.end(),
                                            [&](const ScriptName& s) { return s.name == name; });
            if (!listed) scripts_.push_back({charset, name});
        }
    }
    if (!scripts_.empty()) charset_ = scripts_.front().charset;
}

void CDlgFont::SetStyle(int32_t style) {
    if (style >= 0 && style <= 3) style_ = style;
}

std::u16string CDlgFont::sizeText() const {
    return ShowWhole(size_);
}

void CDlgFont::SetSizeText(std::u16string_view text) {
    // ReadWhole gives no value for text that is not a whole number from 8 to 72; size_ then keeps
    // its old value, which may itself lie outside that range when read from the font.
    const FieldValue read = ReadWhole(text, kMinSize, kMaxSize);
    if (read.value) size_ = *read.value;
}

int32_t CDlgFont::scriptIndex() const {
    for (size_t i = 0; i < scripts_.size(); ++i)
        if (scripts_[i].charset == charset_) return static_cast<int32_t>(i);
    // Because ListScripts and ChooseScript set charset_ only from the list, -1 happens only when
    // the face lists no script.
    return -1;
}

void CDlgFont::ChooseScript(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(scripts_.size()))
        charset_ = scripts_[index].charset;
}

void CDlgFont::ChooseColour(int32_t chooseId) {
    // Maps each 選擇 id to the colour it edits; any other id gives null and is ignored.
    uint32_t* colour = chooseId == kTextChoose   ? &textColour_
                       : chooseId == kBackChoose ? &backColour_
                       : chooseId == kPageChoose ? &pageColour_
                                                 : nullptr;
    if (!colour || !Visible(chooseId)) return;
    // An empty result from the chooser leaves the colour as it was.
    if (const auto chosen = dialogs_.ChooseColour(*colour)) *colour = *chosen;
}

void CDlgFont::SetSystem(int32_t systemId, bool ticked) {
    if (systemId == kBackSystem) {
        backSystem_ = ticked;
        if (ticked) backColour_ = 0xFFFFFF;
    } else if (systemId == kPageSystem) {
        pageSystem_ = ticked;
    }
}

bool CDlgFont::Visible(int32_t id) const {
    if (id == kBackChoose) return !backSystem_;
    if (id == kPageChoose) return !pageSystem_;
    return true;
}

SampleFont CDlgFont::Sample(int32_t pixelsPerInch) const {
    SampleFont sample;
    sample.face = face_;
    sample.charset = charset_;
    // Clamped so that a size of 0, a negative one or a huge one from a file still makes a font.
    // For example, 12 at 96 pixels per inch gives -16, and the bound 1638 gives -2184.
    const int32_t size = std::clamp(size_, 1, kLargestSampleSize);
    sample.height = static_cast<int32_t>(-MulDiv(size, pixelsPerInch, 72));
    // Styles 2 and 3 are the bold ones and 1 and 3 the italic ones, following kStyleNames.
    sample.weight = style_ >= 2 ? 700 : 400;
    sample.italic = style_ == 1 || style_ == 3;
    sample.textColour = textColour_;
    sample.backColour = backColour_;
    return sample;
}

bool CDlgFont::Accept(TRichEditFont& font) const {
    // The face counts only when it may change, so a disabled face list never makes OK report a
    // change.
    const bool changed = size_ != font.SIZE || charset_ != font.charset ||
                         (faceMayChange_ && face_ != font.FACE_NAME) || style_ != font.TYPE ||
                         textColour_ != font.TEXT_COLOR || backColour_ != font.BACK_COLOR ||
                         backSystem_ != font.SYS_BKCOLOR ||
                         pageColour_ != font.BACK_COLOR_CURR_PAGE ||
                         pageSystem_ != font.SYS_BKCOLOR_CURR_PAGE;
    // Returns before any write, leaving the font untouched.
    if (!changed) return false;
    font.SIZE = size_;
    font.charset = charset_;
    if (faceMayChange_) font.FACE_NAME = face_;
    font.TYPE = style_;
    font.TEXT_COLOR = textColour_;
    font.BACK_COLOR = backColour_;
    font.SYS_BKCOLOR = backSystem_;
    font.BACK_COLOR_CURR_PAGE = pageColour_;
    font.SYS_BKCOLOR_CURR_PAGE = pageSystem_;
    return true;
}

}  // namespace moshu
