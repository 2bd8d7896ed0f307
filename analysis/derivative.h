#pragma once

// The symbolic derivative. A formula text in x (the formula language of
// formula.h) becomes the text of its derivative in the same language, so it
// can be compiled, evaluated and shown like any user formula. The work is
// done on strings: an expression is split at its top-level operator, the rule
// for that operator or function is applied recursively, and the result is
// built by constructors that simplify as they build (constants folded,
// factors 1 and terms 0 dropped, powers of one base merged, the shorter of
// equivalent forms chosen); a textual clean-up removes what is left.
//
// Errors (kalmiro::Error): derivative_error::kSyntax (10001 "SYNTAX") for a
// text the formula compiler rejects, one nested deeper than kMaxDepth, the
// factorial FAC of a variable (it has no derivative); derivative_error::
// kTooLong (10002 "Derivative too long") for a valid formula whose
// derivation outgrows its budget of steps or text, or a derivative larger
// than one formula holds; derivative_error::kInternal (10004) for an impossible
// quotient case; 3002 "Improper argument" when a constant part cannot be
// evaluated (LN(0) and the like).

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/error.h"

namespace kalmiro {

// The derivative's errors, at the ends of its range.
namespace derivative_error {
inline constexpr int kSyntax = error_range::kDerivativeFirst;       // 10001
inline constexpr int kTooLong = error_range::kDerivativeFirst + 1;  // 10002
inline constexpr int kInternal = error_range::kDerivativeLast;      // 10004
}  // namespace derivative_error

// Derivative of `f` with respect to x, with Y and Z held constant. In angle
// modes 1 (degrees) and 2 (gon) the trigonometric functions and their
// inverses get the unit factor, so the result is the slope of what the
// evaluator computes in that mode. Blanks in `f` are ignored.
std::string derive(std::string_view f, int angleMode);

// The routines the derivative is built from, public so that each can be
// checked on its own. One object holds the angle mode and the budget of one
// derivation; it is cheap to make.
class Derivative {
 public:
  static constexpr int kMaxDepth = 60;                      // nesting of the formula tree
  static constexpr int kMaxCalls = 100000;                  // constructor calls per derivation
  static constexpr std::size_t kMaxText = 10000;            // longest intermediate text
  static constexpr std::size_t kMaxMemoryBytes = 8u << 20;  // remembered results

  // The function-name table: a recognised name's position p (from 1) gives
  // the level p/3 + 7.
  static constexpr std::string_view kFunctionNames =
      "''SINCOSTANASIACOATNSQREXPLOGLN(LG(LD(INTSGNCOTSECCSCSH(CH(TH(ABSNORM";

  // Levels of `getlevel`.
  enum Level : int {
    kConstant = 0,
    kVariable = 1,
    kNegation = 2,
    kNegatedPower = 3,
    kSum = 4,
    kProduct = 5,
    kQuotient = 6,
    kPower = 7,
    kSin = 8,
    kCos,
    kTan,
    kAsin,
    kAcos,
    kAtn,
    kSqr,
    kExp,
    kLog,
    kLn,
    kLg,
    kLd,
    kInt,
    kSgn,
    kCot,
    kSec,
    kCsc,
    kSh,
    kCh,
    kTh,
    kAbs,
    kNorm,
  };

  // One classified expression. `level` is a whole number for every level of
  // the table; a name matched at a position that is not a multiple of three
  // gives a fractional level, which `derive` rejects with error 1.
  struct Parts {
    double level = 0;
    std::string left;
    std::string right;
    bool is(int l) const { return level == static_cast<double>(l); }
  };

  explicit Derivative(int angleMode = 0);

  // Derivative of an expression already upper-cased and written as the
  // string routines expect it (as `derive` prepares it): the recursive rule
  // application followed by the final folding or clean-up.
  std::string differentiate(std::string_view s);
  // The recursive rule application alone.
  std::string rawDerivative(std::string_view s);

  // Classification: strips `s` and returns its level and parts.
  Parts getlevel(std::string& s);
  // Classifies both; unless `exchange` is false, a and b (with their parts)
  // are swapped when a's level is higher. Returns 100*min(la,8) + min(lb,8).
  int get2level(std::string& a, Parts& pa, std::string& b, Parts& pb, bool exchange);
  // True when `s` is not empty and holds no variable X (X before P, as in
  // EXP, is not the variable).
  static bool nox(std::string_view s);
  // Removes outer parentheses that enclose the whole text.
  static std::string strip(std::string_view s);

  // Constructors: each returns a simplified text.
  std::string su(std::string a, std::string b);                        // a + b
  std::string pr(std::string a, std::string b);                        // a * b
  std::string qu(std::string a, std::string b);                        // a / b
  std::string pot(std::string u, std::string n);                       // u ^ n
  std::string hoch2(std::string u);                                    // u ^ 2
  std::string chsgn(std::string u);                                    // -u
  std::string uv(const std::string& a, const std::string& u);          // a * u'
  std::string konst(const std::string& s);                             // constant folding
  std::string dec(const std::string& n);                               // n - 1
  std::string inc(const std::string& n);                               // n + 1
  std::string kpr(const std::string& a, const std::string& b);         // folded a * b
  std::string kqu(const std::string& a, const std::string& b);         // folded a / b
  std::string ksu(const std::string& a, const std::string& b);         // folded a + b
  std::string vpr(std::string a, std::string b);                       // a*b with signs in front
  static std::string vsu(const std::string& a, const std::string& b);  // a+b joined
  // Removes a leading "-" from s (by `chsgn`) and flips `sign`.
  void mkpos(std::string& s, int& sign);
  std::string k4(const std::string& s);  // a sum in parentheses
  std::string k6(const std::string& s);  // parentheses if any of +-*/
  std::string k7(const std::string& s);  // parentheses if any of +-*/^
  // k4, and parentheses around a negative text too: for a factor that does
  // not stand first (X*-2 would be split at its "-").
  std::string factor(const std::string& s);
  // Exchange of two levels and of two texts, as get2level exchanges its
  // operands.
  static void swapn(double& a, double& b) { std::swap(a, b); }
  static void swaps(std::string& a, std::string& b) { std::swap(a, b); }
  // Final clean-up with the 36 pattern pairs.
  static std::string simp(std::string_view s);

  // Text of a number as the constructors write it: up to 13 characters,
  // plain or with an exponent; a negative exponent is written as a division
  // by a power of ten ("1.5/1E8"), so that no sign stands inside a number.
  static std::string numberText(double v);

 private:
  void spend();
  std::string unitFactor() const;     // "(pi/180)" or "(pi/200)"
  std::string inverseFactor() const;  // "1", "(180/pi)" or "(200/pi)"
  std::string quotientRule(const Parts& p);
  std::string powerRule(const Parts& p);
  std::string shortest(std::string best, const std::string& other) const;
  bool numberAbove(const std::string& text, double limit);
  bool wholeNumber(const std::string& text);

  std::string negated(const std::string& t);
  void remember(std::unordered_map<std::string, std::string>& memory, std::string key,
                const std::string& value);
  std::string sumRules(std::string a, std::string b);
  std::string negationRules(std::string u);

  int angleMode_;
  std::unordered_map<std::string, std::string> sums_;       // su results
  std::unordered_map<std::string, std::string> negations_;  // chsgn results
  std::size_t memoryBytes_ = 0;
  int calls_ = 0;
  int depth_ = 0;
};

}  // namespace kalmiro
