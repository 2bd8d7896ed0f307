/*
 * Runs the two prime topics and the list output they share. Each topic shows its page and rereads
 * its input mask until the values are acceptable. It then computes through the prime table kept in
 * the object, shows or writes the result, and waits for a key. No return or break leaves either
 * outer loop, so only an exception raised by a call inside ends it.
 */
#include "algebra/prime_topics.h"

#include "data/messages.h"
#include "data/page_data.h"
#include "numbers/whole_range.h"
#include "output/printer.h"
#include "platform/error.h"
#include "ui/item_file.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

bool writeList(TopicContext& topic, int output, const std::string& fileName,
               const std::string& text) {
  // The text is converted once, so the printer and the file get the same CR LF bytes.
  const std::string bytes = withCrLf(text);
  if (output == 1) {
    // ESC while the printer command takes the list stops it and abandons
    // the job, as during the listing itself.
    LentPoll lent(topic.printer, topic.keyboard.pollCallback());
    topic.printer.write(bytes);
    topic.printer.close();
  } else {
    // Every output other than 1 goes to the file.
    replaceFile(fileName, bytes);
  }
  topic.screen.disp(19, 6, topic.messages.text(2), 'n');
  // Only file output with a browse service goes on to the browser; printer output or a missing
  // service returns false.
  if (output != 2 || !topic.keyboard.services().browse) return false;
  topic.keyboard.services().browse(fileName);
  return true;
}

void PrimeTopics::primz(TopicContext& topic) {
  Screen& screen = topic.screen;
  Poll poll = topic.keyboard.pollCallback();
  for (;;) {
    screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, primeListPageData());
    // An empty or reversed range is said to be one, and the mask read again.
    for (;;) {
      topic.mask.rm(listInput_);
      // The upper bound must exceed the lower one, so b = a is also an improper interval.
      if (listInput_.value(1, 2) > listInput_.value(1, 1)) break;
      reported(topic, [] { raiseMessage(Msg::kImproperInterval); });
    }
    // Any nonzero selection becomes 1, and the output choice is clamped to 0..9.
    int selection = listInput_.value(2, 1) != 0 ? 1 : 0;
    int output = clampedWhole(listInput_.value(2, 2), 0, 9);

    wait(screen, topic.messages, 19);
    PrimeListing listing =
        listPrimes(table_, listInput_.value(1, 1), listInput_.value(1, 2), selection, poll);

    if (output == 1 || output == 2) {
      // When the list file was browsed, the topic starts over at once without waiting for a key.
      if (writeList(topic, output, "PRIM.TXT", primeListText(listing.numbers, listing.summary, 72)))
        continue;
    } else {
      screen.text(screen_kind::kMoveOn);
      PrimeScreen page = primeScreen(listing);
      for (const ScreenText& number : page.numbers)
        screen.disp(number.cell.row, number.cell.column, number.text, 'n');
      screen.disp(page.summary.cell.row, page.summary.cell.column, page.summary.text, 'S');
    }
    topic.keyboard.getkey();
  }
}

void PrimeTopics::primf(TopicContext& topic) {
  Screen& screen = topic.screen;
  Poll poll = topic.keyboard.pollCallback();
  screen.text(screen_kind::kMoveOn);
  for (;;) {
    screen.clr(8, 12, 2, 78);
    showPage(topic.state, topic.mask, primeFactorPageData());
    // 0, 1 and negative numbers have no factorization into primes.
    for (;;) {
      topic.mask.rm(factorInput_);
      // n must be at least 2; otherwise the message is shown and the mask is read again.
      if (factorInput_.value(1, 1) > 1) break;
      reported(topic, [] { raiseMessage(Msg::kImproperArgument); });
    }
    double n = factorInput_.value(1, 1);
    // The argument is checked against kMaxPrimeArgument before it is converted to an unsigned
    // 64-bit integer.
    if (n > static_cast<double>(kMaxPrimeArgument)) raiseMessage(Msg::kOverflow);
    std::string text = primfac(table_, static_cast<uint64_t>(n), poll);
    screen.disp(8, 23, text, 'n');
    topic.keyboard.getkey();
  }
}

}  // namespace kalmiro
