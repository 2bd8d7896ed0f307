// Field texts of every type through korrekt and calc: no crash, no undefined
// behaviour, and a converted field never leaves a non-finite value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless_frontend.h"
#include "tests/support/temp_dir.h"
#include "ui/field_editor.h"
#include "ui/input_mask.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/screen.h"

namespace {

// Members are constructed in declaration order and later members take references to earlier ones.
// Reordering them would pass references to objects that have not been constructed yet.
struct Harness {
  kalmiro::Display display;
  kalmiro::FrameState state;
  kalmiro::Screen screen{display, state};
  kalmiro::MessageList messages;
  kalmiro::HeadlessFrontend frontend{
      display, {}, kalmiro::testing_support::tempDir("fuzz_mask").string()};
  kalmiro::Keyboard keyboard{frontend, state, screen};
  kalmiro::InputMask mask{screen, keyboard, state, messages};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built once, never deleted, and reused for every input. The angle mode is set again on each
  // call, so earlier inputs do not decide it.
  static Harness* harness = new Harness;
  if (size < 2) return 0;
  // The first byte chooses the field type from 1 to 10; for example, byte 11 gives type 2. The
  // second byte chooses angle mode 0 to 2, and korrekt processes the remaining bytes.
  const int type = 1 + data[0] % 10;
  harness->state.angleMode = data[1] % 3;
  std::string text =
      kalmiro::korrekt(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  double value = 1.5;
  std::string failure;
  // The value is checked only when calc reports success.
  if (harness->mask.calc(value, text, type, &failure) && !std::isfinite(value)) std::abort();
  return 0;
}
