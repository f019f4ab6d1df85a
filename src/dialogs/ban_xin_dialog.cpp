/*
 * Holds an editable copy of a strip record for its dialog and maps the dialog's controls onto it.
 * Number fields go through a table of control ids and member names. Each of the two tails is
 * stored as a type whose two low bits pick a shape and whose bit 4 marks a picture, and tail
 * pictures are matched by file name against the list of available pictures. Font buttons open the
 * font editor on the member named in their table. Members are reached by name through the record
 * description, so the names here must match that description.
 */
#include "dialogs/ban_xin_dialog.h"

#include <type_traits>
#include "dialogs/picture_dialog.h"

#include "files/paths.h"

namespace moshu {

namespace {

// The dialog's number fields, each tied to a member by name and bounded by 0 and kMaxShownLength.
constexpr NumberFieldInfo kFields[] = {
    {BanXinDialog::ID_MID_WIDTH, u"版心寬度", "MID_WIDTH", 0, kMaxShownLength},
    {BanXinDialog::ID_MID_UP_HEIGHT, u"上部高度", "MID_UP_HEIGHT", 0, kMaxShownLength},
    {BanXinDialog::ID_MID_MID_HEIGHT, u"中部高度", "MID_MID_HEIGHT", 0, kMaxShownLength},
    {BanXinDialog::ID_MID_LINE, u"中縫黑綫", "MID_LINE", 0, kMaxShownLength},
};

// The members of the two tails: their types and their pictures.
constexpr std::string_view kFishTypeMembers[2] = {"UP_FISH_TYPE", "DOWN_FISH_TYPE"};
// Both two-entry tables are indexed by the fish number, as is fishIndex_, so the fish numbers
// passed in must be 0 or 1.
constexpr std::string_view kFishPictureMembers[2] = {"upFish", "downFish"};

// The fonts behind the six buttons.
struct FontButton {
    int32_t id;
    std::string_view member;
};
constexpr FontButton kFontButtons[] = {
    {BanXinDialog::ID_UP_TEXT_FONT, "MID_UP_TEXT_FONT"},
    {BanXinDialog::ID_MID_TEXT_FONT, "MID_MID_TEXT_FONT"},
    {BanXinDialog::ID_DOWN_TEXT_FONT, "MID_DOWN_TEXT_FONT"},
    {BanXinDialog::ID_UP_ZHU_FONT, "MID_UP_ZHU_FONT"},
    {BanXinDialog::ID_MID_ZHU_FONT, "MID_MID_ZHU_FONT"},
    {BanXinDialog::ID_DOWN_ZHU_FONT, "MID_DOWN_ZHU_FONT"},
};

// The bit of a fish type that makes the tail a picture.
constexpr int32_t kPictureBit = 4;
// The two low bits hold the shape, 0 to 3; for example, type 6 is shape 2 with the picture bit
// set.
constexpr int32_t kShapeBits = 3;

bool ValidFish(int fish) {
    return fish == BanXinDialog::kUpFish || fish == BanXinDialog::kDownFish;
}

template <typename V>
V& StripMember(TBanXinPara& strip, std::string_view member) {
    // The names above are the description's: a missing one is a fault of this file, which the
    // tests find.
    return *MemberValue<V>(strip, *FindMember<TBanXinPara>(member));
}

}  // namespace

std::span<const NumberFieldInfo> BanXinDialog::Fields() {
    return kFields;
}

const NumberFieldInfo* BanXinDialog::Field(int32_t id) {
    return FindField(kFields, id);
}

BanXinDialog::BanXinDialog(const TBanXinPara& strip, std::vector<std::u16string> fishPictures,
                           ParamDialogs& dialogs)
    : strip_(strip), fishPictures_(std::move(fishPictures)), dialogs_(dialogs) {
    // With no pictures to choose from, the picture bit of both tails is cleared. Otherwise each
    // tail's selection starts at the position of its current file name in the list.
    for (int fish : {kUpFish, kDownFish}) {
        if (fishPictures_.empty()) {
            FishType(fish) &= ~kPictureBit;
        } else {
            fishIndex_[fish] = PicturePosition(fishPictures_, FishPicture(fish).fileName);
        }
    }
}

int32_t& BanXinDialog::FishType(int fish) {
    return StripMember<int32_t>(strip_, kFishTypeMembers[fish]);
}

int32_t BanXinDialog::FishType(int fish) const {
    return const_cast<BanXinDialog*>(this)->FishType(fish);
}

TPictureRef& BanXinDialog::FishPicture(int fish) {
    return StripMember<TPictureRef>(strip_, kFishPictureMembers[fish]);
}

const TPictureRef& BanXinDialog::FishPicture(int fish) const {
    return const_cast<BanXinDialog*>(this)->FishPicture(fish);
}

std::u16string BanXinDialog::FieldText(int32_t id) const {
    const NumberFieldInfo* field = Field(id);
    return field ? ShowField(strip_, *field) : std::u16string();
}

std::u16string BanXinDialog::SetFieldText(int32_t id, std::u16string_view text) {
    const NumberFieldInfo* field = Field(id);
    if (!field) return {};
    std::u16string error = TakeField(strip_, *field, text);
    if (!error.empty()) return error;
    // Once the width is accepted, every font member of the strip gets it as its word width, so the
    // strip's text follows the new width.
    if (id == ID_MID_WIDTH) {
        // Every text of the strip is set in one column as wide as the strip.
        ForEachMember(strip_, [&](const MemberDescription<TBanXinPara>& member, auto& font) {
            if constexpr (std::is_same_v<std::decay_t<decltype(font)>, TFontPara>) {
                if (member.kind == MemberKind::Font) font.WORD_WIDTH = strip_.MID_WIDTH;
            }
        });
    }
    return {};
}

int32_t BanXinDialog::fishShape(int fish) const {
    return ValidFish(fish) ? FishType(fish) & kShapeBits : 0;
}

void BanXinDialog::ChooseFishShape(int fish, int32_t shape) {
    if (!ValidFish(fish) || shape < 0 || shape > kShapeBits) return;
    // Keeps the picture bit and replaces only the shape; for example, type 5 with shape 2 becomes
    // 6.
    FishType(fish) = (FishType(fish) & kPictureBit) | shape;
}

bool BanXinDialog::pictureShown(int fish) const {
    // Only shapes 0 and 1 offer a picture. Shapes 2 and 3 hide the picture controls, even though
    // the bit may stay set.
    return ValidFish(fish) && fishShape(fish) < 2;  // 順向 or 逆向
}

bool BanXinDialog::pictureTicked(int fish) const {
    return ValidFish(fish) && (FishType(fish) & kPictureBit) != 0;
}

void BanXinDialog::SetPicture(int fish, bool on) {
    if (!ValidFish(fish)) return;
    if (!on) {
        FishType(fish) &= ~kPictureBit;
        return;
    }
    FishType(fish) |= kPictureBit;
    // With no pictures the bit is still set, but the picture record is left as it was.
    if (fishPictures_.empty()) return;
    TPictureRef& picture = FishPicture(fish);
    picture.kind = PICTURE_KIND_FISH;
    // Uses the remembered index, which came from PicturePosition in the constructor or from an
    // earlier choice.
    picture.fileName = FileNameOf(fishPictures_[fishIndex_[fish]]);
}

bool BanXinDialog::chooserShown(int fish) const {
    return pictureShown(fish) && pictureTicked(fish);
}

void BanXinDialog::ChooseFishPicture(int fish) {
    if (!pictureTicked(fish)) return;
    if (fishPictures_.empty()) {
        dialogs_.Tell(std::u16string(kNoFishMessage));
        return;
    }
    PictureChoice choice;
    choice.kind = PICTURE_KIND_FISH;
    choice.pictures = fishPictures_;
    choice.index = fishIndex_[fish];
    // Only the lowest bit of drawType becomes the dialog's option, and any nonzero option comes
    // back as drawType 1.
    choice.option = FishPicture(fish).drawType & 1;
    if (!dialogs_.ChoosePicture(choice)) return;
    // An index outside the list after the chooser returns is ignored, and the strip keeps its
    // picture.
    if (choice.index < 0 || choice.index >= static_cast<int64_t>(fishPictures_.size())) return;
    fishIndex_[fish] = choice.index;
    // A fresh record replaces the old one, so the tail picture's other members return to their
    // defaults.
    TPictureRef picture;
    picture.kind = PICTURE_KIND_FISH;
    picture.drawType = choice.option != 0 ? 1 : 0;
    picture.fileName = FileNameOf(fishPictures_[choice.index]);
    FishPicture(fish) = picture;
}

// Maps the stored file name back to a full path from the list. An empty name, or a name not in the
// list, gives an empty path.
std::u16string BanXinDialog::fishPreview(int fish) const {
    if (!ValidFish(fish)) return {};
    const std::u16string& name = FishPicture(fish).fileName;
    if (name.empty()) return {};
    for (const std::u16string& path : fishPictures_)
        if (FileNameOf(path) == name) return path;
    return {};
}

int32_t BanXinDialog::pageShowItem() const {
    const int32_t type = strip_.PAGE_SHOW_TYPE;
    return type >= PAGE_SHOW_TEXT && type <= PAGE_SHOW_BY_ONE_PAGE ? type : -1;
}

void BanXinDialog::SetPageShowItem(int32_t item) {
    if (item >= PAGE_SHOW_TEXT && item <= PAGE_SHOW_BY_ONE_PAGE) strip_.PAGE_SHOW_TYPE = item;
}

int32_t BanXinDialog::pagePosItem() const {
    // Any position other than bottom shows as item 1.
    return strip_.PAGE_POS_TYPE == PAGE_POS_BOTTOM ? 0 : 1;
}

// Items other than 0 and 1 leave the position unchanged.
void BanXinDialog::SetPagePosItem(int32_t item) {
    if (item == 0) strip_.PAGE_POS_TYPE = PAGE_POS_BOTTOM;
    if (item == 1) strip_.PAGE_POS_TYPE = PAGE_POS_TEXT_TAIL;
}

bool BanXinDialog::EditFont(int32_t id) {
    for (const FontButton& button : kFontButtons) {
        if (button.id != id) continue;
        FontSwitches switches;
        switches.pitch = true;
        // Only pitch is switched on for the strip's fonts. An id with no button returns false
        // without opening a dialog.
        return dialogs_.EditLayoutFont(StripMember<TFontPara>(strip_, button.member), switches);
    }
    return false;
}

}  // namespace moshu
