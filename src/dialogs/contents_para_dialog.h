// The 目錄參數 dialog of the contents export: how wide a line is before its page number, what a
// page number counts, and the leader that fills the gap. The widget binds its controls to a
// working copy here and asks it whether OK may close the dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/contents_files.h"

namespace moshu {

class CDlgContentsPara {
  public:
    static constexpr int32_t kTemplateId = 135;
    static constexpr std::u16string_view kCaption = u"目錄參數";
    // Captions of the controls, in the order the dialog shows them.
    static constexpr std::u16string_view kWidthLabel = u"標題字數";
    static constexpr std::u16string_view kPageUnitLabel = u"頁碼單位";
    static constexpr std::u16string_view kPageUnitCaptions[] = {u"雙頁為一頁", u"單頁為一頁"};
    static constexpr std::u16string_view kLeaderLabel = u"引導符";
    static constexpr std::u16string_view kLeaderCaptions[] = {u"空格", u"…", u"自定義"};
    // Said when OK is pressed with a width that is no whole number from 1 to 100.
    static constexpr std::u16string_view kWidthError = u"標題字數須為1至100之間的整數！";
    // The custom leader edit takes at most this many characters: one leader never needs to
    // be longer than the widest line, and a longer one would be repeated on every line.
    static constexpr size_t kMaxCustomLeaderChars = kMaxContentsWidth;

    // Starts from `initial` (the defaults unless the window remembers the last choice);
    // values outside their ranges are brought into them.
    explicit CDlgContentsPara(const ContentsOptions& initial = {});

    // The width edit holds text; the spin buttons step the number it shows.
    const std::u16string& widthText() const { return widthText_; }
    void SetWidthText(std::u16string text) { widthText_ = std::move(text); }
    // The spin: one step up or down from the width shown, kept within 1 … 100 (from text
    // that is no number, from the default width).
    void StepWidth(int32_t steps);

    // 0 or 1; other values are ignored.
    int32_t pageUnit() const { return pageUnit_; }
    void SetPageUnit(int32_t unit);

    // kLeader…; other values are ignored.
    int32_t leaderChoice() const { return leaderChoice_; }
    void SetLeaderChoice(int32_t choice);
    // The custom leader edit is shown only while 自定義 is chosen.
    bool customLeaderShown() const { return leaderChoice_ == kLeaderCustom; }

    const std::u16string& customLeader() const { return customLeader_; }
    // Keeps the first kMaxCustomLeaderChars characters, without line breaks (a leader is
    // part of one line of the file).
    void SetCustomLeader(std::u16string_view text);

    // The width in the edit when it is a whole number from 1 to 100.
    std::optional<int32_t> width() const;
    // OK: the options chosen, or nothing with `error` set (the dialog stays open).
    std::optional<ContentsOptions> Accept(std::u16string& error) const;

  private:
    std::u16string widthText_;
    int32_t pageUnit_ = 0;
    int32_t leaderChoice_ = kLeaderEllipsis;
    std::u16string customLeader_;
};

}  // namespace moshu
