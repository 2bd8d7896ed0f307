// The device keys inside the key reader: failures shown, dialogue kept.
#include "output/io_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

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

TEST(DeviceKeys, VgaDumpShowsMessage37AndPngIsWritten) {
  fs::path dir = testing_support::tempDir("io_service");
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path previous = fs::current_path();
  fs::current_path(dir);

  Display display;
  FrameState state;
  state.graphicsMode = "VGA";
  state.programName = "KALMIRO";
  Screen screen(display, state);
  MessageList messages;
  Printer printer;
  HeadlessFrontend frontend(display, parseKeyScript("{F7}{snap box}k{C-PrtSc}z"), dir.string());
  Keyboard keyboard(frontend, state, screen);
  keyboard.services().io = [&](int key, const std::string&) {
    return deviceService(key, screen, keyboard, state, printer, messages);
  };
  screen.openFixedWindows();
  screen.graphik();
  screen.disp(5, 5, "picture", 'R');

  int key = keyboard.getkey();
  fs::current_path(previous);

  EXPECT_EQ(key, 'z');  // both device keys were consumed
  std::ifstream box(dir / "box.txt");
  std::string text((std::istreambuf_iterator<char>(box)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Start program with KALMIRO EGA"), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(dir / "KA1.PNG"));
  EXPECT_FALSE(fs::exists(dir / "KA1.IMG"));
  // The bars came back after the work.
  EXPECT_EQ(display.gridText().at(1, 6).ch, 'K');
}

// F9 into a printer command that never ends: ESC stops the command, the
// job is abandoned silently (no message to dismiss) and the key reader goes
// on.
TEST(DeviceKeys, EscEndsAPrinterCommandThatNeverEnds) {
  fs::path dir = testing_support::tempDir("io_service_printer");
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path previous = fs::current_path();
  fs::current_path(dir);

  Display display;
  FrameState state;
  state.programName = "KALMIRO";
  Screen screen(display, state);
  MessageList messages;
  Printer printer("sleep 60");
  HeadlessFrontend frontend(display, parseKeyScript("{F9}{ahead}{Esc}z"), dir.string());
  Keyboard keyboard(frontend, state, screen);
  keyboard.services().io = [&](int key, const std::string&) {
    return deviceService(key, screen, keyboard, state, printer, messages);
  };
  screen.openFixedWindows();
  screen.disp(5, 5, "text", 'n');

  const auto start = std::chrono::steady_clock::now();
  const int key = keyboard.getkey();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fs::current_path(previous);

  EXPECT_EQ(key, 'z');
  EXPECT_LT(seconds, 10);
  EXPECT_FALSE(printer.isOpen());
}

}  // namespace
}  // namespace kalmiro
