#pragma once

#include <string>

#include "algebra/primes.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The printer and file output of the list topics: `text` (line feeds) goes
// with CR LF to the printer (output 1) or replaces the file `fileName`
// (output 2), whole, so a failed write leaves no part of a list behind; then
// "Ready" at row 19. Returns true when the file was then shown in the
// browser, so the topic starts over without waiting for a key.
bool writeList(TopicContext& topic, int output, const std::string& fileName,
               const std::string& text);

// The two prime topics of the ALGEBRA section with the input they keep
// between calls, so their masks reopen with the previous values.
class PrimeTopics {
 public:
  // primz: lists the primes or twin primes of an interval on the screen,
  // the printer or into PRIM.TXT. Loops until ESC.
  void primz(TopicContext& topic);
  // primf: factorises a natural number. Loops until ESC.
  void primf(TopicContext& topic);

  PrimeTable& table() { return table_; }

 private:
  PrimeTable table_;
  MaskData listInput_{2, 2};    // a, b / selection, output
  MaskData factorInput_{1, 1};  // n
};

}  // namespace kalmiro
