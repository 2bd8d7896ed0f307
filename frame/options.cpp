/*
 * Reads the command line in two layers. parseCommandLine takes out the double-dash options and
 * keeps up to three other words. joinStartWords glues those words into one argument text, and
 * parseStartWords reads the directory, the display words and the P section/item pair from it. Both
 * text steps use directoryStart, so the joined text and its parse agree on where a directory
 * begins.
 */
#include "frame/options.h"

#include <algorithm>
#include <cctype>

#include "platform/display_mode.h"
#include "platform/error.h"
#include "platform/key_script.h"

namespace kalmiro {

namespace {

std::string upper(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

// Where the directory of `text` begins: at its first separator, moved back
// over a drive letter and colon or over the "." or ".." of a relative path
// just before it; npos when the text holds no separator.
size_t directoryStart(const std::string& text) {
  // Examples: "C:\KAL\" has its first separator at 2 with a colon before it and gives 0; "../x/"
  // gives 0; "./x/" gives 0; "EGA./docs/" finds a "." before the separator at 4 and gives 3.
  size_t first = std::string::npos;
  for (size_t i = 0; i < text.size() && first == std::string::npos; ++i)
    if (isSeparator(text[i])) first = i;
  // A text that starts with a separator has its directory begin at 0.
  if (first == std::string::npos || first == 0) return first;
  if (first >= 2 && text[first - 1] == ':') return first - 2;
  if (text[first - 1] != '.') return first;
  return first >= 2 && text[first - 2] == '.' ? first - 2 : first - 1;
}

}  // namespace

StartOptions parseStartWords(const std::string& argumentText) {
  StartOptions options;
  // searched is the text the options are looked for in; the directory is replaced by one space, so
  // its letters are never read as options and the words on either side do not join up.
  std::string searched = argumentText;

  // Directory: from its start to the last separator.
  size_t first = directoryStart(argumentText);
  if (first != std::string::npos) {
    // The directory runs to the last separator anywhere in the text, trailing separator included,
    // and is copied from the text before upper-casing, so its case is kept. Example:
    // "EGA./docs/MONO" gives programDir "./docs/" and searched "EGA MONO".
    size_t last = argumentText.find_last_of("\\/");
    options.programDir = argumentText.substr(first, last - first + 1);
    searched.replace(first, last - first + 1, " ");
  }

  std::string text = upper(searched);
  auto has = [&](const char* word) { return text.find(word) != std::string::npos; };
  // Later tests win, so a text with both CGA and EGA asks for EGA; with none of the three words
  // the default mode stays.
  if (has("CGA")) options.requestedMode = display_mode::kHires;
  if (has("HGC")) options.requestedMode = display_mode::kHercules;
  if (has("EGA")) options.requestedMode = display_mode::kEgaHires;
  options.monoColours = has("MONO");
  options.invertDumps = has("INV");
  // Each word matches anywhere as a substring of the remaining text.
  options.soundOff = has("OFF");

  // The first P in the remaining text is used. The next character gives the section, 1 to 7, and
  // the one after gives the item, 1 to 9 or A to C for 10 to 12. A character outside these sets
  // gives 0, so "P3B" means section 3, item 11.
  size_t p = text.find('P');
  if (p != std::string::npos) {
    static const std::string kSections = "1234567";
    static const std::string kItems = "123456789ABC";
    if (p + 1 < text.size()) {
      size_t s = kSections.find(text[p + 1]);
      options.section = s == std::string::npos ? 0 : static_cast<int>(s) + 1;
    }
    if (p + 2 < text.size()) {
      size_t i = kItems.find(text[p + 2]);
      options.item = i == std::string::npos ? 0 : static_cast<int>(i) + 1;
    }
  }
  return options;
}

std::string joinStartWords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    // Joined as it is, "docs/" would lose "docs" to the word before it or
    // to the option search; "./docs/" names the same folder and keeps it.
    size_t start = directoryStart(word);
    // Only a word whose directory begins after its first character gets "./"; words whose
    // directory starts at 0, such as "/x/", "C:\x\" or "../x/", are joined unchanged.
    if (start != std::string::npos && start > 0) text += "./";
    text += word;
  }
  return text;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool graphicsGiven = false;
  // value takes the next argument as the option's value and moves i past it, so the loop does not
  // read it again as a word.
  auto value = [&](size_t& i, const std::string& option) {
    if (i + 1 >= args.size()) throw UsageError("option " + option + " needs a value");
    return args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Words beyond the third are dropped without a message.
    if (arg.rfind("--", 0) != 0) {
      if (line.words.size() < 3) line.words.push_back(arg);
      continue;
    }
    std::string option = arg;
    std::string inlineValue;
    bool hasInline = false;
    // "--option=value" carries its value inline; a flag given this way fails the flag tests and
    // ends as an unknown option.
    if (size_t eq = arg.find('='); eq != std::string::npos) {
      option = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
      hasInline = true;
    }
    auto take = [&] { return hasInline ? inlineValue : value(i, option); };
    if (option == "--headless" && !hasInline) {
      line.headless = true;
    } else if (option == "--terminal" && !hasInline) {
      line.terminal = true;
    } else if (option == "--graphics") {
      const std::string form = take();
      if (form == "auto")
        line.graphics = TerminalGraphics::kAuto;
      else if (form == "symbols")
        line.graphics = TerminalGraphics::kSymbols;
      else if (form == "sixel")
        line.graphics = TerminalGraphics::kSixel;
      else if (form == "kitty")
        line.graphics = TerminalGraphics::kKitty;
      else
        throw UsageError("--graphics takes auto, symbols, sixel or kitty, not " + form);
      graphicsGiven = true;
    } else if (option == "--keys") {
      line.keys = take();
      line.haveKeys = true;
    } else if (option == "--keys-file") {
      line.keys = readKeyScriptFile(take());
      line.haveKeys = true;
    } else if (option == "--snap-dir") {
      line.snapDir = take();
    } else if (option == "--print" && !hasInline) {
      line.print = true;
    } else if (option == "--printer") {
      line.printerCommand = take();
    } else if (option == "--help" && !hasInline) {
      line.help = true;
    } else if (option == "--version" && !hasInline) {
      line.version = true;
    } else {
      throw UsageError("unknown option " + option);
    }
  }
  // The combination rules are checked only after every argument is read, so the order of the
  // options does not matter.
  if (line.terminal && line.headless)
    throw UsageError("--terminal and --headless exclude each other");
  if (graphicsGiven && !line.terminal) throw UsageError("--graphics needs --terminal");
  return line;
}

std::string usageText() {
  return "usage: kalmiro [word ...] [--terminal [--graphics FORM]]\n"
         "               [--headless] [--keys SCRIPT | --keys-file FILE]\n"
         "               [--snap-dir DIR] [--print] [--printer COMMAND] [--help] [--version]\n"
         "  words (up to three, joined): CGA HGC EGA MONO INV OFF, a directory, P<section><item>\n"
         "  --terminal          run in this terminal instead of a window\n"
         "  --graphics FORM     how a terminal shows graphics: auto (default: what the\n"
         "                      terminal answers), symbols, sixel or kitty\n"
         "  --headless          run without a window, typing the key script\n"
         "  --keys SCRIPT       keys to type; {Enter}, {F1}, {C-a}... for other keys,\n"
         "                      {snap NAME} writes NAME.txt and NAME.png,\n"
         "                      {ahead} marks the next key as typed while the program works\n"
         "  --keys-file FILE    the key script read from a file\n"
         "  --snap-dir DIR      where snaps and final.txt/final.png go (default .)\n"
         "  --print             also write the text of every snap and the final screen\n"
         "                      to standard output\n"
         "  --printer COMMAND   send printer output to a command instead of printer.out\n";
}

}  // namespace kalmiro
