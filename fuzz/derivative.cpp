// Fuzz target for the symbolic derivative: any text must give a derivative
// or one of its errors (10001 SYNTAX, 10002 Derivative too long, 3002 for a constant part that
// cannot be evaluated), never a crash, a hang or another exception; and every derivative it gives
// must compile as a formula. Error 10004 marks a text the rules built wrongly, so it counts as a
// finding.
#include "analysis/derivative.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "analysis/formula.h"
#include "platform/error.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "derivative fuzz: %s: %s\n", what, detail.substr(0, 400).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int mode = static_cast<int>(size % 3);
  std::string d;
  try {
    d = kalmiro::derive(text, mode);
  } catch (const kalmiro::Error& e) {
    if (e.number() != kalmiro::derivative_error::kSyntax &&
        e.number() != kalmiro::derivative_error::kTooLong &&
        e.number() != kalmiro::Error::kImproperArgument) {
      fail("unexpected error number", std::to_string(e.number()));
    }
    return 0;
  } catch (const std::exception& e) {
    fail("foreign exception", e.what());
  }
  if (d.empty()) fail("empty derivative", std::string(text));
  kalmiro::CompiledFormula f;
  if (!f.compile(d, mode)) fail("derivative does not compile", std::string(text) + " -> " + d);
  return 0;
}
