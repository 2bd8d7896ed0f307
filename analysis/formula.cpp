#include "analysis/formula.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "platform/number_text.h"

namespace kalmiro {

namespace {

constexpr double kRangeLimit = 1e10;
constexpr double kMaxFinite = std::numeric_limits<double>::max();

inline bool isFinite(double v) {
  return std::fabs(v) <= kMaxFinite;
}
inline bool inRange(double v) {
  return std::fabs(v) <= kRangeLimit;
}

inline double sgn(double a) {
  return a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0);
}

// The arithmetic of both evaluators lives in the two templates below, one
// instance per operation code, so the fused fast code and the step-by-step
// reference cannot drift apart. Each returns false on failure and then leaves
// `out` alone.

// l op r for the binary codes 1 to 5. The squares and cubes that plots and
// polynomials are full of are multiplied out: l*l is the correctly rounded
// square, as the power function returns it; l*l*l may differ from the power
// function by one unit in the last place, far below the rounding of results
// to 10 decimals, and costs a fraction of its time.
template <int code>
inline bool binaryOp(double l, double r, double& out) {
  double v;
  if constexpr (code == kAdd) {
    v = l + r;
  } else if constexpr (code == kSubtract) {
    v = l - r;
  } else if constexpr (code == kMultiply) {
    v = l * r;
  } else if constexpr (code == kDivide) {
    v = l / r;
  } else {
    static_assert(code == kPower);
    if (r == 2) {
      v = l * l;
    } else if (r == 3) {
      v = l * l * l;
    } else {
      if (l == 0 && r == 0) return false;
      v = std::pow(l, r);
    }
  }
  // Sums, differences and products pass an overflow on as an infinity or a
  // NaN, which every other operation and the final result reject, so only
  // division and power check here: they could turn a non-finite operand into
  // a finite result (x/inf = 0, inf^0 = 1).
  if constexpr (code == kDivide) {
    if (!isFinite(v) || !isFinite(r)) return false;
  } else if constexpr (code == kPower) {
    if (!isFinite(v) || !isFinite(l) || !isFinite(r)) return false;
  }
  out = v;
  return true;
}

// f(a) for the sign and function codes 6 to 29; F is the angle factor. A
// finite argument keeps sin, cos, atn, abs, int, sgn and norm finite.
template <int code>
inline bool unaryOp(double a, double F, double& out) {
  // An overflow passed on by a sum, difference or product stops here; the
  // signs and abs pass it on in turn.
  if constexpr (code != kPlusSign && code != kMinusSign && code != kAbs) {
    if (!isFinite(a)) return false;
  }
  double v;
  if constexpr (code == kPlusSign) {
    v = a;
  } else if constexpr (code == kMinusSign) {
    v = -a;
  } else if constexpr (code == kAbs) {
    v = std::fabs(a);
  } else if constexpr (code == kSqr) {
    if (a < 0) return false;
    v = std::sqrt(a);
  } else if constexpr (code == kExp) {
    v = std::fabs(a) < 1e-7 ? 1 + a : std::exp(a);
    if (!isFinite(v)) return false;
  } else if constexpr (code == kSin) {
    v = std::sin(a * F);
  } else if constexpr (code == kCos) {
    v = std::cos(a * F);
  } else if constexpr (code == kTan) {
    v = std::tan(a * F);
  } else if constexpr (code == kCot) {
    v = std::cos(a * F) / std::sin(a * F);
  } else if constexpr (code == kSec) {
    v = 1 / std::cos(a * F);
  } else if constexpr (code == kCsc) {
    v = 1 / std::sin(a * F);
  } else if constexpr (code == kAtn) {
    v = std::atan(a) / F;
  } else if constexpr (code == kAsin) {
    if (!(std::fabs(a) <= 1)) return false;
    v = std::asin(a) / F;
  } else if constexpr (code == kAcos) {
    if (!(std::fabs(a) <= 1)) return false;
    v = std::acos(a) / F;
  } else if constexpr (code == kLn) {
    v = std::log(a);
  } else if constexpr (code == kLg) {
    v = std::log10(a);
  } else if constexpr (code == kLd) {
    v = std::log2(a);
  } else if constexpr (code == kInt) {
    v = std::floor(a);
  } else if constexpr (code == kSgn) {
    v = sgn(a);
  } else if constexpr (code == kSh) {
    v = std::sinh(a);
  } else if constexpr (code == kCh) {
    v = std::cosh(a);
  } else if constexpr (code == kTh) {
    v = std::tanh(a);
  } else if constexpr (code == kNorm) {
    v = 0.5 + sgn(a) * norm1(std::fabs(a));
  } else {
    static_assert(code == kFac);
    return fac(a, out);
  }
  // The range check: poles of tan, cot, sec, csc, logarithms of 0 and
  // negative numbers, overflow of sinh and cosh.
  if constexpr ((code >= kTan && code <= kCsc) || (code >= kLn && code <= kLd) ||
                (code >= kSh && code <= kTh)) {
    if (!inRange(v)) return false;
  }
  out = v;
  return true;
}

#define KALMIRO_BINARY_CODES(X) X(kAdd) X(kSubtract) X(kMultiply) X(kDivide) X(kPower)
// Every (outer, inner) pair of the four arithmetic codes, outer major.
#define KALMIRO_ARITHMETIC_FOR(M, o) M(o, kAdd) M(o, kSubtract) M(o, kMultiply) M(o, kDivide)
#define KALMIRO_ARITHMETIC_PAIRS(M)    \
  KALMIRO_ARITHMETIC_FOR(M, kAdd)      \
  KALMIRO_ARITHMETIC_FOR(M, kSubtract) \
  KALMIRO_ARITHMETIC_FOR(M, kMultiply) KALMIRO_ARITHMETIC_FOR(M, kDivide)
#define KALMIRO_UNARY_CODES(X)                                                                 \
  X(kPlusSign)                                                                                 \
  X(kMinusSign)                                                                                \
  X(kAbs)                                                                                      \
  X(kSqr)                                                                                      \
  X(kExp)                                                                                      \
  X(kSin)                                                                                      \
  X(kCos)                                                                                      \
  X(kTan)                                                                                      \
  X(kCot)                                                                                      \
  X(kSec)                                                                                      \
  X(kCsc)                                                                                      \
  X(kAtn) X(kAsin) X(kAcos) X(kLn) X(kLg) X(kLd) X(kInt) X(kSgn) X(kSh) X(kCh) X(kTh) X(kNorm) \
      X(kFac)

inline bool binary(int code, double l, double r, double& out) {
  switch (code) {
#define KALMIRO_CASE(c) \
  case c:               \
    return binaryOp<c>(l, r, out);
    KALMIRO_BINARY_CODES(KALMIRO_CASE)
#undef KALMIRO_CASE
    default:
      return false;
  }
}

inline bool unary(int code, double a, double F, double& out) {
  switch (code) {
#define KALMIRO_CASE(c) \
  case c:               \
    return unaryOp<c>(a, F, out);
    KALMIRO_UNARY_CODES(KALMIRO_CASE)
#undef KALMIRO_CASE
    default:
      return false;
  }
}

// Instructions of the evaluation code. Codes 1 to 31 keep their program
// meaning (6, the plus sign, is dropped). The fused forms take the right
// operand of a binary operator from the constant or a variable, or push the
// result of an operator applied to two leaves; their offsets are added to the
// binary code.
constexpr int kOpEnd = 0;
constexpr int kOpTopConstant = 32 - kAdd;         // top op constant
constexpr int kOpTopVariable = 37 - kAdd;         // top op variable
constexpr int kOpVariableConstant = 42 - kAdd;    // push (variable op constant)
constexpr int kOpVariableVariable = 47 - kAdd;    // push (variable op variable2)
constexpr int kOpConstantVariable = 52 - kAdd;    // push (constant op variable)
constexpr int kOpVariableUnary = 57 - kPlusSign;  // push f(variable)
// top = top op (variable op2 constant) and top = top op (variable op2
// variable2), for op and op2 among + - * /: a pushed leaf pair that the next
// operator pops at once.
constexpr int kOpPushEnd = kOpVariableUnary + kFac + 1;
constexpr int kArithmeticCodes = 4;
constexpr int kOpTopVariableConstant = kOpPushEnd;
constexpr int kOpTopVariableVariable = kOpTopVariableConstant + kArithmeticCodes * kArithmeticCodes;
// top = pop op (top op2 constant): an operand finished by a constant step,
// as in a/(x*x+1).
constexpr int kOpStackTopConstant = kOpTopVariableVariable + kArithmeticCodes * kArithmeticCodes;
constexpr int kOpCount = kOpStackTopConstant + kArithmeticCodes * kArithmeticCodes;

constexpr int fusedOp(int base, int outer, int inner) {
  return base + (outer - kAdd) * kArithmeticCodes + (inner - kAdd);
}

}  // namespace

double angleFactor(int angleMode) {
  switch (((angleMode % 3) + 3) % 3) {
    case kDegrees:
      return std::numbers::pi / 180;
    case kGon:
      return std::numbers::pi / 200;
    default:
      return 1;
  }
}

double norm1(double t) {
  if (t > 5.1) return 0.5;
  const double halfSquare = t * t / 2;
  double term = t;
  double sum = t;
  for (int k = 1; k <= 45; ++k) {
    term = -term * halfSquare / k;
    sum += term / (2 * k + 1);
  }
  return 1 / std::sqrt(2 * std::numbers::pi) * sum;
}

bool fac(double a, double& result) {
  // 171! overflows, so larger arguments fail without running the product.
  if (!(a >= 0 && a <= 170) || a != std::floor(a)) return false;
  double product = 1;
  for (int i = 2; i <= static_cast<int>(a); ++i) product *= i;
  result = product;
  return true;
}

double roundTo10Decimals(double v) {
  const double t = v * 1e10;
  // Below 2^51 adding and taking away 1.5 * 2^52 rounds t to an integer, halves
  // to even; halves are then moved away from zero.
  if (std::fabs(t) < 0x1p51) {
    double r = (t + 0x1.8p52) - 0x1.8p52;
    if (std::fabs(r - t) == 0.5) r = t + std::copysign(0.5, t);
    return r / 1e10;
  }
  // From 2^53 * 1e-10 on, the spacing of doubles exceeds 1e-10.
  if (!(std::fabs(v) < 9.0e5)) return v;
  return std::round(t) / 1e10;
}

// The operator-precedence parser and the tree-to-postfix walk. It works on
// one CompiledFormula's stores; its stacks live only during the compilation.
class FormulaCompiler {
 public:
  explicit FormulaCompiler(CompiledFormula& target) : f_(target) {}

  bool run(std::string_view text, int angleMode) {
    setup();
    f_.angleFactor_ = angleFactor(angleMode);
    if (!form(text)) {
      setup();
      return false;
    }
    if (!polish()) {
      setup();
      return false;
    }
    f_.variables_ = highestVariable_;
    f_.buildCode();
    return true;
  }

 private:
  struct Operator {
    int priority;
    int code;
  };

  void setup() {
    f_.clear();
    operators_.clear();
    operands_.clear();
    highestVariable_ = 0;
  }

  // Scans "(" + lower-cased text + ")" token by token; the first error stops.
  bool form(std::string_view text) {
    s_.assign(1, '(');
    s_.reserve(text.size() + 2);
    for (char c : text) s_ += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    s_ += ')';
    pos_ = 0;
    bool expectOperand = true;
    while (pos_ < s_.size()) {
      Token t;
      if (!(expectOperand ? next2(t) : next1(t))) return false;
      expectOperand = t.expectOperand;
      if (!compile(t)) return false;
    }
    if (!operators_.empty() || operands_.size() != 1) return false;
    f_.root_ = operands_.back();
    return true;
  }

  struct Token {
    int priority = 40;
    int code = 0;
    double value = 0;  // constant value, or the variable number
    bool expectOperand = false;
  };

  char at(std::size_t i) const { return i < s_.size() ? s_[i] : '\0'; }

  // A token where an operator is expected.
  bool next1(Token& t) {
    char c = s_[pos_++];
    t.expectOperand = true;
    switch (c) {
      case '+':
        t.priority = 5, t.code = kAdd;
        return true;
      case '-':
        t.priority = 5, t.code = kSubtract;
        return true;
      case '*':
        t.priority = 4, t.code = kMultiply;
        return true;
      case '/':
        t.priority = 4, t.code = kDivide;
        return true;
      case '^':
        t.priority = 3, t.code = kPower;
        return true;
      case ')':
        t.priority = 7, t.code = 99, t.expectOperand = false;
        return true;
      case ' ':
        t.priority = 40, t.expectOperand = false;
        return true;
      default:
        return false;
    }
  }

  // A token where an operand is expected.
  bool next2(Token& t) {
    char c = s_[pos_];
    t.expectOperand = true;
    if (c == 'x' || c == 'y' || c == 'z') {
      t.priority = 0, t.code = kVariable, t.value = c - 'x' + 1, t.expectOperand = false;
      ++pos_;
      return true;
    }
    switch (c) {
      case '+':
        t.priority = 2, t.code = kPlusSign, ++pos_;
        return true;
      case '-':
        t.priority = 2, t.code = kMinusSign, ++pos_;
        return true;
      case '(':
        t.priority = 6, t.code = 98, ++pos_;
        return true;
      case ' ':
        t.priority = 40, ++pos_;
        return true;
      default:
        break;
    }
    if (c >= 'a' && c <= 'z' && c != 'p') {
      t.priority = 1;
      return next3(t);
    }
    t.priority = 30, t.code = kConstant, t.expectOperand = false;
    if (c == 'p' && at(pos_ + 1) == 'i') {
      t.value = std::numbers::pi;
      pos_ += 2;
      return true;
    }
    return numend(t);
  }

  // A function name; leaves the position on the "(" that must follow it.
  bool next3(Token& t) {
    struct Name {
      const char* text;  // three characters compared at once
      char fourth;       // required next letter, or 0
      int code;
    };
    static constexpr Name kNames[] = {
        {"abs", 0, kAbs},    {"sqr", 0, kSqr},    {"exp", 0, kExp},    {"sin", 0, kSin},
        {"cos", 0, kCos},    {"tan", 0, kTan},    {"log", 0, kLn},     {"fac", 0, kFac},
        {"cot", 0, kCot},    {"sec", 0, kSec},    {"csc", 0, kCsc},    {"atn", 0, kAtn},
        {"asi", 'n', kAsin}, {"aco", 's', kAcos}, {"nor", 'm', kNorm}, {"ln(", 0, kLn},
        {"lg(", 0, kLg},     {"ld(", 0, kLd},     {"int", 0, kInt},    {"sgn", 0, kSgn},
        {"sh(", 0, kSh},     {"ch(", 0, kCh},     {"th(", 0, kTh},
    };
    std::string_view three = std::string_view(s_).substr(pos_, 3);
    for (const Name& name : kNames) {
      if (three != name.text) continue;
      pos_ += three.back() == '(' ? 2 : 3;
      if (name.fourth != 0 && at(pos_++) != name.fourth) return false;
      while (at(pos_) == ' ') ++pos_;
      if (at(pos_) != '(') return false;
      t.code = name.code;
      return true;
    }
    return false;
  }

  // A number: digits and points, optionally "e", a sign and more digits.
  bool numend(Token& t) {
    const std::size_t start = pos_;
    std::size_t stop = start;
    auto isMantissa = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    while (stop < s_.size() && isMantissa(s_[stop])) ++stop;
    if (at(stop) == 'e') {
      ++stop;
      if (at(stop) == '+' || at(stop) == '-') ++stop;
      while (at(stop) >= '0' && at(stop) <= '9') ++stop;
    }
    if (!cnvt(std::string_view(s_).substr(start, stop - start), t.value)) return false;
    pos_ = stop;
    return true;
  }

  // Decimal conversion reporting failure: an empty run, two points, an "e"
  // without digits, or a value beyond the double range. A value too small
  // for a double is kept as 0.
  static bool cnvt(std::string_view run, double& value) {
    const ParsedNumber parsed = parseNumber(run);
    if (parsed.kind != NumberTextKind::kNumber && parsed.kind != NumberTextKind::kUnderflow) {
      return false;
    }
    value = parsed.value;
    return true;
  }

  bool compile(const Token& t) {
    switch (t.priority) {
      case 40:
        return true;
      case 30: {
        int index;
        if (!addcon(t.value, index)) return false;
        return addarg(kConstant, static_cast<std::uint16_t>(index), 0);
      }
      case 0: {
        int v = static_cast<int>(t.value);
        if (v > highestVariable_) highestVariable_ = v;
        return addarg(kVariable, static_cast<std::uint16_t>(v), 0);
      }
      case 1:
      case 2:
      case 6:
        operators_.push_back({t.priority, t.code});
        return true;
      case 7:
        while (!operators_.empty() && operators_.back().priority < 6) {
          if (!force()) return false;
        }
        if (operators_.empty()) return false;
        operators_.pop_back();
        return true;
      default:  // binary operators, priorities 3 to 5
        if (!(t.priority == 3 && !operators_.empty() && operators_.back().priority == 2)) {
          while (!operators_.empty() && operators_.back().priority <= t.priority) {
            if (!force()) return false;
          }
        }
        operators_.push_back({t.priority, t.code});
        return true;
    }
  }

  bool addcon(double value, int& index) {
    if (f_.constants_.size() >= static_cast<std::size_t>(CompiledFormula::kMaxConstants)) {
      return false;
    }
    f_.constants_.push_back(value);
    index = static_cast<int>(f_.constants_.size());
    return true;
  }

  bool putnode(int kind, std::uint16_t first, std::uint16_t second, std::uint16_t& node) {
    if (f_.nodes_.size() > static_cast<std::size_t>(CompiledFormula::kMaxNodes)) return false;
    node = static_cast<std::uint16_t>(f_.nodes_.size());
    f_.nodes_.push_back({static_cast<std::uint8_t>(kind), first, second});
    return true;
  }

  bool addarg(int kind, std::uint16_t first, std::uint16_t second) {
    std::uint16_t node;
    if (!putnode(kind, first, second, node)) return false;
    operands_.push_back(node);
    return true;
  }

  // Pops the top operator into a node over the top operand(s).
  bool force() {
    Operator op = operators_.back();
    operators_.pop_back();
    std::uint16_t node;
    if (op.priority >= 3) {
      if (operands_.size() < 2) return false;
      std::uint16_t right = operands_.back();
      operands_.pop_back();
      if (!putnode(op.code, operands_.back(), right, node)) return false;
    } else {
      if (operands_.empty()) return false;
      if (!putnode(op.code, operands_.back(), 0, node)) return false;
    }
    operands_.back() = node;
    return true;
  }

  // Post-order walk of the tree into the program, with an explicit stack so
  // that deep nesting cannot exhaust the call stack.
  bool polish() {
    struct Visit {
      std::uint16_t node;
      std::uint8_t stage;  // 0 first operand next, 1 second, 2 emit
    };
    std::vector<Visit> todo;
    todo.push_back({f_.root_, 0});
    std::vector<std::uint8_t>& out = f_.program_;
    while (!todo.empty()) {
      Visit& v = todo.back();
      const FormulaNode n = f_.nodes_[v.node];
      if (n.kind < kConstant && v.stage == 0) {
        v.stage = isBinaryCode(n.kind) ? 1 : 2;
        todo.push_back({n.first, 0});
      } else if (v.stage == 1) {
        v.stage = 2;
        todo.push_back({n.second, 0});
      } else {
        out.push_back(n.kind);
        if (n.kind >= kConstant) out.push_back(static_cast<std::uint8_t>(n.first));
        todo.pop_back();
      }
      if (out.size() > static_cast<std::size_t>(CompiledFormula::kMaxEntries)) return false;
    }
    return true;
  }

  CompiledFormula& f_;
  std::string s_;
  std::size_t pos_ = 0;
  std::vector<Operator> operators_;
  std::vector<std::uint16_t> operands_;
  int highestVariable_ = 0;
};

CompiledFormula::CompiledFormula() {
  clear();
}

void CompiledFormula::clear() {
  nodes_.assign(kFirstNode, FormulaNode{});
  nodes_.reserve(500);
  constants_.clear();
  program_.clear();
  program_.reserve(248);
  code_.clear();
  stack_.clear();
  root_ = 0;
  variables_ = 0;
  usedVariables_ = 0;
  stackDepth_ = 0;
}

bool CompiledFormula::compile(std::string_view text, int angleMode) {
  return FormulaCompiler(*this).run(text, angleMode);
}

// Translates the program into fused instructions and sizes the value stack.
// Operations on constants only are done here, with the same arithmetic as at
// run time, unless they fail: then they stay, to fail at every evaluation.
void CompiledFormula::buildCode() {
  code_.clear();
  code_.reserve(program_.size() + 1);
  auto isLeaf = [](const Instruction& in) { return in.op == kConstant || in.op == kVariable; };
  for (std::size_t i = 0; i < program_.size(); ++i) {
    const int code = program_[i];
    if (code == kConstant) {
      code_.push_back({kConstant, 0, 0, constant(program_[++i])});
      continue;
    }
    if (code == kVariable) {
      const int v = program_[++i];
      const int variable = v == 1 || v == 2 ? v : 3;
      usedVariables_ |= 1u << variable;
      code_.push_back({kVariable, static_cast<std::uint8_t>(variable), 0, 0});
      continue;
    }
    if (code == kPlusSign) continue;
    Instruction& last = code_.back();
    if (!isBinaryCode(code)) {
      if (last.op == kConstant && unary(code, last.constant, angleFactor_, last.constant)) continue;
      if (last.op == kVariable) {
        last.op = static_cast<std::uint8_t>(kOpVariableUnary + code);
        continue;
      }
      code_.push_back({static_cast<std::uint8_t>(code), 0, 0, 0});
      continue;
    }
    // A leaf just before a binary operator is its right operand; a leaf just
    // before that one is then its whole left operand.
    if (!isLeaf(last)) {
      // A leaf pair pushed just before is popped again at once: combine it
      // with the top in one step.
      const int inner = last.op - kOpVariableConstant;
      const int innerPair = last.op - kOpVariableVariable;
      const int innerTop = last.op - kOpTopConstant;
      if (code <= kDivide && innerTop >= kAdd && innerTop <= kDivide) {
        last.op = static_cast<std::uint8_t>(fusedOp(kOpStackTopConstant, code, innerTop));
      } else if (code <= kDivide && inner >= kAdd && inner <= kDivide) {
        last.op = static_cast<std::uint8_t>(fusedOp(kOpTopVariableConstant, code, inner));
      } else if (code <= kDivide && innerPair >= kAdd && innerPair <= kDivide) {
        last.op = static_cast<std::uint8_t>(fusedOp(kOpTopVariableVariable, code, innerPair));
      } else {
        code_.push_back({static_cast<std::uint8_t>(code), 0, 0, 0});
      }
      continue;
    }
    const Instruction right = last;
    const bool pair = code_.size() >= 2 && isLeaf(code_[code_.size() - 2]);
    if (!pair) {
      if (right.op == kConstant) {
        last = {static_cast<std::uint8_t>(kOpTopConstant + code), 0, 0, right.constant};
      } else {
        last = {static_cast<std::uint8_t>(kOpTopVariable + code), right.variable, 0, 0};
      }
      continue;
    }
    code_.pop_back();
    Instruction& left = code_.back();
    if (left.op == kConstant && right.op == kConstant) {
      if (binary(code, left.constant, right.constant, left.constant)) continue;
      code_.push_back({static_cast<std::uint8_t>(kOpTopConstant + code), 0, 0, right.constant});
    } else if (left.op == kVariable && right.op == kConstant) {
      left = {static_cast<std::uint8_t>(kOpVariableConstant + code), left.variable, 0,
              right.constant};
    } else if (left.op == kVariable) {
      left = {static_cast<std::uint8_t>(kOpVariableVariable + code), left.variable, right.variable,
              0};
    } else {
      left = {static_cast<std::uint8_t>(kOpConstantVariable + code), right.variable, 0,
              left.constant};
    }
  }
  code_.push_back({kOpEnd, 0, 0, 0});
  int depth = 0;
  for (const Instruction& in : code_) {
    const int op = in.op;
    if (op == kConstant || op == kVariable ||
        (op >= kOpVariableConstant + kAdd && op < kOpPushEnd)) {
      stackDepth_ = std::max(stackDepth_, ++depth);
    } else if (isBinaryCode(op) || op >= kOpStackTopConstant) {
      --depth;
    }
  }
  // One spare slot: the first push stores the still empty top register.
  stack_.assign(static_cast<std::size_t>(stackDepth_) + 1, 0.0);
}

// GCC would merge the identical dispatch tails of the handlers back into one
// shared jump; keeping them apart is what makes the threading pay.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-crossjumping")))
#endif
bool CompiledFormula::value(double x, double y, double z, double& result) const {
  if (code_.empty()) return false;
  const double vars[4] = {0, x, y, z};
  for (unsigned v = 1; v <= 3; ++v) {
    if ((usedVariables_ & (1u << v)) && !isFinite(vars[v])) return false;
  }
  const double F = angleFactor_;
  double* sp = stack_.data();
  double top = 0;
  // Threaded dispatch: every handler jumps straight to the next one through
  // a table in operation-code order, so each has its own predicted branch.
#define KALMIRO_LABEL(prefix, c) &&prefix##c,
#define KALMIRO_STACK(c) KALMIRO_LABEL(stack_, c)
#define KALMIRO_TOP_CONSTANT(c) KALMIRO_LABEL(topConstant_, c)
#define KALMIRO_TOP_VARIABLE(c) KALMIRO_LABEL(topVariable_, c)
#define KALMIRO_VARIABLE_CONSTANT(c) KALMIRO_LABEL(variableConstant_, c)
#define KALMIRO_VARIABLE_VARIABLE(c) KALMIRO_LABEL(variableVariable_, c)
#define KALMIRO_CONSTANT_VARIABLE(c) KALMIRO_LABEL(constantVariable_, c)
#define KALMIRO_UNARY(c) KALMIRO_LABEL(unary_, c)
#define KALMIRO_VARIABLE_UNARY(c) KALMIRO_LABEL(variableUnary_, c)
#define KALMIRO_FUSED_VC(o, i) &&topVariableConstant_##o##_##i,
#define KALMIRO_FUSED_VV(o, i) &&topVariableVariable_##o##_##i,
#define KALMIRO_FUSED_STC(o, i) &&stackTopConstant_##o##_##i,
  static void* const kHandlers[] = {
      &&end, KALMIRO_BINARY_CODES(KALMIRO_STACK) KALMIRO_UNARY_CODES(KALMIRO_UNARY) && pushConstant,
      &&pushVariable,
      KALMIRO_BINARY_CODES(KALMIRO_TOP_CONSTANT) KALMIRO_BINARY_CODES(KALMIRO_TOP_VARIABLE)
          KALMIRO_BINARY_CODES(KALMIRO_VARIABLE_CONSTANT) KALMIRO_BINARY_CODES(
              KALMIRO_VARIABLE_VARIABLE) KALMIRO_BINARY_CODES(KALMIRO_CONSTANT_VARIABLE)
              KALMIRO_UNARY_CODES(KALMIRO_VARIABLE_UNARY) KALMIRO_ARITHMETIC_PAIRS(KALMIRO_FUSED_VC)
                  KALMIRO_ARITHMETIC_PAIRS(KALMIRO_FUSED_VV)
                      KALMIRO_ARITHMETIC_PAIRS(KALMIRO_FUSED_STC)};
  static_assert(sizeof(kHandlers) / sizeof(kHandlers[0]) == kOpCount);
#undef KALMIRO_LABEL
#undef KALMIRO_STACK
#undef KALMIRO_TOP_CONSTANT
#undef KALMIRO_TOP_VARIABLE
#undef KALMIRO_VARIABLE_CONSTANT
#undef KALMIRO_VARIABLE_VARIABLE
#undef KALMIRO_CONSTANT_VARIABLE
#undef KALMIRO_UNARY
#undef KALMIRO_VARIABLE_UNARY
#undef KALMIRO_FUSED_VC
#undef KALMIRO_FUSED_VV
#undef KALMIRO_FUSED_STC
#define KALMIRO_NEXT goto* kHandlers[(++in)->op]
  const Instruction* in = code_.data();
  goto* kHandlers[in->op];
pushVariable:
  *sp++ = top;
  top = vars[in->variable];
  KALMIRO_NEXT;
pushConstant:
  *sp++ = top;
  top = in->constant;
  KALMIRO_NEXT;
#define KALMIRO_HANDLERS(c)                                                       \
  stack_##c : if (!binaryOp<c>(*--sp, top, top)) return false;                    \
  KALMIRO_NEXT;                                                                   \
  topConstant_##c : if (!binaryOp<c>(top, in->constant, top)) return false;       \
  KALMIRO_NEXT;                                                                   \
  topVariable_##c : if (!binaryOp<c>(top, vars[in->variable], top)) return false; \
  KALMIRO_NEXT;                                                                   \
  variableConstant_##c : * sp++ = top;                                            \
  if (!binaryOp<c>(vars[in->variable], in->constant, top)) return false;          \
  KALMIRO_NEXT;                                                                   \
  variableVariable_##c : * sp++ = top;                                            \
  if (!binaryOp<c>(vars[in->variable], vars[in->variable2], top)) return false;   \
  KALMIRO_NEXT;                                                                   \
  constantVariable_##c : * sp++ = top;                                            \
  if (!binaryOp<c>(in->constant, vars[in->variable], top)) return false;          \
  KALMIRO_NEXT;
  KALMIRO_BINARY_CODES(KALMIRO_HANDLERS)
#undef KALMIRO_HANDLERS
#define KALMIRO_HANDLERS(c)                                  \
  unary_##c : if (!unaryOp<c>(top, F, top)) return false;    \
  KALMIRO_NEXT;                                              \
  variableUnary_##c : * sp++ = top;                          \
  if (!unaryOp<c>(vars[in->variable], F, top)) return false; \
  KALMIRO_NEXT;
  KALMIRO_UNARY_CODES(KALMIRO_HANDLERS)
#undef KALMIRO_HANDLERS
#define KALMIRO_HANDLERS(o, i)                                              \
  topVariableConstant_##o##_##i : {                                         \
    double leaf;                                                            \
    if (!binaryOp<i>(vars[in->variable], in->constant, leaf)) return false; \
    if (!binaryOp<o>(top, leaf, top)) return false;                         \
  }                                                                         \
  KALMIRO_NEXT;
  KALMIRO_ARITHMETIC_PAIRS(KALMIRO_HANDLERS)
#undef KALMIRO_HANDLERS
#define KALMIRO_HANDLERS(o, i)                                                     \
  topVariableVariable_##o##_##i : {                                                \
    double leaf;                                                                   \
    if (!binaryOp<i>(vars[in->variable], vars[in->variable2], leaf)) return false; \
    if (!binaryOp<o>(top, leaf, top)) return false;                                \
  }                                                                                \
  KALMIRO_NEXT;
  KALMIRO_ARITHMETIC_PAIRS(KALMIRO_HANDLERS)
#undef KALMIRO_HANDLERS
#define KALMIRO_HANDLERS(o, i)                                  \
  stackTopConstant_##o##_##i : {                                \
    double operand;                                             \
    if (!binaryOp<i>(top, in->constant, operand)) return false; \
    if (!binaryOp<o>(*--sp, operand, top)) return false;        \
  }                                                             \
  KALMIRO_NEXT;
  KALMIRO_ARITHMETIC_PAIRS(KALMIRO_HANDLERS)
#undef KALMIRO_HANDLERS
#undef KALMIRO_NEXT
end:
  if (!isFinite(top)) return false;
  result = roundTo10Decimals(top);
  return true;
}

bool CompiledFormula::valueFromProgram(double x, double y, double z, double& result) const {
  if (!ok()) return false;
  std::vector<double> stack;
  for (std::size_t i = 0; i < program_.size(); ++i) {
    const int code = program_[i];
    if (code == kVariable || code == kConstant) {
      if (++i >= program_.size()) return false;
      const int operand = program_[i];
      if (code == kConstant) {
        if (operand < 1 || operand > static_cast<int>(constants_.size())) return false;
        stack.push_back(constants_[operand - 1]);
      } else {
        const double v = operand == 1 ? x : (operand == 2 ? y : z);
        if (!isFinite(v)) return false;
        stack.push_back(v);
      }
    } else if (isBinaryCode(code)) {
      if (stack.size() < 2) return false;
      const double r = stack.back();
      stack.pop_back();
      if (!binary(code, stack.back(), r, stack.back())) return false;
    } else {
      if (stack.empty() || !unary(code, stack.back(), angleFactor_, stack.back())) return false;
    }
    // Every step checked at once: the fast code defers the check of sums and
    // products, and must come to the same verdict.
    if (!isFinite(stack.back())) return false;
  }
  if (stack.empty() || !isFinite(stack.front())) return false;
  result = roundTo10Decimals(stack.front());
  return true;
}

void FormulaEngine::setAngleMode(int mode) {
  angleMode_ = ((mode % 3) + 3) % 3;
}

void FormulaEngine::formula(std::string_view text, int& variables, bool& ok) {
  ok = current_.compile(text, angleMode_);
  if (ok) variables = current_.variables();
}

void FormulaEngine::value(double x, double y, double z, double& result, bool& ok) const {
  ok = current_.value(x, y, z, result);
}

namespace {

// A value with a bound of its rounding error.
struct BoundedValue {
  double value = 0;
  double error = 0;
};

// The error of a typed or stored constant: none for a whole number a double
// holds exactly, else half a unit of its last place (0.1, pi).
double constantError(double c) {
  constexpr double kHalfUnit = 0.5 * DBL_EPSILON;
  return c == std::floor(c) && std::fabs(c) < 0x1p53 ? 0 : kHalfUnit * std::fabs(c);
}

// How far f moves when its argument moves by `error` either way; 0 where
// f is not defined on both sides (the bound then rests on the result's own
// rounding).
template <typename F>
double spread(F f, double a, double error, double out) {
  if (error == 0) return 0;
  double low = 0, high = 0;
  if (!f(a - error, low) || !f(a + error, high)) return 0;
  return std::max(std::fabs(low - out), std::fabs(high - out));
}

// The program of a formula without variables run to full precision, with
// a running bound of the rounding errors of its constants and operations.
bool boundedValue(const CompiledFormula& formula, BoundedValue& result) {
  constexpr double kHalfUnit = 0.5 * DBL_EPSILON;
  const std::span<const std::uint8_t> program = formula.program();
  const double angle = formula.angleFactor();
  std::vector<BoundedValue> stack;
  for (std::size_t i = 0; i < program.size(); ++i) {
    const int code = program[i];
    if (code == kVariable || code == kConstant) {
      if (++i >= program.size()) return false;
      if (code == kVariable) {
        stack.push_back({0, 0});
        continue;
      }
      const int index = program[i];
      if (index < 1 || index > static_cast<int>(formula.constants().size())) return false;
      const double c = formula.constant(index);
      stack.push_back({c, constantError(c)});
    } else if (isBinaryCode(code)) {
      if (stack.size() < 2) return false;
      const BoundedValue r = stack.back();
      stack.pop_back();
      const BoundedValue l = stack.back();
      double out = 0;
      if (!binary(code, l.value, r.value, out)) return false;
      double error = 0;
      if (code == kAdd || code == kSubtract) {
        error = l.error + r.error;
      } else if (code == kMultiply) {
        error = std::fabs(r.value) * l.error + std::fabs(l.value) * r.error + l.error * r.error;
      } else if (code == kDivide) {
        const double below = std::fabs(r.value) - r.error;
        error = below > 0 ? (l.error + std::fabs(out) * r.error) / below : HUGE_VAL;
      } else {
        auto left = [&](double v, double& o) { return binary(code, v, r.value, o); };
        auto right = [&](double v, double& o) { return binary(code, l.value, v, o); };
        error = spread(left, l.value, l.error, out) + spread(right, r.value, r.error, out);
      }
      stack.back() = {out, error + kHalfUnit * std::fabs(out)};
    } else {
      if (stack.empty()) return false;
      const BoundedValue a = stack.back();
      double out = 0;
      if (!unary(code, a.value, angle, out)) return false;
      auto f = [&](double v, double& o) { return unary(code, v, angle, o); };
      // Angles in degrees or gon carry the rounding of their factor too.
      const bool trigonometric = code >= kSin && code <= kCsc;
      const double error =
          spread(f, a.value, a.error + (trigonometric ? DBL_EPSILON * std::fabs(a.value) : 0), out);
      stack.back() = {out, error + kHalfUnit * std::fabs(out)};
    }
    if (!isFinite(stack.back().value)) return false;
  }
  if (stack.size() != 1) return false;
  result = stack.front();
  return true;
}

}  // namespace

bool expressionValue(std::string_view text, int angleMode, double& value) {
  CompiledFormula formula;
  BoundedValue result;
  if (!formula.compile(text, angleMode) || !boundedValue(formula, result)) return false;
  // A value within its own rounding error of 0 is rounding residue
  // (sin(pi), 10^6 (0.1 + 0.2 - 0.3)) and is 0, and so is a magnitude up
  // to 1e-14, which the matrix and sample fields read as 0; any other
  // value stands with all its digits (3/10^11, 10^-12, 2/3).
  const double magnitude = std::fabs(result.value);
  value = magnitude > 2 * result.error && magnitude > 1e-14 ? result.value : 0;
  return true;
}

}  // namespace kalmiro
