// Fuzz target for the formula compiler and evaluator: any text must compile
// or be rejected without harm, a compiled formula must keep the node store
// and program invariants, and the fast evaluation must agree with the plain
// program at every point.
#include "analysis/formula.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Prints the failed condition's text to stderr and aborts, so the fuzzer records a crash that
// names the broken invariant.
void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "formula fuzz: %s\n", what);
    std::abort();
  }
}

// Checks the compiled formula's limits, then walks every node from kFirstNode upward. Constants
// must use 1-based indices into constants() and hold finite values, and variables must be numbered
// 1 to 3. Every other node must have a kind from 1 to kFac, and its operands must have smaller
// indices than the node itself.
void checkTree(const kalmiro::CompiledFormula& f) {
  const auto& nodes = f.nodes();
  check(nodes.size() <= kalmiro::CompiledFormula::kMaxNodes + 1u, "too many nodes");
  check(f.root() >= kalmiro::CompiledFormula::kFirstNode && f.root() < nodes.size(), "bad root");
  check(f.constants().size() <= kalmiro::CompiledFormula::kMaxConstants, "too many constants");
  check(f.program().size() <= kalmiro::CompiledFormula::kMaxEntries, "program too long");
  check(f.variables() >= 0 && f.variables() <= 3, "bad variable count");
  for (std::size_t n = kalmiro::CompiledFormula::kFirstNode; n < nodes.size(); ++n) {
    const kalmiro::FormulaNode& node = nodes[n];
    if (node.kind == kalmiro::kConstant) {
      check(node.first >= 1 && node.first <= f.constants().size(), "bad constant index");
      check(std::isfinite(f.constant(node.first)), "non-finite constant");
    } else if (node.kind == kalmiro::kVariable) {
      check(node.first >= 1 && node.first <= 3, "bad variable number");
    } else {
      check(node.kind >= 1 && node.kind <= kalmiro::kFac, "bad node kind");
      // Because operands must come strictly before their node, references only point backwards, so
      // the node store can have no cycles.
      check(node.first >= kalmiro::CompiledFormula::kFirstNode && node.first < n, "bad operand");
      if (kalmiro::isBinaryCode(node.kind)) {
        check(node.second >= kalmiro::CompiledFormula::kFirstNode && node.second < n,
              "bad right operand");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kalmiro::FormulaEngine engine;
  // Uses the input length to choose the angle mode, so inputs of every size cover all three modes;
  // for example, 7 bytes gives mode 1.
  engine.setAngleMode(static_cast<int>(size % 3));
  int variables = -1;
  bool ok = false;
  engine.formula(text, variables, ok);
  const kalmiro::CompiledFormula& f = engine.current();
  if (!ok) {
    // A rejected text must leave variables at the -1 set above, the root at 0 and the program
    // empty.
    check(variables == -1 && f.root() == 0 && f.program().empty(), "failure left a formula");
    double result = 7;
    // The engine must refuse to evaluate after a failed compilation and must not write to the
    // result; the 7 detects any write.
    engine.value(1, 2, 3, result, ok);
    check(!ok && result == 7, "value after a failed compilation");
    return 0;
  }
  check(variables == f.variables(), "variables not reported");
  checkTree(f);
  // The points include zero, tiny, huge and NaN values. Each point x also gives y = -x/2 and z =
  // x*x, so x = -2.75 gives y = 1.375 and z = 7.5625.
  static const double points[] = {0, 1, -1, 0.5, -2.75, 3, 30, 90, 1e-9, 1e6, -1e9, 1e300, NAN};
  for (double x : points) {
    const double y = -x / 2, z = x * x;
    // 12345 is a sentinel that shows whether a failed evaluation wrote to its output.
    double fast = 12345, reference = 12345;
    const bool fastOk = f.value(x, y, z, fast);
    const bool referenceOk = f.valueFromProgram(x, y, z, reference);
    check(fastOk == referenceOk, "fast and reference evaluation disagree on ok");
    if (fastOk) {
      check(std::isfinite(fast), "non-finite result");
      // The values are compared exactly, not within a tolerance.
      check(fast == reference, "fast and reference evaluation disagree on the value");
    } else {
      check(fast == 12345, "failed evaluation changed the result");
    }
  }
  return 0;
}
