// Feeds the number formatters and the formatted-number images with doubles of
// every bit pattern (NaN, infinities, subnormals), arbitrary widths and images,
// and checks the width and sign contracts of their texts.
//
// Input: 8 bytes of a double, 2 bytes of a width, 1 byte of decimal places,
// then the image text (also used as a text value).
#include "numbers/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numbers/number_image.h"
#include "platform/error.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kalmiro;
  if (size < 11) return 0;
  double x;
  std::memcpy(&x, data, sizeof x);
  int16_t width;
  std::memcpy(&width, data + 8, sizeof width);
  const int w = width;
  const int places = static_cast<int8_t>(data[10]);
  const std::string_view image(reinterpret_cast<const char*>(data + 11), size - 11);

  const size_t limit = static_cast<size_t>(std::clamp(w, 1, 1000));
  const std::string s = standard(x, w);
  check(s.size() <= limit && s != "-");
  if (std::isfinite(x) && !s.empty()) {
    // Every finite text reads back as a decimal number.
    DigitString d = strtodpm(s);
    check(!d.digits.empty());
  }

  const std::string s0 = fix0(x, w);
  check(s0.size() <= limit && !s0.starts_with(".") && !s0.starts_with("-.") && s0 != "-");
  check(fix(x, w).size() <= static_cast<size_t>(std::min(std::abs(w) + 1, 1001)));
  check(fix0r(x, w, places).size() <= limit);
  check(fixint(x, w).size() <= static_cast<size_t>(std::max(w, 0)));
  const std::string big = fixlong(x);
  check(big.size() >= 21 && big.size() <= 27);
  check(kla(x, w).size() <= limit + 3);

  // Fields are replaced by texts of their own width, so an image never grows.
  check(usingImage(image, x).size() <= image.size());
  check(usingImage(image, image.substr(0, image.size() / 2)).size() <= image.size());
  check(usingImage(image, {x, image.substr(image.size() / 2), -x, static_cast<double>(w)}).size() <=
        image.size());
  return 0;
}
