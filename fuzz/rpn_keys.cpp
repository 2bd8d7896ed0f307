// Key sequences through the calculator topic: every byte picks one key of
// the calculator's key set (digits, operations, stack and editor keys,
// register keys, page keys, ESC). No crash, no hang, no undefined
// behaviour, and every stack level, saved level and register stays a valid
// long number afterwards.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "algebra/calculator_topics.h"
#include "frame/main_loop.h"
#include "platform/headless_frontend.h"
#include "platform/keys.h"
#include "tests/support/temp_dir.h"
#include "ui/screen.h"

namespace {

using namespace kalmiro;

const std::vector<int>& keySet() {
  static const std::vector<int> set = [] {
    std::vector<int> k;
    for (char c : std::string("0123456789.,+-*/^gvw!Ffielsctapmx XSCTAELGIVWq#"))
      k.push_back(static_cast<unsigned char>(c));
    for (int code : {keys::kEnter, keys::kUp, keys::kDown, keys::kBackspace, keys::kDelete,
                     keys::kPgUp, keys::kPgDn, keys::kLeft, keys::kHome, keys::kTab, keys::kF2,
                     keys::kShiftF1, keys::shiftF(10), keys::kAltF1, keys::altF(10),
                     keys::ctrl('x'), keys::ctrl('y'), keys::kEsc})
      k.push_back(code);
    return k;
  }();
  return set;
}

void checkValid(const Hugelib& h, const LongDecimal& x) {
  const std::string text = h.out(x);
  if (h.out(h.fromBytes(h.toBytes(x))) != text || h.out(h.in(text)) != text) std::abort();
  for (auto g : x.groups())
    if (g >= 1000000) std::abort();
  if (x.groups().size() < size_t(x.fractionGroups()) + 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 400) return 0;  // long inputs add no new paths, only time
  KeyScript keys;
  for (size_t i = 0; i < size; ++i) {
    ScriptStep step;
    step.key.code = keySet()[data[i] % keySet().size()];
    keys.steps.push_back(step);
  }
  Display display;
  HeadlessFrontend frontend{display, std::move(keys),
                            kalmiro::testing_support::tempDir("fuzz_rpn").string()};
  // No key is typed ahead, so no computation swallows the keys after it: each
  // byte reaches the calculator. The program's own pieces, with its key
  // services (F2 is the topic help).
  Program program{display, frontend, "cat > /dev/null"};
  TopicContext& topic = program.context();
  RpnCalculators& calculators = topic.module<RpnCalculators>();
  program.screen().loadColourRow();
  program.screen().textMode();
  try {
    calculators.tr(topic);
  } catch (const ScriptEnded&) {
  } catch (const Error& e) {
    if (!e.isEsc()) std::abort();  // only ESC may leave the topic
  }
  const Hugelib& h = calculators.huge().lib();
  const auto& s = calculators.huge().stack();
  for (const LongDecimal* x : {&s.x, &s.y, &s.z, &s.t}) checkValid(h, *x);
  for (const LongDecimal& x : s.saved) checkValid(h, x);
  return 0;
}
