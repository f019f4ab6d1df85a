// 附屬參數: the modeless window that tunes the entries of six attached lists. It keeps working
// copies of the lists and shows their marks in six drop-down lists; each 設置 opens the dialog
// of the selected entry on its working copy, and then the copies are compared with the set:
// on a difference all six go into the set, which is typeset again. The window neither adds
// nor removes entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/param_dialogs.h"
#include "params/attached_para.h"

namespace moshu {

// The six lists the window shows, in the window's order.
enum class AttachedList : int32_t { TextFont, ZhuFont, Tech, Circle, QuanDian, CePi };
inline constexpr int32_t kAttachedListCount = 6;

struct AttachedListControls {
    AttachedList list;
    int32_t dropDown;             // the drop-down list of the marks
    std::u16string_view caption;  // its caption
    int32_t setButton;            // its 設置 button
};

class AttachedWindowModel {
  public:
    static constexpr int32_t kTemplateId = 132;
    static constexpr std::u16string_view kCaption = u"附屬參數";
    static constexpr std::u16string_view kSetCaption = u"設置";
    static constexpr AttachedListControls kLists[kAttachedListCount] = {
        {AttachedList::TextFont, 1094, u"正文附屬字體", 1114},
        {AttachedList::ZhuFont, 1095, u"注文附屬字體", 1115},
        {AttachedList::Tech, 1136, u"特殊格式參數", 1137},
        {AttachedList::Circle, 1140, u"帶圈文字參數", 1141},
        {AttachedList::QuanDian, 1194, u"圈點參數", 1195},
        {AttachedList::CePi, 1200, u"側批參數", 1201},
    };
    // What the font dialog lets the user edit for each font list.
    static constexpr FontSwitches kAttachedFontSwitches{true, false, false};
    static constexpr FontSwitches kCePiFontSwitches{true, true, false};

    // The six working lists.
    struct Copies {
        std::vector<TFontPara> ATTATCH_TEXT_FONT_ARRAY;
        std::vector<TFontPara> ATTATCH_ZHU_FONT_ARRAY;
        std::vector<TTechPara> TECH_ARRAY;
        std::vector<TCirclePara> CIRCLE_ARRAY;
        std::vector<TQuanDianPara> QUAN_DIAN_ARRAY;
        std::vector<TFontPara> CE_PI_ARRAY;
    };

    AttachedWindowModel(ParamsHost& host, ParamDialogs& dialogs);

    // The command 附屬參數: the copies taken from the current set and every list refilled
    // with its first mark selected.
    void Bind();
    // After the book was typeset again or another set was loaded: when the set no longer
    // holds what the copies hold (a new set, or marks the typesetting added), the copies are
    // taken again; each list keeps its selection while it has that many marks. True when
    // the copies were taken again.
    bool Follow();

    const Copies& copies() const { return copies_; }

    // The marks a drop-down list shows, in list order.
    std::vector<std::u16string> Marks(AttachedList list) const;
    // The selected mark's position; -1 when the list is empty.
    int32_t selected(AttachedList list) const { return selected_[Slot(list)]; }
    void Select(AttachedList list, int32_t index);

    // 設置: the selected entry's dialog on its working copy, then the apply step. Nothing
    // happens without a selection. True when the set was changed.
    bool Set(AttachedList list);
    // The apply step: when any working list differs from the set's, all six go into the set
    // and the host typesets again. True when the set was changed.
    bool Apply();

  private:
    static size_t Slot(AttachedList list) { return static_cast<size_t>(list); }
    size_t Count(AttachedList list) const;
    TAttachedPara& BookLists() const;
    void TakeCopies();
    bool Differs() const;

    ParamsHost& host_;
    ParamDialogs& dialogs_;
    Copies copies_;
    std::array<int32_t, kAttachedListCount> selected_{-1, -1, -1, -1, -1, -1};
};

// The apply step's comparisons of one working list with the set's: the fonts on every member
// and list, special formats and circle-dot sets on every member, circle sets on their type,
// line, colour and font switch, and on their font only where they use it.
bool SameFontList(const std::vector<TFontPara>& a, const std::vector<TFontPara>& b);
bool SameTechList(const std::vector<TTechPara>& a, const std::vector<TTechPara>& b);
bool SameCircleList(const std::vector<TCirclePara>& a, const std::vector<TCirclePara>& b);
bool SameQuanDianList(const std::vector<TQuanDianPara>& a, const std::vector<TQuanDianPara>& b);

}  // namespace moshu
