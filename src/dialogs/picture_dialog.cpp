/*
 * Models the three picture dialogs on a private copy of a PictureChoice: the constructor pulls the
 * index and option into range, the kind then picks the template, caption and radio captions, and
 * Select and SetOption change the copy only within bounds. As a result, choice() holds a listed
 * index (0 when the list is empty) and an option with a radio button.
 */
#include "dialogs/picture_dialog.h"

#include "files/paths.h"

namespace moshu {

// Only the file-name part of each full path is compared, so the first listed file with that name
// wins. An unlisted name gives 0 like an empty one, which selects the first picture.
int32_t PicturePosition(const std::vector<std::u16string>& pictures,
                        const std::u16string& fileName) {
    if (fileName.empty()) return 0;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (FileNameOf(pictures[i]) == fileName) return static_cast<int32_t>(i);
    return 0;
}

PictureDialog::PictureDialog(const PictureChoice& choice) : choice_(choice) {
    const auto count = static_cast<int64_t>(choice_.pictures.size());
    // With an empty list the count is 0, so every index becomes 0; selected() then reports -1
    // instead.
    if (choice_.index < 0 || choice_.index >= count) choice_.index = 0;
    // The bound depends on the kind: option 3 fits a ground's four buttons but falls back to 0 for
    // a fish tail or border, which have two.
    if (choice_.option < 0 || choice_.option >= static_cast<int32_t>(optionCaptions().size())) {
        choice_.option = 0;
    }
}

int32_t PictureDialog::templateId() const {
    if (choice_.kind == PICTURE_KIND_FISH) return kFishTemplateId;
    if (choice_.kind == PICTURE_KIND_BORDER) return kBorderTemplateId;
    return kGroundTemplateId;
}

std::u16string_view PictureDialog::caption() const {
    if (choice_.kind == PICTURE_KIND_FISH) return u"選擇魚尾";
    if (choice_.kind == PICTURE_KIND_BORDER) return u"選擇線框圖";
    return u"選擇底紋";
}

std::span<const std::u16string_view> PictureDialog::optionCaptions() const {
    if (choice_.kind == PICTURE_KIND_FISH || choice_.kind == PICTURE_KIND_BORDER) {
        return kStampOptions;
    }
    return kGroundOptions;
}

std::u16string PictureDialog::PictureName(size_t i) const {
    return i < choice_.pictures.size() ? FileNameOf(choice_.pictures[i]) : std::u16string();
}

int32_t PictureDialog::selected() const {
    return choice_.pictures.empty() ? -1 : choice_.index;
}

void PictureDialog::Select(int32_t index) {
    if (index >= 0 && index < static_cast<int64_t>(choice_.pictures.size())) choice_.index = index;
}

void PictureDialog::SetOption(int32_t option) {
    if (option >= 0 && option < static_cast<int32_t>(optionCaptions().size())) {
        choice_.option = option;
    }
}

}  // namespace moshu
