// The device keys inside the key reader: failures shown, dialogue kept.
#include "output/io_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "output/printer.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "tests/support/temp_dir.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;

// The key reader with the device keys in a fresh folder `name`, which is the
// current directory while the rig lives: `keys` typed, the graphics mode
// set unless empty, printer output to `printerCommand` (empty: the file).
struct DeviceKeyRig {
  DeviceKeyRig(const std::string& name, const std::string& graphicsMode, const std::string& keys,
               const std::string& printerCommand = {})
      : dir(testing_support::tempDir(name)), printer(printerCommand) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    previous = fs::current_path();
    fs::current_path(dir);
    if (!graphicsMode.empty()) state.graphicsMode = graphicsMode;
    state.programName = "KALMIRO";
    frontend.emplace(display, parseKeyScript(keys), dir.string());
    keyboard.emplace(*frontend, state, screen);
    keyboard->services().io = [this](int key, const std::string&) {
      return deviceService(key, screen, *keyboard, state, printer, messages);
    };
    screen.openFixedWindows();
  }
  ~DeviceKeyRig() { fs::current_path(previous); }

  fs::path dir, previous;
  Display display;
  FrameState state;
  Screen screen{display, state};
  MessageList messages;
  Printer printer;
  std::optional<HeadlessFrontend> frontend;
  std::optional<Keyboard> keyboard;
};

TEST(DeviceKeys, VgaDumpShowsMessage37AndPngIsWritten) {
  DeviceKeyRig rig("io_service", "VGA", "{F7}{snap box}k{C-PrtSc}z");
  rig.screen.graphik();
  rig.screen.disp(5, 5, "picture", 'R');

  EXPECT_EQ(rig.keyboard->getkey(), 'z');  // both device keys were consumed
  std::ifstream box(rig.dir / "box.txt");
  std::string text((std::istreambuf_iterator<char>(box)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Start program with KALMIRO EGA"), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(rig.dir / "KA1.PNG"));
  EXPECT_FALSE(fs::exists(rig.dir / "KA1.IMG"));
  // The bars came back after the work.
  EXPECT_EQ(rig.display.gridText().at(1, 6).ch, 'K');
}

// F9 into a printer command that never ends: ESC stops the command, the
// job is abandoned silently (no message to dismiss) and the key reader goes
// on.
TEST(DeviceKeys, EscEndsAPrinterCommandThatNeverEnds) {
  DeviceKeyRig rig("io_service_printer", "", "{F9}{ahead}{Esc}z", "sleep 60");
  rig.screen.disp(5, 5, "text", 'n');

  const auto start = std::chrono::steady_clock::now();
  const int key = rig.keyboard->getkey();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  EXPECT_EQ(key, 'z');
  EXPECT_LT(seconds, 10);
  EXPECT_FALSE(rig.printer.isOpen());
}

}  // namespace
}  // namespace kalmiro
