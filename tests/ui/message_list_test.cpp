// Messages, the error texts and the error box.
#include "ui/message_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/derivative.h"
#include "data/messages.h"
#include "tests/support/expect_error.h"
#include "tests/support/key_script_fixture.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

// Each message's text comes back from messageText, and raiseMessage throws an error numbered with
// the enum's integer value that carries the same text.
TEST(Messages, RaisedByName) {
  const std::pair<Msg, const char*> cases[] = {
      {Msg::kPleaseWait, "Please wait "},
      {Msg::kImproperInput, "Improper input"},
      {Msg::kUndefinedValue, "No solution"},
      {Msg::kAccuracy, "Accuracy # = #### points"},
  };
  for (const auto& [message, text] : cases) {
    EXPECT_EQ(messageText(message), text);
    EXPECT_ERROR(raiseMessage(message), static_cast<int>(message), text);
  }
  // A second argument replaces the table text in the raised error, while the number stays that of
  // kFileNotFound, 28.
  EXPECT_ERROR(raiseMessage(Msg::kFileNotFound, "File ka.prm not found"), 28,
               "File ka.prm not found");
}

TEST(Messages, TableAndErrorTexts) {
  MessageList messages;
  // The table holds 42 entries numbered from 1, so index 0 and index 43 both fall outside it and
  // give an empty string instead of failing.
  ASSERT_EQ(messages.size(), 42u);
  EXPECT_EQ(messages.text(1), "Please wait ");
  EXPECT_EQ(messages.text(28), "File not found     ");
  EXPECT_EQ(messages.text(42), "Accuracy # = #### points");
  EXPECT_EQ(messages.text(0), "");
  EXPECT_EQ(messages.text(43), "");

  // Known numbers map to fixed texts, some of them padded such as the overflow text with two
  // leading spaces. An unknown number such as 230 gives the number, one space and the error's own
  // text with its outer spaces trimmed.
  const std::pair<Error, const char*> cases[] = {
      {Error(5, "x"), "No solution"},
      {Error(-24, "x"), "Division by Zero"},
      {Error(Error::kOverflow, "Overflow"), "  *** overflow ***"},
      {Error(Error::kMalformedNumber, "bad"), "Improper input"},
      {Error(Error::kImproperArgument, "sqrt"), "Improper argument"},
      {Error(Error::kDivisionByZero, "div"), "Division by Zero"},
      {Error(Error::kSingularMatrix, "inv"), "Singular matrix"},
      {Error(Error::kDiskFull, "full"), "Disk full"},
      {Error(Error::kFileExists, "e"), "File does not exist"},
      {Error(Error::kWrongFileType, "t"), "Wrong file type  "},
      {Error(Error::kFileIo, "io"), "Device not available"},
      {Error(Error::kNoGraphics, "g"), "No graphics available"},
      {Error(230, "  Negative argument of sqr$  "), "230 Negative argument of sqr$"},
      // The derivative's syntax error is its own, not message 1 "Please wait ".
      {Error(derivative_error::kSyntax, "SYNTAX"), "10001 SYNTAX"},
  };
  for (const auto& [error, text] : cases)
    EXPECT_EQ(messages.errorText(error), text) << error.number();
  // Given a file name, the not-found text has the name set into it and keeps its trailing padding.
  EXPECT_EQ(messages.errorText(Error(Error::kFileNotFound, "missing"), "TEST.DAT"),
            "File TEST.DAT not found     ");
}

struct BoxFixture : testing_support::KeyScriptFixture {
  void start(const std::string& keys) { startKeys(keys, "box_test"); }
};

TEST_F(BoxFixture, ErrorBoxIsCentredAndRestoresTheScreen) {
  // The snap is taken when disperr reads its key, so the picture holds the box; the following "x"
  // is the key that closes it.
  start("{snap box}x");
  screen.disp(13, 25, "underneath", 'n');
  // Take the picture while the box is up: the snap runs at the key read.
  disperr(screen, *keyboard, messages, Error(5, "No solution"));
  // Once disperr returns, every cell the box covered is written back, both the blanks left of the
  // text and the text itself.
  EXPECT_EQ(row(13).substr(19, 5), std::string(5, ' '));  // restored
  EXPECT_EQ(row(13).substr(24, 10), "underneath");
  EXPECT_NE(snapRow("box", 13).find("│              No solution               │"),
            std::string::npos)
      << snapRow("box", 13);
}

TEST_F(BoxFixture, BoxLayout) {
  start("");
  screen.disp(13, 25, "underneath", 'n');
  // With an empty script the key read inside disperr throws ScriptEnded, so the box is never taken
  // down and its layout can be checked here.
  try {
    disperr(screen, *keyboard, messages, Error(5, "No solution"));
  } catch (const ScriptEnded&) {
  }
  // Rows 12..14 from column 20, 42 columns wide, the text centred in 40.
  EXPECT_EQ(row(12).substr(19, 42), "\xDA" + std::string(40, '\xC4') + "\xBF");
  // "No solution" is 11 characters in a 40-wide inside: 29 spare columns split as 14 before and 15
  // after.
  EXPECT_EQ(row(13).substr(19, 42),
            "\xB3" + std::string(14, ' ') + "No solution" + std::string(15, ' ') + "\xB3");
  EXPECT_EQ(row(14).substr(19, 42), "\xC0" + std::string(40, '\xC4') + "\xD9");
  // 78 is the 'i' attribute of the EGA colour row.
  EXPECT_EQ(display.text().at(13, 20).attr, 78);
  // Row 11 stays blank, so the box spans exactly rows 12 to 14.
  EXPECT_EQ(row(11).substr(19, 42), std::string(42, ' '));
}

TEST_F(BoxFixture, EscShowsNothingAndSoundFollowsOff) {
  start("");
  // Error 27 draws nothing and reads no key, so the empty script does not end here.
  disperr(screen, *keyboard, messages, Error(27, "ESC pressed"));  // no key read
  EXPECT_EQ(row(13), std::string(80, ' '));
  // The two ready calls, one before and one after soundOff is set, record one tune between them.
  ready(*keyboard, state);
  state.soundOff = true;
  ready(*keyboard, state);
  ASSERT_EQ(frontend->tunes().size(), 1u);
  EXPECT_EQ(frontend->tunes()[0], "t600 o4 b g b");
  // The text goes to row 20 from column 6 in attribute 9, the 'R' colour.
  wait(screen, messages, 20);
  EXPECT_EQ(row(20).substr(5, 12), "Please wait ");
  EXPECT_EQ(display.text().at(20, 6).attr, 9);
}

}  // namespace
}  // namespace kalmiro
