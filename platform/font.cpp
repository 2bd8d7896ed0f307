/*
 * Each accessor builds its font once, as a function-local static, and returns a reference valid
 * for the whole program.
 */
#include "platform/font.h"

namespace kalmiro {

const Font& font8x16() {
  static const Font font{8, 16, font_data::kGlyphs8x16};
  return font;
}

const Font& font8x14() {
  static const Font font{8, 14, font_data::kGlyphs8x14};
  return font;
}

const Font& font8x8() {
  static const Font font{8, 8, font_data::kGlyphs8x8};
  return font;
}

}  // namespace kalmiro
