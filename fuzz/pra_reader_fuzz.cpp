// The parameter-file reader on arbitrary text. When a read succeeds, the set is written, the
// lines are read back into a fresh set, and the two must agree: the set read back is the set
// as the file can hold it, and writing it again gives the same lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/utf.h"
#include "params/pra_file.h"
#include "params/pra_syntax.h"

namespace {

using namespace moshu;

void Text(std::u16string& value) {
    value = FormatPraText(value);
}

// A list entry of a font keeps only its ten pairs and its position.
void AsWrittenFont(TFontPara& font, bool entry);

void AsWrittenEntries(std::vector<TFontPara>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        AsWrittenFont(list[i], true);
        list[i].index = static_cast<int32_t>(i);
    }
}

void AsWrittenFont(TFontPara& font, bool entry) {
    Text(font.NAME);
    if (font.TYPE < NORMAL || font.TYPE > BOLD_ITALICS) font.TYPE = NORMAL;
    if (font.ALIGN < ALIGN_LEFT || font.ALIGN > ALIGN_MOVE) font.ALIGN = ALIGN_MID;
    if (font.ALIGN != ALIGN_MOVE) font.MOVE = 0;  // only written as part of ALIGN=MOVE%d
    if (entry) {
        font.MARK_STRING.clear();
        font.fallbackFonts.clear();
        font.pictureCharFonts.clear();
        font.USE_MAIN_FONT = true;
        return;
    }
    Text(font.MARK_STRING);
    AsWrittenEntries(font.fallbackFonts);
    AsWrittenEntries(font.pictureCharFonts);
}

void AsWrittenRich(TRichEditFont& font) {
    Text(font.FACE_NAME);
    if (font.TYPE < 0 || font.TYPE > 3) font.TYPE = 0;
}

void AsWrittenBox(TBoxPara& box) {
    AsWrittenFont(box.TEXT_FONT, false);
    AsWrittenFont(box.ZHU_FONT, false);
    AsWrittenRich(box.RICH_TEXT_FONT);
    AsWrittenRich(box.RICH_ZHU_FONT);
}

// The set as a written file holds it: text values in their written form, words of values out
// of range as written, the picture kinds that reading a name sets, the move ratios a read
// derives. A set that came from a read differs from it only where the file cannot say more.
LayoutParams AsWritten(const LayoutParams& read) {
    LayoutParams set = read;
    if (set.BOOK_TYPE < BOOK_XIAN_ZHUANG || set.BOOK_TYPE > BOOK_JUAN_ZHOU)
        set.BOOK_TYPE = BOOK_JUAN_ZHOU;
    for (TStyle& s : set.styles) {
        Text(s.NAME);
        s.BOOK_TYPE = set.BOOK_TYPE;
        Text(s.ground.fileName);
        s.ground.kind = PICTURE_KIND_GROUND;
        s.ground.drawType = 2;
        Text(s.border.fileName);
        s.border.kind = PICTURE_KIND_BORDER;
        if (s.GROUND_TYPE < GROUND_NORMAL || s.GROUND_TYPE > GROUND_DOUBLE)
            s.GROUND_TYPE = GROUND_NORMAL;
        AsWrittenBox(s.textBox);
        AsWrittenBox(s.headBox);
        TBanXinPara& b = s.banXin;
        Text(b.upFish.fileName);
        b.upFish.kind = PICTURE_KIND_FISH;
        Text(b.downFish.fileName);
        b.downFish.kind = PICTURE_KIND_FISH;
        for (TFontPara* f : {&b.MID_UP_TEXT_FONT, &b.MID_UP_ZHU_FONT, &b.MID_MID_TEXT_FONT,
                             &b.MID_MID_ZHU_FONT, &b.MID_DOWN_TEXT_FONT, &b.MID_DOWN_ZHU_FONT})
            AsWrittenFont(*f, false);
        if (b.PAGE_SHOW_TYPE < PAGE_SHOW_TEXT || b.PAGE_SHOW_TYPE > PAGE_SHOW_BY_ONE_PAGE)
            b.PAGE_SHOW_TYPE = PAGE_SHOW_BY_ONE_PAGE;
        if (b.PAGE_POS_TYPE != PAGE_POS_BOTTOM) b.PAGE_POS_TYPE = PAGE_POS_TEXT_TAIL;
        TBiaoDianPara& p = s.punctuation;
        if (p.BIAODIAN_TYPE < BIAODIAN_NO || p.BIAODIAN_TYPE > BIAODIAN_ZHINENG)
            p.BIAODIAN_TYPE = BIAODIAN_ZHINENG;
        double w = s.textBox.TEXT_FONT.WIDTH, h = s.textBox.TEXT_FONT.SIZE;
        if (w < 1 && h < 1) {
            p.xMoveRatio = p.yMoveRatio = 1.0;
        } else {
            if (w < 1) w = h;
            if (h < 1) h = w;
            p.xMoveRatio = p.X_MOVE / w;
            p.yMoveRatio = p.Y_MOVE / h;
        }
    }
    for (TStyleBase& cover : set.coverStyles)
        AsWrittenBox(cover.textBox);

    TAttachedPara& a = *set.attached;
    for (auto* list : {&a.ATTATCH_TEXT_FONT_ARRAY, &a.ATTATCH_ZHU_FONT_ARRAY, &a.CE_PI_ARRAY}) {
        for (size_t i = 0; i < list->size(); ++i) {
            AsWrittenFont((*list)[i], false);
            (*list)[i].index = static_cast<int32_t>(i);
        }
    }
    for (auto* list : {&a.RICH_TEXT_FONT_ARRAY, &a.RICH_ZHU_FONT_ARRAY})
        for (TRichEditFont& f : *list)
            AsWrittenRich(f);
    for (size_t i = 0; i < a.TECH_ARRAY.size(); ++i) {
        TTechPara& t = a.TECH_ARRAY[i];
        Text(t.MARK);
        if (t.TYPE != TECH_TYPE_KUANG) t.TYPE = TECH_TYPE_FANBAI;
        if (t.SHAPE != SHAPE_SQUAE) t.SHAPE = SHAPE_OCTAGON;
        t.index = static_cast<int32_t>(i);
    }
    for (size_t i = 0; i < a.CIRCLE_ARRAY.size(); ++i) {
        TCirclePara& c = a.CIRCLE_ARRAY[i];
        Text(c.MARK);
        if (c.TYPE != CIRCLE_TYPE_KUANG) c.TYPE = CIRCLE_TYPE_FANBAI;
        AsWrittenFont(c.CIRCLE_FONT, false);
        c.index = static_cast<int32_t>(i);
    }
    for (size_t i = 0; i < a.QUAN_DIAN_ARRAY.size(); ++i) {
        TQuanDianPara& q = a.QUAN_DIAN_ARRAY[i];
        Text(q.QD_MARK);
        for (TQdChar& c : q.chars) {
            Text(c.QD_CHAR);
            AsWrittenFont(c.CHAR_FONT, false);
        }
        q.index = static_cast<int32_t>(i);
    }
    RecomputeMaxima(set);
    return set;
}

std::u16string Join(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines)
        text += line;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string text =
        Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    LayoutParams set;
    ResetParams(set, BOOK_XIAN_ZHUANG);
    if (!ReadPraText(set, text)) return 0;

    const std::vector<std::u16string> lines = PraDocumentLines(set);
    LayoutParams back;
    ResetParams(back, BOOK_XIAN_ZHUANG);
    if (!ReadPraText(back, Join(lines))) std::abort();
    if (!SameParams(back, AsWritten(set))) std::abort();
    if (PraDocumentLines(back) != lines) std::abort();
    return 0;
}
