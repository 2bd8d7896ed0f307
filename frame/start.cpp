#include <csignal>
#include <iostream>
#include <new>

#include "frame/main_loop.h"
#include "platform/error.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "platform/terminal_module.h"

namespace kalmiro {

namespace {

int runChecked(const std::vector<std::string>& args, const WindowOpener& openWindow,
               std::ostream& out, std::ostream& err) {
  // Past a file-size limit a write fails (EFBIG) and reaches the disk-full
  // handling, instead of the signal ending the program mid-write.
  std::signal(SIGXFSZ, SIG_IGN);
  CommandLine line;
  KeyScript script;
  try {
    line = parseCommandLine(args);
    if (line.help) {
      out << usageText();
      return 0;
    }
    if (line.version) {
      out << "KALMIRO 7.1\n";
      return 0;
    }
    if (line.haveKeys && !line.headless) throw UsageError("--keys and --keys-file need --headless");
    if (line.headless && !line.haveKeys) throw UsageError("--headless needs --keys or --keys-file");
    if (line.print && !line.headless) throw UsageError("--print needs --headless");
    if (line.headless) script = parseKeyScript(line.keys);
  } catch (const UsageError& error) {
    err << "kalmiro: " << error.what() << "\n" << usageText();
    return 2;
  }

  const std::string argumentText = joinStartWords(line.words);

  Display display;
  std::unique_ptr<Frontend> frontend;
  HeadlessFrontend* headless = nullptr;
  try {
    if (line.headless) {
      auto scripted = std::make_unique<HeadlessFrontend>(display, std::move(script), line.snapDir,
                                                         line.print ? &out : nullptr);
      headless = scripted.get();
      frontend = std::move(scripted);
    } else if (openWindow) {
      frontend = openWindow(display, line);
    } else {
      throw StartupError("this build has no window frontend");
    }
  } catch (const UsageError& error) {
    err << "kalmiro: " << error.what() << "\n";
    return 2;
  } catch (const UnusableTerminal& error) {
    err << "kalmiro: no terminal to run in (" << error.what()
        << "); to run without one use: kalmiro --headless --keys '...'\n";
    return 2;
  } catch (const StartupError& error) {
    err << "kalmiro: " << error.what() << "\n";
    if (!line.headless)
      err << "kalmiro: to run without a window use: kalmiro --headless --keys '...'\n";
    return 1;
  }

  Program program(display, *frontend, line.printerCommand);
  try {
    program.init(argumentText);
    program.run();
    // QUIT before the script ran out: the final picture is the empty screen.
    if (headless != nullptr) headless->snap("final");
  } catch (const ScriptEnded&) {
    return 0;
  } catch (const std::runtime_error& error) {
    // Only a StartupError (a snap that cannot be written) or an Error outside
    // the main loop's trap (start-up trouble) gets here.
    err << "kalmiro: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int runKalmiro(const std::vector<std::string>& args, const WindowOpener& openWindow,
               std::ostream& out, std::ostream& err) {
  try {
    return runChecked(args, openWindow, out, err);
  } catch (const std::bad_alloc&) {
    // Inside the main loop a failed allocation is a message; before and
    // after it (a key script to parse, the start-up) the run ends.
    err << "kalmiro: out of memory\n";
    return 1;
  }
}

}  // namespace kalmiro
