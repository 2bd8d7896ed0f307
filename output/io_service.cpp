/*
 * Serves the dump and hardcopy keys with the screen dressed for the work. The title and key bars
 * and the world window are saved first, and the background colour is mixed by key. Afterwards the
 * palette, bars and window are put back, whether the service ended normally, by ESC or by an
 * error.
 */
#include "output/io_service.h"

#include "output/hardcopy.h"
#include "output/image_dump.h"
#include "output/printer.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/screen.h"

namespace kalmiro {

bool deviceService(int key, Screen& screen, Keyboard& keyboard, FrameState& state, Printer& printer,
                   const MessageList& messages) {
  if (key != keys::kCtrlPrtSc && (key < keys::kF7 || key > keys::kF10)) return false;
  Display& display = screen.display();
  Graphics& graphics = display.graphics();
  const WorldWindow world = graphics.world();
  const Rgb background = display.palette().at(0);
  BarImage top, bottom;
  screen.bakr(top, bottom);
  // The background mix shows which service is at work.
  static constexpr double kMix[4][3] = {
      {2 / 3.0, 2 / 3.0, 1}, {1, 2 / 3.0, 2 / 3.0}, {2 / 3.0, 1 / 3.0, 0}, {1, 2 / 3.0, 0}};
  try {
    if (key == keys::kCtrlPrtSc) {
      screen.rstr(top, bottom);  // the PNG shows the screen as the user sees it
      dumpPng(display);
    } else {
      // The row is the key's distance from F7, which the range check above keeps within the table.
      const double* mix = kMix[key - keys::kF7];
      display.palette().set(0, mix[0], mix[1], mix[2]);
      display.touch();
      if (key == keys::kF7) {
        dumpImg(display, state);
      } else if (key == keys::kF8) {
        dumpPcx(display, state);
      } else {
        // Keys typed while printing are not served: only ESC counts.
        Poll poll = [&keyboard] {
          // waitKey is called only when a key is already waiting, so the poll never blocks.
          // raiseEsc leaves through the printer and hardcopy to the catch below.
          if (keyboard.keyWaiting() && keyboard.frontend().waitKey().code == keys::kEsc) raiseEsc();
        };
        hardcopy(key == keys::kF9 ? 1 : 2, display, state, printer, poll, state.lastFileName);
      }
    }
  } catch (const Error& error) {
    // The normal background and bars are back before the error box is drawn. An ESC ends the
    // service without a message.
    display.palette().set(0, background);
    screen.rstr(top, bottom);
    if (!error.isEsc()) disperr(screen, keyboard, messages, error, state.lastFileName);
  }
  display.palette().set(0, background);
  screen.rstr(top, bottom);
  // The world window captured at the start is set again, so coordinates from before the service
  // keep their meaning.
  graphics.setWorld(world.x1, world.x2, world.y1, world.y2);
  display.touch();
  return true;
}

}  // namespace kalmiro
