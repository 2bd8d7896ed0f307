#pragma once

// The formula compiler and evaluator. A formula text in x, y and z is parsed
// by operator precedence into a node store (the expression tree), walked into
// a flat postfix program, and run by a stack machine. Nothing here raises an
// error: compilation and evaluation report failure through an ok flag, and
// any text, however long, deep or malformed, is safe to compile.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/angle_unit.h"

namespace kalmiro {

// Angle units of the analysis topics: the number stored in `angleMode`.

// Radians in one unit of the given angle mode: 1, pi/180 or pi/200. Other
// mode numbers are taken modulo 3.
double angleFactor(int angleMode);

// Operation codes of the node store and the postfix program.
enum FormulaCode : std::uint8_t {
  kAdd = 1,
  kSubtract = 2,
  kMultiply = 3,
  kDivide = 4,
  kPower = 5,
  kPlusSign = 6,
  kMinusSign = 7,
  kAbs = 8,
  kSqr = 9,
  kExp = 10,
  kSin = 11,
  kCos = 12,
  kTan = 13,
  kCot = 14,
  kSec = 15,
  kCsc = 16,
  kAtn = 17,
  kAsin = 18,
  kAcos = 19,
  kLn = 20,
  kLg = 21,
  kLd = 22,
  kInt = 23,
  kSgn = 24,
  kSh = 25,
  kCh = 26,
  kTh = 27,
  kNorm = 28,
  kFac = 29,
  kConstant = 30,
  kVariable = 31,
};

// True for the binary operators (codes 1 to 5), whose node has two operands.
constexpr bool isBinaryCode(int code) {
  return code >= kAdd && code <= kPower;
}

// One record of the node store. For a binary operator `first` and `second`
// are the left and right operand nodes; for a sign or function `first` is the
// operand node; for a constant `first` is its one-based index in the constant
// table; for a variable `first` is 1 (x), 2 (y) or 3 (z).
struct FormulaNode {
  std::uint8_t kind = 0;
  std::uint16_t first = 0;
  std::uint16_t second = 0;
};

// The standard normal series P(t) used by "norm": 0.5 for t > 5.1, else the
// 46-term series (1/sqrt(2 pi)) * sum (-1)^k t^(2k+1) / (2^k k! (2k+1)).
double norm1(double t);

// The factorial a! for a whole number a >= 0 (0! = 1), as the running product
// 1*2*...*a. Returns false (result untouched) for any other a or on overflow.
bool fac(double a, double& result);

// Rounds to 10 decimal places; values whose spacing is already coarser than
// that are returned unchanged.
double roundTo10Decimals(double v);

// One compiled formula: its node store, constant table, postfix program and
// the evaluation code derived from it. Several may be held at once; each is
// independent of the others and of the current formula of FormulaEngine.
class CompiledFormula {
 public:
  static constexpr int kMaxConstants = 255;       // one-byte constant index
  static constexpr int kMaxNodes = 65535;         // 16-bit node numbers
  static constexpr int kMaxEntries = 65535;       // 16-bit program length
  static constexpr std::uint16_t kFirstNode = 4;  // nodes 0..3 are never used

  // An empty formula: ok() is false and value() fails.
  CompiledFormula();

  // Compiles `text` with the angle factor of `angleMode`; the mode in force
  // at compile time stays with this formula. Returns ok(). A failure leaves an
  // empty formula. Never reports an error otherwise.
  bool compile(std::string_view text, int angleMode);

  bool ok() const { return root_ != 0; }
  // Highest variable used: 0 none, 1 x, 2 y, 3 z (0 when not ok).
  int variables() const { return variables_; }
  double angleFactor() const { return angleFactor_; }

  // The node store: node numbers index nodes(); entries 0..3 are zero and the
  // root is 0 when not ok. Operands are always numbered below their parent.
  std::uint16_t root() const { return root_; }
  const std::vector<FormulaNode>& nodes() const { return nodes_; }
  // n must be below nodes().size() (else std::out_of_range).
  const FormulaNode& node(std::uint16_t n) const { return nodes_.at(n); }
  // Constant table, one-based as in the nodes: constant(i) is constants()[i-1].
  const std::vector<double>& constants() const { return constants_; }
  double constant(int index) const { return constants_.at(index - 1); }

  // The postfix program: operation codes, each 30 and 31 followed by its
  // constant index or variable number. Empty when not ok.
  std::span<const std::uint8_t> program() const { return program_; }
  // Value-stack depth of the evaluation code (a constant or variable fused
  // into its operator takes no slot, so this may be below the program's).
  int stackDepth() const { return stackDepth_; }

  // Runs the program for x, y, z. On success stores the value rounded to 10
  // decimals in `result` and returns true; on any failure (division by zero,
  // a domain error, 0^0, overflow, the 1e10 range check of tan, cot, sec, csc,
  // the logarithms and hyperbolic functions, a bad factorial, a non-finite
  // variable that the formula uses) returns false and leaves `result` alone.
  // Allocates nothing; not to be called concurrently on the same object.
  bool value(double x, double y, double z, double& result) const;

  // The same result computed step by step from program() with no fused
  // instructions: slower, kept as the reference that value() must match.
  bool valueFromProgram(double x, double y, double z, double& result) const;

 private:
  friend class FormulaCompiler;

  // One step of the evaluation code: an operation with up to two operands
  // taken from the variables or from the constant.
  struct Instruction {
    std::uint8_t op = 0;
    std::uint8_t variable = 0;   // the variable operand (1..3); the left one of a pair
    std::uint8_t variable2 = 0;  // the right operand of a variable pair
    double constant = 0;
  };

  void clear();
  void buildCode();

  std::vector<FormulaNode> nodes_;
  std::vector<double> constants_;
  std::vector<std::uint8_t> program_;
  std::vector<Instruction> code_;
  mutable std::vector<double> stack_;
  std::uint16_t root_ = 0;
  int variables_ = 0;
  unsigned usedVariables_ = 0;  // bit v set when variable v is read
  int stackDepth_ = 0;
  double angleFactor_ = 1;
};

// The program's one current formula: `formula` replaces it, `value` runs it,
// whoever compiled it last. Also holds the angle mode that `formula` reads.
class FormulaEngine {
 public:
  int angleMode() const { return angleMode_; }
  // Stores the mode modulo 3 (0 radians, 1 degrees, 2 gon); it takes effect
  // with the next compilation.
  void setAngleMode(int mode);

  // Compiles `text` as the current formula. ok is true when it compiled;
  // `variables` (highest variable used) is written only then. A failure
  // leaves no usable formula.
  void formula(std::string_view text, int& variables, bool& ok);

  // Runs the current formula; see CompiledFormula::value. On failure ok is
  // false and `result` keeps its value.
  void value(double x, double y, double z, double& result, bool& ok) const;

  const CompiledFormula& current() const { return current_; }

 private:
  int angleMode_ = kRadians;
  CompiledFormula current_;
};

// The characters of an expression field (a number typed as a constant
// formula such as 2*pi/3): digits, operators and the letters of the function
// names and constants, no variables.
inline constexpr std::string_view kExpressionCharacters = "0123456789-/.+*^)(abcdeghilmnopqrst";

// The value of an expression field's text at full double precision (not
// rounded to 10 decimals as formula values are): false when it does not
// compile or evaluate. A value within its own rounding error of 0, rounding
// residue such as sin(pi) or 10^6 (0.1 + 0.2 - 0.3), becomes 0, and so
// does a magnitude up to 1e-14.
bool expressionValue(std::string_view text, int angleMode, double& value);

}  // namespace kalmiro
