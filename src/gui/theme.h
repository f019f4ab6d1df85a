// The window themes 210–218 as Qt styles and palettes, and where the chosen one is kept.
#pragma once

#include <cstdint>

namespace moshu {

// Applies theme `id` (anything outside 210–218 means the default) to the application.
void ApplyTheme(int32_t id);
// The theme kept between runs ("ApplicationLook"), checked; the default when none is kept.
int32_t StoredTheme();
void StoreTheme(int32_t id);

}  // namespace moshu
