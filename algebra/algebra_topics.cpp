#include "algebra/algebra_topics.h"

#include "algebra/calculator_topics.h"
#include "algebra/fraction_topics.h"
#include "algebra/prime_topics.h"

namespace kalmiro {

namespace {

constexpr int kAlgebra = 2;

const TopicEntry kTopics[] = {
    {kAlgebra, 1, nullptr, [](TopicContext& c) { c.module<PrimeTopics>().primz(c); }},
    {kAlgebra, 2, nullptr, [](TopicContext& c) { c.module<PrimeTopics>().primf(c); }},
    {kAlgebra, 4, nullptr, [](TopicContext& c) { c.module<FractionTopics>().dez2br(c); }},
    {kAlgebra, 5, nullptr, [](TopicContext& c) { c.module<FractionTopics>().br2dez(c); }},
    {kAlgebra, 10, nullptr, [](TopicContext& c) { c.module<RpnCalculators>().tr(c); }},
};

}  // namespace

std::span<const TopicEntry> algebraTopics() {
  return kTopics;
}

}  // namespace kalmiro
