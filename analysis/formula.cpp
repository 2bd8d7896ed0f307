#include "analysis/formula.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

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

// The arithmetic of both evaluators lives in these two functions, so the
// fused fast code and the step-by-step reference cannot drift apart.

// l op r for the binary codes 1 to 5. l^2 is multiplied out: the product is
// the correctly rounded square, which is what the power function returns.
inline bool binary(int code, double l, double r, double& out) {
  double v;
  switch (code) {
    case kAdd:
      v = l + r;
      break;
    case kSubtract:
      v = l - r;
      break;
    case kMultiply:
      v = l * r;
      break;
    case kDivide:
      v = l / r;
      break;
    case kPower:
      if (l == 0 && r == 0) return false;
      v = r == 2 ? l * l : std::pow(l, r);
      break;
    default:
      return false;
  }
  if (!isFinite(v)) return false;
  out = v;
  return true;
}

// f(a) for the sign and function codes 6 to 29; F is the angle factor.
inline bool unary(int code, double a, double F, double& out) {
  double v;
  switch (code) {
    case kPlusSign:
      v = a;
      break;
    case kMinusSign:
      v = -a;
      break;
    case kAbs:
      v = std::fabs(a);
      break;
    case kSqr:
      if (a < 0) return false;
      v = std::sqrt(a);
      break;
    case kExp:
      v = std::fabs(a) < 1e-7 ? 1 + a : std::exp(a);
      if (!isFinite(v)) return false;
      break;
    case kSin:
      v = std::sin(a * F);
      break;
    case kCos:
      v = std::cos(a * F);
      break;
    case kTan:
      v = std::tan(a * F);
      if (!inRange(v)) return false;
      break;
    case kCot:
      v = std::cos(a * F) / std::sin(a * F);
      if (!inRange(v)) return false;
      break;
    case kSec:
      v = 1 / std::cos(a * F);
      if (!inRange(v)) return false;
      break;
    case kCsc:
      v = 1 / std::sin(a * F);
      if (!inRange(v)) return false;
      break;
    case kAtn:
      v = std::atan(a) / F;
      break;
    case kAsin:
      if (!(std::fabs(a) <= 1)) return false;
      v = std::asin(a) / F;
      break;
    case kAcos:
      if (!(std::fabs(a) <= 1)) return false;
      v = std::acos(a) / F;
      break;
    case kLn:
      v = std::log(a);
      if (!inRange(v)) return false;
      break;
    case kLg:
      v = std::log10(a);
      if (!inRange(v)) return false;
      break;
    case kLd:
      v = std::log2(a);
      if (!inRange(v)) return false;
      break;
    case kInt:
      v = std::floor(a);
      break;
    case kSgn:
      v = sgn(a);
      break;
    case kSh:
      v = std::sinh(a);
      if (!inRange(v)) return false;
      break;
    case kCh:
      v = std::cosh(a);
      if (!inRange(v)) return false;
      break;
    case kTh:
      v = std::tanh(a);
      if (!inRange(v)) return false;
      break;
    case kNorm:
      v = 0.5 + sgn(a) * norm1(std::fabs(a));
      break;
    case kFac:
      return fac(a, out);
    default:
      return false;
  }
  out = v;
  return true;
}

// Instructions of the fast code. Codes 1 to 31 keep their program meaning
// (6, the plus sign, is dropped); the rest fuse a binary operator with the
// constant or variable that is its right operand.
enum Op : std::uint8_t {
  kOpEnd = 0,
  kOpAddConstant = 32,
  kOpSubtractConstant,
  kOpMultiplyConstant,
  kOpDivideConstant,
  kOpPowerConstant,
  kOpAddVariable,
  kOpSubtractVariable,
  kOpMultiplyVariable,
  kOpDivideVariable,
  kOpPowerVariable,
  kOpSquare,
};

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
  // From 2^53 * 1e-10 on, the spacing of doubles exceeds 1e-10.
  if (!(std::fabs(v) < 9.0e5)) return v;
  return std::round(v * 1e10) / 1e10;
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
  // without digits, or a value beyond the double range.
  static bool cnvt(std::string_view run, double& value) {
    if (run.empty()) return false;
    const char* end = run.data() + run.size();
    auto [ptr, ec] = std::from_chars(run.data(), end, value);
    if (ptr != end) return false;
    if (ec == std::errc::result_out_of_range) {
      // Tell underflow (kept as 0 or a subnormal) from overflow (rejected).
      std::string copy(run);
      errno = 0;
      double v = std::strtod(copy.c_str(), nullptr);
      if (!isFinite(v)) return false;
      value = v;
      return true;
    }
    return ec == std::errc();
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
void CompiledFormula::buildCode() {
  code_.clear();
  code_.reserve(program_.size() + 1);
  for (std::size_t i = 0; i < program_.size(); ++i) {
    const int code = program_[i];
    if (code == kConstant) {
      code_.push_back({kConstant, 0, constant(program_[++i])});
    } else if (code == kVariable) {
      const int v = program_[++i];
      const int variable = v == 1 || v == 2 ? v : 3;
      usedVariables_ |= 1u << variable;
      code_.push_back({kVariable, static_cast<std::uint8_t>(variable), 0});
    } else if (code == kPlusSign) {
      continue;
    } else if (isBinaryCode(code) && code_.back().op == kConstant) {
      Instruction& last = code_.back();
      if (code == kPower && last.constant == 2) {
        last.op = kOpSquare;
      } else {
        last.op = static_cast<std::uint8_t>(kOpAddConstant + code - kAdd);
      }
    } else if (isBinaryCode(code) && code_.back().op == kVariable) {
      code_.back().op = static_cast<std::uint8_t>(kOpAddVariable + code - kAdd);
    } else {
      code_.push_back({static_cast<std::uint8_t>(code), 0, 0});
    }
  }
  code_.push_back({kOpEnd, 0, 0});
  int depth = 0;
  for (const Instruction& in : code_) {
    if (in.op == kConstant || in.op == kVariable) {
      stackDepth_ = std::max(stackDepth_, ++depth);
    } else if (isBinaryCode(in.op)) {
      --depth;
    }
  }
  // One spare slot: the first push stores the still empty top register.
  stack_.assign(static_cast<std::size_t>(stackDepth_) + 1, 0.0);
}

bool CompiledFormula::value(double x, double y, double z, double& result) const {
  if (code_.empty()) return false;
  const double vars[4] = {0, x, y, z};
  for (unsigned v = 1; v <= 3; ++v) {
    if ((usedVariables_ & (1u << v)) && !isFinite(vars[v])) return false;
  }
  const double F = angleFactor_;
  double* sp = stack_.data();
  double top = 0;
  for (const Instruction* in = code_.data();; ++in) {
    switch (in->op) {
      case kVariable:
        *sp++ = top;
        top = vars[in->variable];
        break;
      case kConstant:
        *sp++ = top;
        top = in->constant;
        break;
      case kAdd:
      case kSubtract:
      case kMultiply:
      case kDivide:
      case kPower:
        if (!binary(in->op, *--sp, top, top)) return false;
        break;
      case kOpAddConstant:
      case kOpSubtractConstant:
      case kOpMultiplyConstant:
      case kOpDivideConstant:
      case kOpPowerConstant:
        if (!binary(in->op - kOpAddConstant + kAdd, top, in->constant, top)) return false;
        break;
      case kOpAddVariable:
      case kOpSubtractVariable:
      case kOpMultiplyVariable:
      case kOpDivideVariable:
      case kOpPowerVariable:
        if (!binary(in->op - kOpAddVariable + kAdd, top, vars[in->variable], top)) return false;
        break;
      case kOpSquare:
        top = top * top;
        if (!isFinite(top)) return false;
        break;
      case kMinusSign:
        top = -top;
        break;
      case kOpEnd:
        if (!isFinite(top)) return false;
        result = roundTo10Decimals(top);
        return true;
      default:
        if (!unary(in->op, top, F, top)) return false;
        break;
    }
  }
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

}  // namespace kalmiro
