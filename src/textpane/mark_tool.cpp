/*
 * Holds the markup the mark tool inserts, the shorter list the editor's context menu offers by id,
 * and the insertion itself. InsertMarkup looks the id up with FindMarkup, rewrites the selection
 * with one Replace call, then sets the caret from the entry's kind and, for a few tags, from their
 * exact opening string. The caret offsets depend on the openings in the table, so changing one of
 * those strings may require changing its caret rule too.
 */
#include "textpane/mark_tool.h"

#include <algorithm>
#include <array>
#include <string>

namespace moshu {
namespace {

using enum MarkupKind;

// Button order in the window; FindMarkup returns the first entry with an id, so a repeated id
// would hide the later entry.
constexpr std::array<MarkupEntry, 28> kMarkupTable{{
    {1175, u"注文", u"【ZW】", u"【-ZW】", Wrap},
    {1165, u"分割", u"【|】", u"", Marker},
    {1144, u"字體", u"【ZT】", u"【-ZT】", TagArgument},
    {1158, u"字距", u"【ZJ】", u"【-ZJ】", TagArgument},
    {1115, u"特殊", u"【TS】", u"【-TS】", TagArgument},
    {1159, u"帶圈", u"【YQ】", u"【-YQ】", TagArgument},
    {1166, u"圖片", u"【TP##", u"】", Wrap},
    {1170, u"印章", u"【YZ", u"】", Argument},
    {1160, u"書名", u"【SM", u"】", Argument},
    {1167, u"圖字", u"【TZ", u"】", Argument},
    {1161, u"卷名", u"【JM", u"】", Argument},
    {1162, u"標題", u"【BT-", u"】", Argument},
    {1163, u"縮進", u"【SJ】", u"", Marker},
    {1173, u"擡頭", u"【TT】", u"", Marker},
    {1164, u"版心", u"【BX】", u"", Marker},
    {1174, u"行數", u"【HS】", u"", Marker},
    {1168, u"版式", u"【BS", u"】", Argument},
    {1169, u"參數", u"【CS", u"】", Argument},
    {1171, u"斷行", u"【DH】", u"", Marker},
    {1172, u"換行", u"【HH】", u"", Marker},
    {1176, u"封面", u"【FM】", u"【-FM】", Wrap},
    {1177, u"封底", u"【FD", u"】", Argument},
    {1195, u"圈點", u"【QD】", u"【-QD】", TagArgument},
    {1205, u"眉批", u"【MP】", u"【-MP】", Wrap},
    {1201, u"側批", u"【CP】", u"【-CP】", TagArgument},
    {1265, u"換字", u"【HZ】", u"【-HZ】", TagArgument},
    {1196, u"換頁", u"【HY】", u"", Marker},
    {1197, u"半頁", u"【BY】", u"", Marker},
}};

struct MenuMarkup {
    std::u16string_view caption;
    int32_t id;
};
// Context-menu markup in menu order; only the id is used to find the entry in kMarkupTable, so
// these captions are shown but never matched.
constexpr std::array<MenuMarkup, 17> kMenuMarkup{{
    {u"註文", 1175},
    {u"分割", 1165},
    {u"字體", 1144},
    {u"字距", 1158},
    {u"特殊", 1115},
    {u"帶圈", 1159},
    {u"圖片", 1166},
    {u"印章", 1170},
    {u"圖字", 1167},
    {u"卷名", 1161},
    {u"標題", 1162},
    {u"縮進", 1163},
    {u"抬頭", 1173},
    {u"眉批", 1205},
    {u"側批", 1201},
    {u"圈點", 1195},
    {u"換字體", 1265},
}};

int64_t Len(std::u16string_view s) {
    return static_cast<int64_t>(s.size());
}

// Where the caret goes after a marker inserted at `p0`: the indent number is written in front
// of SJ, the column count before the "】" of HS.
int64_t MarkerCaret(const MarkupEntry& entry, int64_t p0) {
    // Offsets count UTF-16 units: p0 + 1 lands just after the 【 of 【SJ】, and p0 + 3 just before
    // the 】 of 【HS】.
    if (entry.opening == u"【SJ】") return p0 + 1;
    if (entry.opening == u"【HS】") return p0 + 3;
    return p0 + Len(entry.opening);
}

}  // namespace

std::span<const MarkupEntry> MarkupTable() {
    return kMarkupTable;
}

const MarkupEntry* FindMarkup(int32_t id) {
    const auto it = std::find_if(kMarkupTable.begin(), kMarkupTable.end(),
                                 [id](const MarkupEntry& e) { return e.id == id; });
    return it == kMarkupTable.end() ? nullptr : &*it;
}

std::vector<ContextMenuEntry> TextContextMenu(bool hasSelection) {
    std::vector<ContextMenuEntry> menu;
    if (hasSelection) {
        menu.push_back({ContextAction::Cut, u"剪切"});
        menu.push_back({ContextAction::Copy, u"複製"});
    }
    menu.push_back({ContextAction::Paste, u"粘貼"});
    menu.push_back({ContextAction::Find, u"查找"});
    menu.push_back({ContextAction::Replace, u"替換"});
    menu.push_back({ContextAction::CurrentPage, u"當前頁"});
    for (const MenuMarkup& m : kMenuMarkup)
        menu.push_back({ContextAction::Markup, m.caption, m.id});
    return menu;
}

bool InsertMarkup(TextEditorPort& editor, int32_t id) {
    const MarkupEntry* entry = FindMarkup(id);
    if (!entry) return false;
    const TextRange sel = editor.Selection();
    const int64_t p0 = sel.start;
    int64_t caret = 0;
    if (entry->kind == Marker) {
        // A selection stays in the text, behind the marker.
        editor.Replace({p0, p0}, entry->opening);
        // With a selection the caret goes behind the marker, in front of the kept text; without
        // one MarkerCaret may put it inside the marker.
        caret = sel.empty() ? MarkerCaret(*entry, p0) : p0 + Len(entry->opening);
    } else if (sel.empty()) {
        std::u16string inserted(entry->opening);
        inserted += entry->closing;
        editor.Replace(sel, inserted);
        // The caret sits between opening and closing; e.g. 【ZW】【-ZW】 inserted at 10 puts it at 14.
        caret = p0 + Len(entry->opening);
    } else {
        const std::u16string selected = editor.Text().substr(
            static_cast<size_t>(sel.start), static_cast<size_t>(sel.end - sel.start));
        std::u16string inserted(entry->opening);
        inserted += selected;
        inserted += entry->closing;
        editor.Replace(sel, inserted);
        // For 【ZW】 the caret goes after the selected text, 4 being the length of 【ZW】; for
        // TagArgument one unit back puts it before the opening's 】; for 【BT- it lands after 【BT;
        // every other kind ends after the closing.
        if (entry->opening == u"【ZW】")
            caret = p0 + Len(selected) + 4;
        else if (entry->kind == TagArgument)
            caret = p0 + Len(entry->opening) - 1;
        else if (entry->opening == u"【BT-")
            caret = p0 + 3;
        else
            caret = p0 + Len(inserted);
    }
    editor.SetSelection({caret, caret});
    editor.Focus();
    return true;
}

}  // namespace moshu
