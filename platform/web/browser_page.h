#pragma once

// The browser frontend: the program compiled to WebAssembly, shown on the
// canvas of its page (platform/web/page/). The page owns the keyboard, the
// storage of the program's folder, the sound and the file panel; this side
// renders the picture and turns the page's keys into key events.

#include <memory>

#include "platform/display.h"
#include "platform/frontend.h"

namespace kalmiro {

// The frontend of the page. A key script in the page's address is typed
// first, as the headless frontend types it; a malformed one is shown as a
// message on the page and not typed. Then the keys come from the keyboard
// and the page's key buttons. Waiting for a key sleeps until the page hands
// one over; long computations that look for a waiting key let the page take
// its events at least every few dozen milliseconds.
std::unique_ptr<Frontend> openBrowserPage(Display& display);

// Tells the page that the program has ended with `exitStatus`.
void closeBrowserPage(int exitStatus);

}  // namespace kalmiro
