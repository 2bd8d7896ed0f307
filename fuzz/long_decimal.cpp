// Fuzzes the long decimal text reader and the byte-string reader: malformed
// input must end in the library's errors, and every accepted number must
// survive the trip out and back in unchanged.
#include "numbers/long_decimal.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace {

kalmiro::Hugelib& library() {
  static kalmiro::Hugelib h;
  return h;
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kalmiro::Hugelib& h = library();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    kalmiro::LongDecimal x = h.in(text);
    const std::string shown = h.out(x);
    check(h.out(h.in(shown)) == shown);
    check(h.toBytes(h.fromBytes(h.toBytes(x))) == h.toBytes(x));
    check(h.iszero(h.sum(x, h.neg(x))) == 1);
    (void)h.long_(shown);
    (void)h.approx(x);
    (void)h.int_(x);
    (void)h.prod(x, x);
    if (!h.iszero(x)) (void)h.quot(h.one(), x);
  } catch (const kalmiro::Error& e) {
    check(e.number() == 100);
  }
  try {
    kalmiro::LongDecimal y = h.fromBytes(text);
    check(h.out(h.in(h.out(y))) == h.out(y));
  } catch (const kalmiro::Error& e) {
    check(e.number() == 200);
  }
  return 0;
}
