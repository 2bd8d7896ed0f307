// Checks the long decimal library against bc at 60 decimals: one bc process
// computes a table of cases at 80 decimals, the test rounds bc's digits half
// away from zero to 60 decimals (the way the working precision rounds) and
// compares them with ours.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/long_decimal.h"
#include "platform/error.h"

namespace kalmiro {
namespace {

constexpr int kDecimals = 60;

struct DecimalParts {
  bool negative;
  std::string whole, fraction;
};

// A decimal text split at its sign and point.
DecimalParts splitDecimal(std::string s) {
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  std::string whole = s, fraction;
  if (size_t p = s.find('.'); p != std::string::npos) {
    whole = s.substr(0, p);
    fraction = s.substr(p + 1);
  }
  return {negative, whole, fraction};
}

// Sign, integer digits without leading zeros, fraction without trailing zeros.
std::string canonical(const std::string& s) {
  auto [negative, whole, fraction] = splitDecimal(s);
  whole.erase(0, whole.find_first_not_of('0'));
  if (whole.empty()) whole = "0";
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string r = whole + (fraction.empty() ? "" : "." + fraction);
  return (negative && r != "0" ? "-" : "") + r;
}

// bc's truncated digits rounded half away from zero to 60 decimals.
std::string roundTo60(const std::string& s) {
  auto [negative, whole, fraction] = splitDecimal(s);
  if (whole.empty()) whole = "0";
  if (fraction.size() > kDecimals) {
    bool up = fraction[kDecimals] >= '5';
    fraction.resize(kDecimals);
    if (up) {
      std::string digits = whole + fraction;
      size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        digits.insert(0, "1");
      } else {
        ++digits[i - 1];
      }
      whole = digits.substr(0, digits.size() - kDecimals);
      fraction = digits.substr(digits.size() - kDecimals);
    }
  }
  return canonical((negative ? "-" : "") + whole + "." + fraction);
}

// Random decimal text with up to `wholeDigits` integer and `fractionDigits`
// fraction digits and a random sign.
class NumberSource {
 public:
  explicit NumberSource(unsigned seed) : rng_(seed) {}
  int below(int n) { return int(rng_() % std::uint64_t(n)); }
  std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char('0' + below(10));
    return s;
  }
  std::string number(int wholeDigits, int fractionDigits, bool sign = true) {
    std::string w = digits(below(wholeDigits + 1));
    std::string f = digits(below(fractionDigits + 1));
    if (w.empty()) w = "0";
    std::string s = w + (f.empty() ? "" : "." + f);
    if (canonical(s) == "0") s = "1" + s;
    return (sign && below(2) ? "-" : "") + s;
  }

 private:
  std::mt19937_64 rng_;
};

struct Case {
  std::string label;
  std::string bc;                     // one bc expression
  std::function<std::string()> ours;  // our result as text
  int units = 0;                      // allowed difference in units of 10^-60 (times max(1,|y|))
  const char* why = "";               // the rounding rule that allows it
};

// The series functions round every term to 60 decimals when it is formed
// (a product and a short division) and when it is added, half a unit each,
// over 40 to 80 terms; the logarithm doubles its sum. Those roundings mostly
// cancel: the table stays within 10 units (16 for the logarithm), while a
// wrong constant, a lost term or a bad reduction is off by far more.
const char* kSeries = "every series term is rounded to 60 decimals where it is formed and added";
constexpr int kSeriesUnits = 10;
constexpr int kLogUnits = 16;

class LongDecimalVersusBc : public ::testing::Test {
 protected:
  void SetUp() override { h.decimals(kDecimals); }

  std::string text(const LongDecimal& x) { return h.out(x); }
  LongDecimal n(const std::string& s) { return h.in(s); }

  // Runs every bc expression in one bc process; one output line each.
  std::vector<std::string> runBc(const std::vector<Case>& cases) {
    if (std::system("command -v bc > /dev/null 2>&1") != 0) {
      ADD_FAILURE() << "bc is not installed: the comparison needs Debian's bc "
                       "(./test.sh installs it)";
      return {};
    }
    auto script = std::filesystem::temp_directory_path() /
                  ("kalmiro_bc_" + std::to_string(::getpid()) + ".bc");
    {
      std::ofstream out(script);
      out << "define m(a,b) { auto s,q,r; s=scale; scale=0; q=a/b; scale=s; r=a-q*b;\n"
             "  if (r != 0 && (r < 0) != (b < 0)) r = r + b; return (r); }\n"
             "define d(a,b) { auto s,q; s=scale; scale=0; q=a/b; scale=s;\n"
             "  if (q*b != a && (a < 0) != (b < 0)) q = q - 1; return (q); }\n"
             "define g(a,b) { auto s,t; s=scale; scale=0;\n"
             "  while (b != 0) { t = a % b; a = b; b = t; }\n"
             "  scale=s; if (a < 0) return (-a); return (a); }\n"
             "define f(n) { auto r,i; r=1; for (i=2; i<=n; i++) r=r*i; return (r); }\n"
             "scale=80\n";
      for (const auto& c : cases) out << c.bc << "\n";
    }
    std::string command = "BC_LINE_LENGTH=0 bc -l -q " + script.string() + " < /dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::string> lines;
    if (!pipe) {
      ADD_FAILURE() << "cannot start bc";
      return lines;
    }
    std::string line;
    for (int ch; (ch = std::fgetc(pipe)) != EOF;) {
      if (ch == '\n') {
        lines.push_back(line);
        line.clear();
      } else if (ch != '\\') {
        line += char(ch);
      }
    }
    pclose(pipe);
    std::filesystem::remove(script);
    return lines;
  }

  // |ours − ref| <= units · 10^-60 · max(1, |ref|), computed exactly.
  bool within(const std::string& ours, const std::string& ref, int units, std::string& gap) {
    h.decimals(200);
    LongDecimal d = h.abs(h.dif(n(ours), n(ref)));
    LongDecimal unit = n("0." + std::string(kDecimals - 1, '0') + "1");
    LongDecimal scale = h.isgreater(h.abs(n(ref)), h.one()) ? h.abs(n(ref)) : h.one();
    bool ok = !h.isgreater(d, h.prod(h.prod(unit, n(std::to_string(units))), scale));
    gap = h.out(h.quot(d, h.prod(unit, scale)));
    gap.resize(std::min(gap.size(), gap.find('.') + 3));
    h.decimals(kDecimals);
    return ok;
  }

  Hugelib h;
};

TEST_F(LongDecimalVersusBc, AgreesAt60Decimals) {
  NumberSource src(20260612);
  std::vector<Case> cases;
  auto add = [&](std::string label, std::string bc, std::function<LongDecimal()> f, int units = 0,
                 const char* why = "") {
    cases.push_back({std::move(label), std::move(bc), [this, f] { return text(f()); }, units, why});
  };

  // The four operations on signed numbers of up to 120 digits.
  for (int i = 0; i < 30; ++i) {
    std::string a = src.number(60, 66), b = src.number(60, 66);
    add("sum " + a + " " + b, "(" + a + ")+(" + b + ")", [=, this] { return h.sum(n(a), n(b)); });
    add("dif " + a + " " + b, "(" + a + ")-(" + b + ")", [=, this] { return h.dif(n(a), n(b)); });
    add("prod " + a + " " + b, "(" + a + ")*(" + b + ")", [=, this] { return h.prod(n(a), n(b)); });
    add("quot " + a + " " + b, "(" + a + ")/(" + b + ")", [=, this] { return h.quot(n(a), n(b)); });
  }
  // Integer division through floor of the rounded quotient: exact while the
  // divisor stays below 10^59, so a quotient just under an integer cannot
  // round up to it.
  for (int i = 0; i < 15; ++i) {
    std::string a = src.number(120, 0), b = src.number(58, 0);
    add("int(quot) " + a + " " + b, "d(" + a + "," + b + ")",
        [=, this] { return h.int_(h.quot(n(a), n(b))); });
  }
  for (int i = 0; i < 20; ++i) {
    bool decimal = i >= 12;
    std::string a = src.number(100, decimal ? 30 : 0), b = src.number(40, decimal ? 30 : 0);
    add("mod " + a + " " + b, "m(" + a + "," + b + ")", [=, this] { return h.mod(n(a), n(b)); });
  }
  for (int i = 0; i < 15; ++i) {
    // A common factor makes the divisors interesting.
    std::string c = src.number(20, 0, false);
    std::string a = text(h.prod(n(src.number(40, 0)), n(c)));
    std::string b = text(h.prod(n(src.number(40, 0)), n(c)));
    add("gcd " + a + " " + b, "g(" + a + "," + b + ")", [=, this] { return h.gcd(n(a), n(b)); });
  }
  // Integer powers: whole bases and short decimals are exact; negative
  // exponents are one correctly rounded quotient.
  for (int i = 0; i < 20; ++i) {
    std::string a = i < 8 ? src.number(12, 0) : src.number(1, 2);
    int e = i < 8 ? 1 + src.below(60) : 1 + src.below(30);
    if (i % 4 == 3) e = -e;
    std::string es = std::to_string(e);
    add("pwr " + a + "^" + es, "(" + a + ")^(" + es + ")",
        [=, this] { return h.pwr(n(a), n(es)); });
  }
  // Square roots: Heron's iteration stops when two successive values differ
  // by at most one unit of the last group.
  const char* heron = "Heron's iteration stops within one unit of the last group";
  for (int i = 0; i < 20; ++i) {
    std::string a = src.number(40, 40, false);
    if (i < 5) {
      // Squares of integers have exact roots.
      std::string r = src.number(30, 0, false);
      a = text(h.prod(n(r), n(r)));
    }
    add(
        "sqr " + a, "sqrt(" + a + ")", [=, this] { return h.sqr(n(a)); }, 1, heron);
  }
  for (int i = 0; i < 15; ++i) {
    std::string a = src.number(1, 20);
    if (i >= 10) a = src.number(2, 20);
    add(
        "exp " + a, "e(" + a + ")", [=, this] { return h.exp(n(a)); }, kSeriesUnits, kSeries);
  }
  for (int i = 0; i < 15; ++i) {
    std::string a = i < 10 ? src.number(30, 30, false) : "0." + src.digits(25) + "1";
    add(
        "log " + a, "l(" + a + ")", [=, this] { return h.log(n(a)); }, kLogUnits, kSeries);
  }
  for (int i = 0; i < 15; ++i) {
    std::string a = src.number(2, 30);
    add(
        "sin " + a, "s(" + a + ")", [=, this] { return h.sin(n(a)); }, kSeriesUnits, kSeries);
    add(
        "cos " + a, "c(" + a + ")", [=, this] { return h.cos(n(a)); }, kSeriesUnits, kSeries);
  }
  for (int i = 0; i < 15; ++i) {
    std::string a = src.number(i < 5 ? 0 : 6, 30);
    add(
        "atn " + a, "a(" + a + ")", [=, this] { return h.atn(n(a)); }, kSeriesUnits, kSeries);
  }
  for (int k : {0, 1, 20, 100, 500}) {
    add("fak " + std::to_string(k), "f(" + std::to_string(k) + ")",
        [=, this] { return h.fak(n(std::to_string(k))); });
  }
  ASSERT_GE(cases.size(), 200u);

  std::vector<std::string> lines = runBc(cases);
  ASSERT_EQ(lines.size(), cases.size()) << "bc answered a different number of lines";
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::string ref = roundTo60(lines[i]);
    std::string ours;
    try {
      ours = c.ours();
    } catch (const Error& e) {
      ADD_FAILURE() << c.label << ": error " << e.number() << " " << e.text();
      continue;
    }
    if (c.units == 0) {
      EXPECT_EQ(canonical(ours), ref) << c.label;
    } else {
      std::string gap;
      bool ok = within(ours, ref, c.units, gap);
      EXPECT_TRUE(ok) << c.label << "\n ours " << ours << "\n bc   " << ref << "\n off by " << gap
                      << " units; allowed " << c.units << " because " << c.why;
    }
  }
}

}  // namespace
}  // namespace kalmiro
