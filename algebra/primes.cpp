#include "algebra/primes.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "data/messages.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/program_folder.h"

namespace kalmiro {

namespace {

[[noreturn]] void raiseOverflow() {
  raiseMessage(Msg::kOverflow);
}
[[noreturn]] void raiseImproperArgument() {
  raiseMessage(Msg::kImproperArgument);
}

void checkArgument(int64_t x) {
  if (x > kMaxPrimeArgument || x < -kMaxPrimeArgument) raiseOverflow();
}

// Integer text without blanks, as the number formatter writes whole numbers.
std::string integerText(uint64_t v) {
  return std::to_string(v);
}

// The trial divisors above the table: the numbers 6k - 1 and 6k + 1 from
// 65537 on (steps alternating 2 and 4). `poll` runs after every kPollEvery of
// them, which keeps the keyboard answering within a fraction of a millisecond.
constexpr uint64_t kFirstLargeCandidate = 65537;
constexpr uint64_t kPollEvery = 1 << 16;

// Both helpers divide in double precision, which is several times faster
// than 64-bit integer division. Every argument is at most 2^53 and so exact;
// the rounded quotient is off by at most one and is corrected in integers.

// Whether p divides m exactly: when it does, m / p is exact in a double.
inline bool divides(uint64_t m, uint64_t p) {
  const auto quotient = static_cast<uint64_t>(static_cast<double>(m) / static_cast<double>(p));
  return quotient * p == m;
}

// m mod p.
inline uint64_t remainder(uint64_t m, uint64_t p) {
  const auto quotient = static_cast<int64_t>(static_cast<double>(m) / static_cast<double>(p));
  auto r = static_cast<int64_t>(m) - quotient * static_cast<int64_t>(p);
  if (r < 0) r += static_cast<int64_t>(p);
  if (r >= static_cast<int64_t>(p)) r -= static_cast<int64_t>(p);
  return static_cast<uint64_t>(r);
}

// The primes below 65536 by a sieve of Eratosthenes: what a sound prime
// table holds, computed once to check the loaded file against.
const std::vector<uint32_t>& smallPrimes() {
  static const std::vector<uint32_t> primes = [] {
    std::vector<bool> composite(65536, false);
    std::vector<uint32_t> found;
    for (uint32_t n = 2; n < 65536; ++n) {
      if (composite[n]) continue;
      found.push_back(n);
      for (uint32_t m = n * n; m < 65536; m += n) composite[m] = true;
    }
    return found;
  }();
  return primes;
}

void primTable(PrimeTable& table, int64_t a, int64_t b, int mode, NumberList& list) {
  const auto& primes = table.primes();
  if (mode == 0) {
    for (uint32_t p : primes) {
      if (p > b) break;
      if (p > a) list.put(p);
    }
    return;
  }
  for (size_t i = 0; i + 1 < primes.size(); ++i) {
    const int64_t p = primes[i];
    const int64_t q = primes[i + 1];
    if (q > b) break;
    if (p > a && q - p == 2) {
      list.put(p);
      list.put(q);
    }
  }
}

// Sieves the numbers a + 1 .. a + L (L = the count rounded up to 2000) and
// appends the offsets j of the primes a + j <= b. Here a >= 15537, so no
// sieving prime lies inside the segment.
void primSieve(PrimeTable& table, int64_t a, int64_t b, int mode, const Poll& poll,
               NumberList& list) {
  const auto base = static_cast<uint64_t>(a);
  const uint64_t count = static_cast<uint64_t>(b - a);
  const uint64_t length = (count + 1999) / 2000 * 2000;
  const uint64_t top = base + length;
  // candidate[j] for j = 1 .. length: a + j is odd and has no factor found yet.
  std::vector<uint8_t> candidate(length + 1, 0);
  for (uint64_t j = 1; j <= length; ++j) candidate[j] = (base + j) % 2;

  // Offset of the first odd multiple of p above a; it is never p itself, as
  // every sieving prime is at most sqrt(a + L) < a.
  auto firstOffset = [&](uint64_t p) {
    uint64_t j = p - base % p;
    if ((base + j) % 2 == 0) j += p;
    return j;
  };
  const auto& primes = table.primes();
  for (size_t i = 1; i < primes.size(); ++i) {
    const uint64_t p = primes[i];
    if (p * p > top) break;
    for (uint64_t j = firstOffset(p); j <= length; j += 2 * p) candidate[j] = 0;
  }
  // Candidates above the table are larger than the segment: one multiple at
  // most falls into it.
  uint64_t step = 2;
  uint64_t tested = 0;
  for (uint64_t q = kFirstLargeCandidate; q * q <= top; q += step, step = 6 - step) {
    const uint64_t j = q - remainder(base, q);
    if (j <= length) candidate[j] = 0;
    if (++tested % kPollEvery == 0 && poll) poll();
  }

  if (mode == 0) {
    for (uint64_t j = 1; j <= count; ++j)
      if (candidate[j]) list.put(j);
    return;
  }
  for (uint64_t j = 3; j <= count; ++j) {
    if (candidate[j] && candidate[j - 2]) {
      list.put(j - 2);
      list.put(j);
    }
  }
}

}  // namespace

std::filesystem::path findPrimeTableFile(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  std::error_code ec;
  for (const auto& candidate :
       {folder / PrimeTable::kFileName, folder / "data" / PrimeTable::kFileName})
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  return {};
}

void PrimeTable::getpr() {
  if (loaded()) return;
  std::filesystem::path path = file_;
  if (path.empty()) path = findPrimeTableFile();
  if (path.empty()) {
    const auto folder = programFolder();
    raiseMessage(Msg::kFileNotFound, std::string("File ") + kFileName + " not found      in " +
                                         folder.string() + " or " + (folder / "data").string());
  }
  // A FIFO or device under the name must not block, and anything longer
  // than the table is not the table.
  FileBytes file = readRegularFile(path, kFileBytes);
  switch (file.status) {
    case FileRead::kOk:
      break;
    case FileRead::kMissing:
      raiseMessage(Msg::kFileNotFound, "File " + path.string() + " not found     ");
    case FileRead::kFailed:
      raiseMessage(Msg::kDeviceNotAvailable, "Cannot read the prime table " + path.string());
    case FileRead::kNotRegular:
    case FileRead::kTooLarge:
      raiseMessage(Msg::kWrongFileType, "Prime table " + path.string() + " is not a table file");
  }
  const std::string& bytes = file.bytes;
  if (bytes.size() != kFileBytes) {
    raiseMessage(Msg::kWrongFileType, "Prime table " + path.string() +
                                          " is too short: " + std::to_string(bytes.size()) +
                                          " of " + std::to_string(kFileBytes) + " bytes");
  }
  std::vector<uint32_t> primes(kCount);
  for (int i = 0; i < kCount; ++i) {
    primes[i] = static_cast<uint32_t>(static_cast<uint8_t>(bytes[2 * i])) << 8 |
                static_cast<uint8_t>(bytes[2 * i + 1]);
  }
  // Every routine trusts the table (it divides by its entries and stops at
  // their squares), so a damaged one is refused whole: it must be exactly
  // the primes below 65536, which a small sieve tells at once.
  if (primes != smallPrimes())
    raiseMessage(Msg::kWrongFileType,
                 "Prime table " + path.string() + " does not hold the primes below 65536");
  primes_ = std::move(primes);
}

const std::vector<uint32_t>& PrimeTable::primes() {
  getpr();
  return primes_;
}

uint32_t PrimeTable::prime(int i) {
  if (i < 1 || i > kCount) raiseImproperArgument();
  return primes()[i - 1];
}

void NumberList::put(uint64_t v) {
  if (v > kMaxEntry) raiseOverflow();
  for (int shift = 40; shift >= 0; shift -= 8) bytes_.push_back(static_cast<char>(v >> shift));
}

uint64_t NumberList::get(size_t i) const {
  if (i < 1 || i > nlist()) raiseImproperArgument();
  uint64_t v = 0;
  for (size_t k = 6 * (i - 1); k < 6 * i; ++k) v = v << 8 | static_cast<uint8_t>(bytes_[k]);
  return v;
}

NumberList prim(PrimeTable& table, int64_t a, int64_t b, int mode, const Poll& poll) {
  checkArgument(a);
  checkArgument(b);
  NumberList list;
  b = std::min(b, a + kMaxPrimeInterval);
  if (b <= a) return list;
  if (b < kSieveFrom)
    primTable(table, a, b, mode, list);
  else
    primSieve(table, a, b, mode, poll, list);
  return list;
}

PrimeInterval cutInterval(double a, double b) {
  const auto limit = static_cast<double>(kMaxPrimeArgument);
  if (!std::isfinite(a) || !std::isfinite(b) || std::abs(a) > limit || std::abs(b) > limit)
    raiseOverflow();
  PrimeInterval interval;
  interval.a = 2 * static_cast<int64_t>(std::floor(a / 2));
  interval.b = static_cast<int64_t>(std::floor(b));
  if (interval.b > interval.a + kMaxPrimeInterval) {
    interval.b = interval.a + kMaxPrimeInterval;
    interval.cut = true;
  }
  interval.offset = interval.b >= kSieveFrom ? interval.a : 0;
  return interval;
}

PrimeListing listPrimes(PrimeTable& table, double a, double b, int mode, const Poll& poll) {
  PrimeListing listing;
  listing.interval = cutInterval(a, b);
  const NumberList list = prim(table, listing.interval.a, listing.interval.b, mode, poll);
  listing.numbers.reserve(list.nlist());
  for (size_t i = 1; i <= list.nlist(); ++i)
    listing.numbers.push_back(list.get(i) + static_cast<uint64_t>(listing.interval.offset));
  listing.summary = primeSummary(list.nlist(), mode);
  return listing;
}

std::string primeSummary(size_t count, int mode) {
  if (mode == 0) return std::to_string(count) + " prime numbers";
  return std::to_string(count / 2) + " twin primes";
}

std::string fillLines(const std::vector<std::string>& items, int margin) {
  std::string text;
  size_t column = 0;  // characters on the current line
  for (const std::string& item : items) {
    if (column > 0 && column + item.size() > static_cast<size_t>(margin)) {
      text += '\n';
      column = 0;
    }
    text += item;
    column += item.size();
  }
  return text;
}

std::string primeListText(const std::vector<uint64_t>& numbers, const std::string& summary,
                          int margin) {
  std::vector<std::string> items;
  items.reserve(numbers.size());
  for (uint64_t v : numbers) items.push_back(integerText(v) + "  ");
  return fillLines(items, margin) + '\n' + summary + '\n';
}

ScreenCell tab(int i, int k) {
  if (i < 1 || k < 1) raiseImproperArgument();
  return {(i - 1) / k + 4, (i - 1) % k * (74 / k) + 6};
}

int numbersPerLine(int64_t b) {
  const size_t width = std::min<size_t>(std::to_string(b).size(), 15);
  return static_cast<int>(74 / (width + 1));
}

PrimeScreen primeScreen(const PrimeListing& listing) {
  constexpr int kLastRow = 22;
  PrimeScreen screen;
  const int k = numbersPerLine(listing.interval.b);
  int lastRow = 3;  // the row above the first line of numbers
  for (size_t i = 0; i < listing.numbers.size(); ++i) {
    const ScreenCell cell = tab(static_cast<int>(i + 1), k);
    if (cell.row > kLastRow) {
      screen.hidden = listing.numbers.size() - i;
      break;
    }
    screen.numbers.push_back({cell, integerText(listing.numbers[i])});
    lastRow = cell.row;
  }
  screen.summary = {{lastRow + 2, 6}, listing.summary};
  return screen;
}

int tryDivide(std::string& text, uint64_t& m, uint64_t p) {
  if (p < 2) raiseImproperArgument();
  int k = 0;
  while (m % p == 0) {
    m /= p;
    ++k;
  }
  if (k > 0) {
    text += kTimes + integerText(p);
    if (k > 1) text += "^" + std::to_string(k);
  }
  return k;
}

std::string primfac(PrimeTable& table, uint64_t n, const Poll& poll) {
  if (n < 2) raiseImproperArgument();
  if (n > static_cast<uint64_t>(kMaxPrimeArgument)) raiseOverflow();
  uint64_t m = n;
  std::string text;
  const auto& primes = table.primes();
  bool beyondTable = true;
  for (uint64_t p : primes) {
    if (p * p > m) {
      beyondTable = false;
      break;
    }
    tryDivide(text, m, p);
  }
  if (beyondTable) {
    uint64_t step = 2;
    uint64_t tested = 0;
    for (uint64_t q = kFirstLargeCandidate; q * q <= m; q += step, step = 6 - step) {
      if (divides(m, q)) tryDivide(text, m, q);
      if (++tested % kPollEvery == 0 && poll) poll();
    }
  }
  if (m > 1) text += kTimes + integerText(m);
  text.erase(0, 3);  // the leading separator
  if (2 * m > n) return kPrimeWord;
  return text;
}

}  // namespace kalmiro
