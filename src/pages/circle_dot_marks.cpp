// Circle-dot marks (圈點): the marks of a set drawn beside each character of a run.
#include <string_view>

#include "pages/char_drawing.h"

namespace moshu {

namespace {

constexpr std::u16string_view kPictureMark = u"【TZ";
constexpr char16_t kPictureMarkEnd = u'】';

}  // namespace

void DrawCircleDots(CharDrawState& state, const TQuanDianPara& set, const LineCell& cell, int64_t y,
                    int64_t a) {
    for (const TQdChar& mark : set.chars) {
        const TFontPara& f = mark.CHAR_FONT;
        const int64_t x = static_cast<int64_t>(mark.X_MOVE) + cell.x + cell.w - f.SIZE;
        const int64_t top = (a - f.SIZE) / 2 + mark.Y_MOVE + y;
        const std::u16string_view text = mark.QD_CHAR;
        if (text.substr(0, kPictureMark.size()) == kPictureMark) {
            // "【TZ" name "】": a picture character as the mark.
            std::u16string_view name = text.substr(kPictureMark.size());
            name = name.substr(0, name.find(kPictureMarkEnd));
            DrawPictureAtPixel(state, name, f, ToPixel(x), ToPixel(top));
        } else {
            DrawCharAtPixel(state, f, text, ToPixel(x), ToPixel(top), nullptr);
        }
    }
}

}  // namespace moshu
