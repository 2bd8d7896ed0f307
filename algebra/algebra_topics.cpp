/*
 * Maps the ten items of the algebra section to their handlers. Each entry's lambda fetches the
 * owning topic module from the context and calls one of its methods, and algebraTopics hands out
 * the fixed table as a span.
 */
#include "algebra/algebra_topics.h"

#include "algebra/calculator_topics.h"
#include "algebra/divisibility_topics.h"
#include "algebra/equation_topics.h"
#include "algebra/fraction_topics.h"
#include "algebra/prime_topics.h"

namespace kalmiro {

namespace {

constexpr int kAlgebra = 2;

// The entries keep no state of their own, since each handler reaches its module through
// c.module<T>() at call time; item 10 opens the calculators.
const TopicEntry kTopics[] = {
    {kAlgebra, 1, nullptr, [](TopicContext& c) { c.module<PrimeTopics>().primz(c); }},
    {kAlgebra, 2, nullptr, [](TopicContext& c) { c.module<PrimeTopics>().primf(c); }},
    {kAlgebra, 3, nullptr, [](TopicContext& c) { c.module<DivisibilityTopics>().ggt_kgv(c); }},
    {kAlgebra, 4, nullptr, [](TopicContext& c) { c.module<FractionTopics>().dez2br(c); }},
    {kAlgebra, 5, nullptr, [](TopicContext& c) { c.module<FractionTopics>().br2dez(c); }},
    {kAlgebra, 6, nullptr, [](TopicContext& c) { c.module<EquationTopics>().binome(c); }},
    {kAlgebra, 7, nullptr, [](TopicContext& c) { c.module<EquationTopics>().glei_4(c); }},
    {kAlgebra, 8, nullptr, [](TopicContext& c) { c.module<DivisibilityTopics>().dio(c); }},
    {kAlgebra, 9, nullptr, [](TopicContext& c) { c.module<DivisibilityTopics>().pyth(c); }},
    {kAlgebra, 10, nullptr, [](TopicContext& c) { c.module<RpnCalculators>().tr(c); }},
};

}  // namespace

std::span<const TopicEntry> algebraTopics() {
  return kTopics;
}

}  // namespace kalmiro
