#include "analysis/derivative.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include "analysis/formula.h"
#include "numbers/number_format.h"
#include "platform/error.h"
#include "platform/number_text.h"

namespace kalmiro {

namespace {

[[noreturn]] void syntaxError() {
  throw Error(derivative_error::kSyntax, "SYNTAX");
}

// The formula is valid, but its derivative outgrows what can be built.
[[noreturn]] void tooLongError() {
  throw Error(derivative_error::kTooLong, "Derivative too long");
}

[[noreturn]] void internalError() {
  throw Error(derivative_error::kInternal, "Internal error");
}

// Rewrites the exponent of a number text ("1.5e-08", "2e+20") so that no sign
// stands inside the number: "1.5/1E8", "2E20". The string routines split a
// text at every "+" and "-" outside parentheses.
std::string withoutExponentSign(std::string s) {
  const std::size_t e = s.find_first_of("eE");
  if (e == std::string::npos) return s;
  std::string mantissa = s.substr(0, e);
  std::string exponent = s.substr(e + 1);
  bool negative = false;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    negative = exponent[0] == '-';
    exponent.erase(0, 1);
  }
  const std::size_t digit = exponent.find_first_not_of('0');
  exponent = digit == std::string::npos ? "0" : exponent.substr(digit);
  if (exponent == "0") return mantissa;
  return negative ? mantissa + "/1E" + exponent : mantissa + "E" + exponent;
}

// Shortest text that reads back as v exactly, for the constants of the
// prepared formula.
std::string exactNumberText(double v) {
  if (v == std::numbers::pi) return "PI";
  return withoutExponentSign(shortestText(v));
}

// The formula compiler's tree written back as text in the form the string
// routines read correctly: blanks gone, a^b^c as (a^b)^c as the evaluator
// computes it, every sign that follows an operator in parentheses, a sign
// before a function power kept apart from the power ((-SIN(X))^2).
class FormulaPrinter {
 public:
  explicit FormulaPrinter(const CompiledFormula& f) : f_(f) {}

  // Binding of a printed text: what an operator around it may leave bare.
  enum Binding { kLoose = 1, kProductLike = 2, kAtom = 4 };

  struct Printed {
    std::string text;
    int binding;
  };

  Printed print(std::uint16_t n) const {
    const FormulaNode& node = f_.node(n);
    switch (node.kind) {
      case kConstant: {
        std::string t = exactNumberText(f_.constant(node.first));
        return {t, t.find('/') != std::string::npos ? kProductLike : kAtom};
      }
      case kVariable:
        return {std::string(1, "XYZ"[std::min<int>(node.first, 3) - 1]), kAtom};
      case kAdd:
      case kSubtract: {
        const Printed l = print(node.first);
        const Printed r = print(node.second);
        return {l.text + (node.kind == kAdd ? "+" : "-") + wrapUnless(r, r.binding > kLoose),
                kLoose};
      }
      case kMultiply:
      case kDivide: {
        const Printed l = print(node.first);
        const Printed r = print(node.second);
        return {wrapUnless(l, l.binding >= kProductLike) + (node.kind == kMultiply ? "*" : "/") +
                    wrapUnless(r, r.binding > kProductLike),
                kProductLike};
      }
      case kPower: {
        const Printed l = print(node.first);
        const Printed r = print(node.second);
        return {wrapUnless(l, l.binding == kAtom) + "^" + wrapUnless(r, r.binding == kAtom),
                kProductLike};
      }
      case kPlusSign:
        return print(node.first);
      case kMinusSign: {
        const Printed a = print(node.first);
        // A leading sign is read as binding looser than the operators, so
        // the negated text is parenthesised wherever it is an operand. A
        // negated power keeps its own parentheses: -SIN(X)^2 would be read
        // as (-SIN(X))^2.
        const bool bare = a.binding > kLoose && f_.node(node.first).kind != kPower;
        return {"-" + wrapUnless(a, bare), kLoose};
      }
      default:
        return {functionName(node.kind) + "(" + print(node.first).text + ")", kAtom};
    }
  }

 private:
  static std::string wrapUnless(const Printed& p, bool bare) {
    return bare ? p.text : "(" + p.text + ")";
  }

  static std::string functionName(int code) {
    switch (code) {
      case kAbs:
        return "ABS";
      case kSqr:
        return "SQR";
      case kExp:
        return "EXP";
      case kSin:
        return "SIN";
      case kCos:
        return "COS";
      case kTan:
        return "TAN";
      case kCot:
        return "COT";
      case kSec:
        return "SEC";
      case kCsc:
        return "CSC";
      case kAtn:
        return "ATN";
      case kAsin:
        return "ASIN";
      case kAcos:
        return "ACOS";
      case kLn:
        return "LN";
      case kLg:
        return "LG";
      case kLd:
        return "LD";
      case kInt:
        return "INT";
      case kSgn:
        return "SGN";
      case kSh:
        return "SH";
      case kCh:
        return "CH";
      case kTh:
        return "TH";
      case kNorm:
        return "NORM";
      case kFac:
        return "FAC";
      default:
        internalError();
    }
  }

  const CompiledFormula& f_;
};

// Numbers and "PI"s in a formula text: the entries of its constant table.
int constantCount(std::string_view t) {
  int count = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t.substr(i, 2) == "PI" || t.substr(i, 2) == "pi") {
      ++count;
      ++i;
    } else if ((t[i] >= '0' && t[i] <= '9') || t[i] == '.') {
      ++count;
      while (i + 1 < t.size() &&
             ((t[i + 1] >= '0' && t[i + 1] <= '9') || t[i + 1] == '.' || t[i + 1] == 'E')) {
        ++i;
      }
    }
  }
  return count;
}

// Depth of the formula tree. Operands are numbered below their node, so one
// pass in node order suffices.
int treeDepth(const CompiledFormula& f) {
  std::vector<int> depth(f.nodes().size(), 0);
  for (std::size_t n = CompiledFormula::kFirstNode; n < f.nodes().size(); ++n) {
    const FormulaNode& node = f.nodes()[n];
    int d = 0;
    if (node.kind < kConstant) {
      d = depth.at(node.first);
      if (isBinaryCode(node.kind)) d = std::max(d, depth.at(node.second));
    }
    depth[n] = d + 1;
  }
  return depth.at(f.root());
}

// The 36 clean-up pairs, applied in order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 36> kCleanUp = {{
    {"+0+", "+"},   {"+0-", "-"},   {"-0+", "+"},   {"-0-", "-"},   {"+0)", ")"},   {"-0)", ")"},
    {"(0+", "("},   {"(0-", "(-"},  {"*1+", "+"},   {"*1-", "-"},   {"*1*", "*"},   {"*1)", ")"},
    {"+1*", "+"},   {"-1*", "-"},   {"(1*", "("},   {"*(1)+", "+"}, {"*(1)-", "-"}, {"*(1)*", "*"},
    {"*(1))", ")"}, {"+(1)*", "+"}, {"-(1)*", "-"}, {"((1)*", "("}, {"/1)", ")"},   {"/1/", "/"},
    {"/(1))", ")"}, {"/(1)/", "/"}, {"^1+", "+"},   {"^1-", "-"},   {"^1*", "*"},   {"^1/", "/"},
    {"^1)", ")"},   {"^(1)+", "+"}, {"^(1)-", "-"}, {"^(1)*", "*"}, {"^(1)/", "/"}, {"^(1))", ")"},
}};

// Counts the recursion of the routines, which follows the nesting of the
// texts; the limit keeps any input far from the end of the stack.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) {
    if (++depth_ > 400) {
      --depth_;
      tooLongError();
    }
  }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

std::string derive(std::string_view f, int angleMode) {
  std::string text;
  for (char c : f) {
    if (c == ' ') continue;
    text += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  CompiledFormula compiled;
  if (!compiled.compile(text, angleMode)) syntaxError();
  if (treeDepth(compiled) > Derivative::kMaxDepth) syntaxError();
  const std::string prepared = FormulaPrinter(compiled).print(compiled.root()).text;
  std::string d = Derivative(angleMode).differentiate(prepared);
  // A derivative can outgrow what one formula holds (255 constants, 16-bit
  // node numbers); that is reported as a derivative too long.
  if (!compiled.compile(d, angleMode)) {
    if (d.size() > 2000 || constantCount(d) > CompiledFormula::kMaxConstants) tooLongError();
    internalError();
  }
  return d;
}

Derivative::Derivative(int angleMode) : angleMode_(((angleMode % 3) + 3) % 3) {}

void Derivative::spend() {
  if (++calls_ > kMaxCalls) tooLongError();
}

void Derivative::remember(std::unordered_map<std::string, std::string>& memory, std::string key,
                          const std::string& value) {
  if (value.size() > kMaxText) tooLongError();
  // The memories are only a shortcut: past their budget they start again.
  memoryBytes_ += key.size() + value.size();
  if (memoryBytes_ > kMaxMemoryBytes) {
    sums_.clear();
    negations_.clear();
    memoryBytes_ = key.size() + value.size();
  }
  memory.emplace(std::move(key), value);
}

std::string Derivative::numberText(double v) {
  if (v == 0) return "0";
  // A value within two units of the 15th digit of a 13-digit number is that
  // number: folding 3 * .333333333333333 gives 1, not .999999999999999.
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.13g", v);
  const double shorter = std::strtod(buffer.data(), nullptr);
  if (std::fabs(shorter - v) <= 2e-15 * std::fabs(v)) v = shorter;
  // 15 significant digits need up to 17 characters (".0174532925199433").
  return withoutExponentSign(standard(v, v < 0 ? 18 : 17));
}

bool Derivative::nox(std::string_view s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == 'X' && (i + 1 >= s.size() || s[i + 1] != 'P')) return false;
  }
  return true;
}

std::string Derivative::strip(std::string_view s) {
  while (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    int depth = 0;
    bool encloses = true;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
      if (s[i] == '(') {
        ++depth;
      } else if (s[i] == ')' && --depth < 0) {
        encloses = false;
        break;
      }
    }
    if (!encloses) break;
    s = s.substr(1, s.size() - 2);
  }
  return std::string(s);
}

Derivative::Parts Derivative::getlevel(std::string& s) {
  s = strip(s);
  Parts p;
  if (nox(s)) return p;  // level 0
  if (s == "X") {
    p.level = kVariable;
    return p;
  }
  const std::size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
  const std::size_t found = kFunctionNames.find(s.substr(start, 3));
  const std::size_t position = found == std::string_view::npos ? 0 : found + 1;
  p.level = position > 2 ? static_cast<double>(position) / 3 + 7 : 20;

  static constexpr std::string_view kOperators = "()-+*/^";
  std::size_t opAt = std::string::npos;
  int depth = 0;
  for (std::size_t i = start; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (depth == 0) {
      const std::size_t rank = kOperators.find(c);
      if (rank == std::string_view::npos) continue;
      const double level = static_cast<double>(rank + 1);
      // The first of the lowest operators, but the last "/": a/b/c is
      // (a/b)/c, whatever b and c are.
      if (level < p.level || (c == '/' && level == p.level)) {
        p.level = level;
        opAt = i;
      }
    }
  }
  if (opAt != std::string::npos) {
    const char op = s[opAt];
    p.left = s.substr(0, opAt);
    if (op == '-') {
      p.level = kSum;
      p.right = s.substr(opAt);
    } else {
      p.right = s.substr(opAt + 1);
      if (op == '+') {
        p.level = kSum;
      } else if (op == '*') {
        p.level = kProduct;
      } else if (op == '/') {
        p.level = kQuotient;
      } else {
        p.level = kPower;
        if (start == 1) {
          p.left.erase(0, 1);
          p.level = kNegatedPower;
        }
      }
    }
    return p;
  }
  if (start == 1) {
    p.level = kNegation;
    p.left = p.right = s;
    return p;
  }
  const std::size_t open = s.find('(');
  if (open != std::string::npos && open + 1 < s.size()) {
    p.right = s.substr(open + 1, s.size() - open - 2);
  }
  return p;
}

int Derivative::get2level(std::string& a, Parts& pa, std::string& b, Parts& pb, bool exchange) {
  pa = getlevel(a);
  pb = getlevel(b);
  if (exchange && pa.level > pb.level) {
    swaps(a, b);
    swapn(pa.level, pb.level);
    swaps(pa.left, pb.left);
    swaps(pa.right, pb.right);
  }
  return 100 * static_cast<int>(std::min(pa.level, 8.0)) +
         static_cast<int>(std::min(pb.level, 8.0));
}

std::string Derivative::differentiate(std::string_view s) {
  std::string d = rawDerivative(s);
  if (d.size() > kMaxText) tooLongError();
  if (nox(d)) return konst(d);
  return simp(d);
}

std::string Derivative::unitFactor() const {
  return angleMode_ == kDegrees ? "(pi/180)" : "(pi/200)";
}

std::string Derivative::inverseFactor() const {
  if (angleMode_ == kDegrees) return "(180/pi)";
  if (angleMode_ == kGon) return "(200/pi)";
  return "1";
}

std::string Derivative::rawDerivative(std::string_view text) {
  DepthGuard guard(depth_);
  spend();
  std::string s(text);
  const Parts p = getlevel(s);
  if (p.level != std::floor(p.level) || p.level < 0 || p.level > static_cast<double>(kNorm))
    syntaxError();
  const std::string& u = p.right;  // a function's argument
  // In degrees and gon the trigonometric functions take their argument
  // times the unit, and so their derivatives carry it as a factor.
  // The unit is written in front as the inverse functions write theirs:
  // "(pi/180)*COS(X)", "-(pi/180)/SIN(X)^2".
  const auto trig = [&](const std::string& outer) -> std::string {
    if (angleMode_ == kRadians) return outer;
    const bool minus = outer[0] == '-';
    const std::string rest = minus ? outer.substr(1) : outer;
    const std::string scaled =
        rest.starts_with("1/") ? unitFactor() + rest.substr(1) : unitFactor() + "*" + rest;
    return minus ? "-" + scaled : scaled;
  };
  switch (static_cast<int>(p.level)) {
    case kConstant:
      return "0";
    case kVariable:
      return "1";
    case kNegation:
      return chsgn(differentiate(s.substr(1)));
    case kNegatedPower: {
      std::string d = powerRule(p);
      if (!d.empty() && d[0] == '-') return d.substr(1);
      return chsgn(d);
    }
    case kSum:
      if (nox(p.right)) return differentiate(p.left);
      if (nox(p.left)) return differentiate(p.right);
      return su(differentiate(p.left), differentiate(p.right));
    case kProduct:
      if (nox(p.right)) return pr(p.right, differentiate(p.left));
      if (nox(p.left)) return pr(p.left, differentiate(p.right));
      return su(uv(p.left, p.right), uv(p.right, p.left));
    case kQuotient:
      return quotientRule(p);
    case kPower:
      return powerRule(p);
    case kSin:
      return uv(trig("COS(" + u + ")"), u);
    case kCos:
      return uv(trig("-SIN(" + u + ")"), u);
    case kTan:
      return uv(trig("1/COS(" + u + ")^2"), u);
    case kAsin:
      return uv(inverseFactor() + "/SQR(1-" + hoch2(u) + ")", u);
    case kAcos:
      return uv("-" + inverseFactor() + "/SQR(1-" + hoch2(u) + ")", u);
    case kAtn:
      return uv(inverseFactor() + "/(1+" + hoch2(u) + ")", u);
    case kSqr:
      return uv("1/(2*SQR(" + u + "))", u);
    case kExp:
      return uv("EXP(" + u + ")", u);
    case kLog:
    case kLn:
      return uv("1/" + k6(u), u);
    case kLg:
      return uv("1/" + k6(pr(u, "LN(10)")), u);
    case kLd:
      return uv("1/" + k6(pr(u, "LN(2)")), u);
    case kInt:
      // Level 20 is also what a function outside the name table gets; the
      // only such function is the factorial, which has no derivative.
      if (!s.starts_with("INT(")) syntaxError();
      return "0";
    case kSgn:
      return "0";
    case kCot:
      return uv(trig("-1/" + hoch2("SIN(" + u + ")")), u);
    case kSec:
      return uv(trig("SIN(" + u + ")/" + hoch2("COS(" + u + ")")), u);
    case kCsc:
      return uv(trig("-COS(" + u + ")/" + hoch2("SIN(" + u + ")")), u);
    case kSh:
      return uv("CH(" + u + ")", u);
    case kCh:
      return uv("SH(" + u + ")", u);
    case kTh:
      return uv("1/" + hoch2("CH(" + u + ")"), u);
    case kAbs:
      return pr(differentiate(u), konst("SGN(" + u + ")"));
    case kNorm:
      return uv("1/SQR(2*PI)*EXP(-.5*(" + u + ")^2)", u);
    default:
      syntaxError();
  }
}

bool Derivative::numberAbove(const std::string& text, double limit) {
  if (!nox(text)) return false;
  const ParsedNumber folded = parseNumber(konst(text));
  return folded.kind == NumberTextKind::kNumber && folded.value > limit;
}

bool Derivative::wholeNumber(const std::string& text) {
  if (!nox(text)) return false;
  const ParsedNumber folded = parseNumber(konst(text));
  return folded.kind == NumberTextKind::kNumber && folded.value == std::floor(folded.value);
}

std::string Derivative::quotientRule(const Parts& p) {
  std::string u = p.left;
  std::string v = p.right;
  int code = (nox(u) ? 1 : 0) + (nox(v) ? 2 : 0);
  std::string w, n;
  {
    std::string vv = v;
    const Parts pv = getlevel(vv);
    if (pv.is(kPower) && numberAbove(pv.right, 1)) {
      code += 10;
      w = pv.left;
      n = konst(pv.right);
    }
  }
  switch (code) {
    case 2:
      return qu(differentiate(u), v);
    case 1:
      return qu(chsgn(uv(u, v)), hoch2(v));
    case 0:
      return qu(su(uv(v, u), chsgn(uv(u, v))), hoch2(v));
    case 11:
    case 10: {
      const double value = std::stod(n);
      const std::string minusN = numberText(-value);
      const std::string nPlus1 = inc(n);
      const std::string right = pr(minusN, uv(u, w));
      if (code == 11) return qu(right, pot(w, nPlus1));
      return qu(su(uv(w, u), right), pot(w, nPlus1));
    }
    default:
      internalError();
  }
}

std::string Derivative::powerRule(const Parts& p) {
  const std::string& u = p.left;
  const std::string& v = p.right;
  const bool uConstant = nox(u);
  const bool vConstant = nox(v);
  if (uConstant && !vConstant) {
    return uv(pr(konst("LN(" + u + ")"), k7(u) + "^" + k7(v)), v);
  }
  if (!uConstant && vConstant) {
    const std::string n = konst(v);
    return uv(pr(n, pot(u, dec(n))), u);
  }
  if (!uConstant && !vConstant) {
    return pr(differentiate(k4(v) + "*LN(" + u + ")"), k7(u) + "^" + k7(v));
  }
  return "0";
}

std::string Derivative::shortest(std::string best, const std::string& other) const {
  return other.size() < best.size() ? other : best;
}

std::string Derivative::su(std::string a, std::string b) {
  // The rules call each other on the same parts again and again (a sum's
  // negation is a sum of negations, whose check compares with negations...),
  // which without this memory grows exponentially with the number of terms.
  std::string key = a + '\n' + b;
  if (const auto known = sums_.find(key); known != sums_.end()) return known->second;
  std::string r = sumRules(std::move(a), std::move(b));
  remember(sums_, std::move(key), r);
  return r;
}

std::string Derivative::sumRules(std::string a, std::string b) {
  DepthGuard guard(depth_);
  spend();
  a = strip(a);
  b = strip(b);
  // Of the simple rules the last that matches wins, so they are tried from
  // the last one back.
  if (nox(a) && nox(b)) return konst(a + "+(" + b + ")");
  if (a == chsgn(b)) return "0";
  if (a == b) return pr("2", a);
  if (b == "0") return a;
  if (a == "0") return b;
  Parts pa, pb;
  const int code = get2level(a, pa, b, pb, true);
  if (code == 404) {
    std::string best = vsu(a, b);
    best = shortest(best, vsu(su(pa.left, pb.left), su(pa.right, pb.right)));
    best = shortest(best, vsu(su(pa.left, pb.right), su(pa.right, pb.left)));
    return best;
  }
  if (code >= 405 && code <= 408) {
    std::string best = vsu(a, b);
    best = shortest(best, vsu(su(pa.left, b), pa.right));
    best = shortest(best, vsu(pa.left, su(pa.right, b)));
    return best;
  }
  if (code == 505 && pa.right == pb.right) return pr(su(pa.left, pb.left), pa.right);
  if (code >= 506 && code <= 508 && pa.right == b) return pr(su(pa.left, "1"), pa.right);
  return vsu(a, b);
}

std::string Derivative::pr(std::string a, std::string b) {
  DepthGuard guard(depth_);
  spend();
  a = strip(a);
  b = strip(b);
  if (a == "0" || b == "0") return "0";
  if (a == "1") return b;
  if (b == "1") return a;
  if (a == "-1") return chsgn(b);
  if (b == "-1") return chsgn(a);
  int sign = 1;
  mkpos(a, sign);
  mkpos(b, sign);
  Parts pa, pb;
  const int code = get2level(a, pa, b, pb, true);
  std::string r;
  switch (code) {
    case 0:
      r = kpr(a, b);
      break;
    case 1:
      r = a + "*X";
      break;
    case 2:
      r = vpr(chsgn(a), b.substr(1));
      break;
    case 4:
    case 104:
      r = su(pr(a, pb.left), pr(a, pb.right));
      break;
    case 5:
      r = nox(pb.left) ? vpr(kpr(a, pb.left), k4(pb.right)) : k4(a) + "*" + factor(b);
      break;
    case 101:
      r = "X^2";
      break;
    case 105:
      r = pb.right == "X" ? k4(pb.left) + "*X^2" : k4(a) + "*" + factor(b);
      break;
    case 6:
    case 106:
      r = nox(pb.left) ? qu(pr(pb.left, a), k4(pb.right)) : k4(a) + "*" + factor(b);
      break;
    case 107:
      r = pb.left == "X" ? pot("X", su(pb.right, "1")) : k4(a) + "*" + factor(b);
      break;
    case 405:
      r = k4(a) + "*" + factor(b);
      break;
    case 406:
    case 407:
    case 408:
      r = vpr(k4(a), b);
      break;
    case 505:
      if (nox(pa.left) && nox(pb.left)) {
        r = kpr(pa.left, pb.left) + "*" + factor(pr(pa.right, pb.right));
      } else {
        r = k4(a) + "*" + factor(b);
      }
      r = shortest(r, k4(pr(pa.left, pb.left)) + "*" + factor(pr(pa.right, pb.right)));
      break;
    case 506:
      if (pa.left == pb.right) {
        r = pr(pa.right, pb.left);
      } else if (pa.right == pb.right) {
        r = pr(pa.left, pb.left);
      } else {
        r = qu(pr(a, pb.left), pb.right);
      }
      break;
    case 507:
      if (pa.right == pb.left && nox(pa.left) && nox(pb.right)) {
        r = k4(konst(pa.left)) + "*" + factor(pot(pa.right, inc(pb.right)));
      } else {
        r = k4(a) + "*" + factor(b);
      }
      r = shortest(r, k4(pa.left) + "*" + factor(pr(pa.right, b)));
      r = shortest(r, k4(pa.right) + "*" + factor(pr(pa.left, b)));
      break;
    case 707:
      if (pa.left == pb.left && nox(pa.right) && nox(pb.right)) {
        r = pot(pa.left, ksu(pa.right, pb.right));
      } else {
        r = k4(a) + "*" + factor(b);
      }
      break;
    default:
      r = k4(a) + "*" + factor(b);
  }
  return sign < 0 ? chsgn(r) : r;
}

std::string Derivative::qu(std::string a, std::string b) {
  DepthGuard guard(depth_);
  spend();
  a = strip(a);
  b = strip(b);
  if (b == "1") return a;
  if (b == "-1") return chsgn(a);
  if (a == b) return "1";
  if (a == chsgn(b)) return "-1";
  if (a == "0") return "0";
  int sign = 1;
  mkpos(a, sign);
  mkpos(b, sign);
  Parts pa, pb;
  int code = get2level(a, pa, b, pb, false);
  if (code > 0 && code % 10 == 0) code = 1000;
  if (code % 10 == 6) code = 1006;
  std::string r;
  const auto plain = [&] { return k4(a) + "/" + k6(b); };
  switch (code) {
    case 0:
      r = kqu(a, b);
      break;
    case 1000:
      r = pr(kqu("1", b), a);
      break;
    case 107:
      r = pb.left == "X" && nox(pb.right) ? qu("1", pot("X", dec(pb.right))) : plain();
      break;
    case 401:
    case 402:
    case 403:
    case 404:
    case 405:
      r = su(qu(pa.left, b), qu(pa.right, b));
      break;
    case 1006:
      r = pr(a, qu(pb.right, pb.left));
      break;
    case 501:
      r = pa.right == "X" ? pa.left : plain();
      break;
    case 505:
      r = pa.right == pb.right ? qu(pa.left, pb.left) : plain();
      break;
    case 507:
      if (nox(pa.left)) {
        r = pr(pa.left, qu(pa.right, b));
      } else if (pa.right == pb.left && nox(pb.right)) {
        r = qu(pa.left, pot(pb.left, dec(pb.right)));
      } else {
        r = plain();
      }
      break;
    case 701:
    case 704:
    case 708:
      r = pa.left == b ? pot(pa.left, dec(pa.right)) : plain();
      break;
    case 705:
      r = pa.left == pb.right && nox(pa.right) ? qu(pot(pa.left, dec(pa.right)), pb.left) : plain();
      break;
    case 707:
      if (pa.left != pb.left || !nox(pa.right) || !nox(pb.right)) {
        r = plain();
      } else if (numberAbove(pb.right, 1)) {
        // Both exponents lowered by one until the divisor's is 1.
        r = qu(pot(pa.left, dec(pa.right)), pot(pa.left, dec(pb.right)));
      } else {
        // Lowering would never reach 1 from here: u^m/u^n is u^(m-n).
        r = pot(pa.left, su(pa.right, chsgn(pb.right)));
      }
      break;
    case 805:
      r = a == pb.right ? "1/" + k6(pb.left) : plain();
      break;
    case 807:
      r = a == pb.left && nox(pb.right) ? qu("1", pot(pb.left, dec(pb.right))) : plain();
      break;
    default:
      r = plain();
  }
  return sign < 0 ? chsgn(r) : r;
}

std::string Derivative::pot(std::string u, std::string n) {
  DepthGuard guard(depth_);
  spend();
  u = strip(u);
  n = strip(n);
  if (n == "0") return "1";
  if (n == "1") return u;
  std::string uu = u;
  const Parts pu = getlevel(uu);
  // (v^m)^n is v^(m*n) only for a whole n: (X^2)^0.5 is ABS(X), not X.
  if (pu.is(kPower) && nox(pu.right) && nox(n) && wholeNumber(n)) {
    return "(" + pu.left + ")^" + k7(kpr(pu.right, n));
  }
  return k7(u) + "^" + k7(n);
}

std::string Derivative::hoch2(std::string u) {
  spend();
  std::string uu = strip(u);
  const Parts pu = getlevel(uu);
  if (pu.is(kPower)) return pu.left + "^" + k7(pr("2", pu.right));
  return k7(u) + "^2";
}

std::string Derivative::chsgn(std::string u) {
  if (const auto known = negations_.find(u); known != negations_.end()) return known->second;
  std::string key = u;
  std::string r = negationRules(std::move(u));
  remember(negations_, std::move(key), r);
  return r;
}

std::string Derivative::negationRules(std::string u) {
  DepthGuard guard(depth_);
  spend();
  u = strip(u);
  if (u.empty() || u == "0") return u;
  if (u.find_first_of("+-", 1) != std::string::npos) {
    if (nox(u)) {
      const std::string folded = konst("(-1)*(" + u + ")");
      if (folded != "(-1)*(" + u + ")") return folded;
    } else {
      std::string s = u;
      const Parts p = getlevel(s);
      if (p.is(kSum)) return su(chsgn(p.left), chsgn(p.right));
    }
  }
  if (u[0] == '-') return u.substr(1);
  return negated(u);
}

std::string Derivative::negated(const std::string& t) {
  // The evaluator applies a sign before a function to the function's value
  // ahead of a following power: -SIN(X)^2 is (-SIN(X))^2. A text that
  // starts with a function raised to a power is negated in parentheses.
  std::size_t letters = 0;
  while (letters < t.size() && t[letters] >= 'A' && t[letters] <= 'Z') ++letters;
  if (letters >= 2 && letters < t.size() && t[letters] == '(') {
    int depth = 0;
    for (std::size_t i = letters; i < t.size(); ++i) {
      if (t[i] == '(') {
        ++depth;
      } else if (t[i] == ')' && --depth == 0) {
        if (i + 1 < t.size() && t[i + 1] == '^') return "-(" + t + ")";
        break;
      }
    }
  }
  return "-" + t;
}

std::string Derivative::uv(const std::string& a, const std::string& u) {
  return pr(a, differentiate(u));
}

std::string Derivative::konst(const std::string& s) {
  if (!nox(s) || s.find_first_of("()+-*/^") == std::string::npos) return s;
  // Y and Z are symbols held constant; their value is not known here.
  if (s.find_first_of("YZ") != std::string::npos) return s;
  spend();
  CompiledFormula f;
  if (!f.compile(s, angleMode_)) internalError();
  double v = 0;
  if (!f.value(0, 0, 0, v)) throw Error(Error::kImproperArgument, "Improper argument");
  // The evaluator rounds its result to 10 decimals, which is too coarse for
  // a constant such as pi/180 inside a derivative: the value is taken again
  // scaled by a power of two large enough for that rounding not to reach
  // it, and scaled back exactly.
  for (int k : {40, 160, 480, 1000}) {
    CompiledFormula scaled;
    double w = 0;
    if (!scaled.compile("(" + s + ")*2^" + std::to_string(k), angleMode_) ||
        !scaled.value(0, 0, 0, w)) {
      break;
    }
    if (std::fabs(w) >= 1e6) {
      v = std::ldexp(w, -k);
      break;
    }
  }
  return numberText(v);
}

std::string Derivative::dec(const std::string& n) {
  return su(n, "-1");
}

std::string Derivative::inc(const std::string& n) {
  return su(n, "1");
}

std::string Derivative::kpr(const std::string& a, const std::string& b) {
  const std::string folded = konst("(" + a + ")*(" + b + ")");
  if (nox(folded) && folded.find_first_of("YZ") == std::string::npos) return folded;
  return k7(a) + "*" + k7(b);
}

std::string Derivative::kqu(const std::string& a, const std::string& b) {
  const std::string folded = konst("(" + a + ")/(" + b + ")");
  if (nox(folded) && folded.find_first_of("YZ") == std::string::npos) return folded;
  return k7(a) + "/" + k7(b);
}

std::string Derivative::ksu(const std::string& a, const std::string& b) {
  const std::string folded = konst("(" + a + ")+(" + b + ")");
  if (nox(folded) && folded.find_first_of("YZ") == std::string::npos) return folded;
  return vsu(k4(a), k4(b));
}

std::string Derivative::vpr(std::string a, std::string b) {
  int sign = 1;
  mkpos(a, sign);
  mkpos(b, sign);
  std::string r = k4(a) + "*" + factor(b);
  return sign < 0 ? negated(r) : r;
}

std::string Derivative::vsu(const std::string& a, const std::string& b) {
  if (!b.empty() && b[0] == '-') return a + b;
  return a + "+" + b;
}

void Derivative::mkpos(std::string& s, int& sign) {
  if (!s.empty() && s[0] == '-') {
    s = chsgn(s);
    sign = -sign;
  }
}

std::string Derivative::k4(const std::string& s) {
  std::string t = konst(s);
  std::string c = t;
  if (getlevel(c).is(kSum)) return "(" + c + ")";
  return t;
}

std::string Derivative::factor(const std::string& s) {
  const std::string t = k4(s);
  if (!t.empty() && t[0] == '-') return "(" + t + ")";
  return t;
}

std::string Derivative::k6(const std::string& s) {
  const std::string t = strip(konst(s));
  if (t.find_first_of("+-*/") != std::string::npos) return "(" + t + ")";
  return t;
}

std::string Derivative::k7(const std::string& s) {
  const std::string t = strip(konst(s));
  if (t.find_first_of("+-*/^") != std::string::npos) return "(" + t + ")";
  return t;
}

std::string Derivative::simp(std::string_view s) {
  std::string t = "(" + std::string(s) + ")";
  for (const auto& [pattern, replacement] : kCleanUp) {
    // "+0)" and "-0)" are meant for a term 0 after an operand; after "("
    // the sign is the whole operand's ("(-0)"), and taking it away would
    // leave "()".
    const bool afterOperand = pattern.back() == ')' && (pattern[0] == '+' || pattern[0] == '-');
    std::size_t at = t.find(pattern);
    while (at != std::string::npos) {
      if (afterOperand && (at == 0 || t[at - 1] == '(')) {
        at = t.find(pattern, at + 1);
        continue;
      }
      t.replace(at, pattern.size(), replacement);
      // Only text around the replacement can form a new occurrence.
      at = t.find(pattern, at >= pattern.size() ? at - pattern.size() + 1 : 0);
    }
  }
  return strip(t);
}

}  // namespace kalmiro
