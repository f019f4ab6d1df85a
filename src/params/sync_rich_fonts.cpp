// The text pane's fonts of a box follow the box's layout fonts.
#include <cmath>

#include "params/layout_params.h"

namespace moshu {

namespace {

// Layout sizes are hundredths of a pixel at 96 pixels per inch; the text pane wants points.
// Whole pixels first (integer division), then n × 72 / 96 rounded half away from zero, for
// negative sizes as well (a negative size stays the mirror of its positive twin).
int32_t PointSize(int32_t layoutSize) {
    const int32_t pixels = layoutSize / 100;
    return static_cast<int32_t>(std::lround(pixels * 0.75));
}

void SyncOne(TRichEditFont& rich, const TFontPara& font) {
    rich.FACE_NAME = font.NAME;
    rich.TYPE = font.TYPE;
    rich.SIZE = PointSize(font.SIZE);
    rich.TEXT_COLOR = font.COLOR;
    // The background members belong to the user's text-pane choice and stay as they are.
}

}  // namespace

void SyncRichFonts(TBoxPara& box) {
    SyncOne(box.RICH_TEXT_FONT, box.TEXT_FONT);
    SyncOne(box.RICH_ZHU_FONT, box.ZHU_FONT);
}

}  // namespace moshu
