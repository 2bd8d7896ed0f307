/*
 * Lists the seven handlers of section 6, linear algebra. Each entry's lambda fetches the matrix or
 * vector module from the context and calls one of its routines.
 */
#include "linalg/linalg_topics.h"

#include "linalg/matrix_topics.h"
#include "linalg/vector_topics.h"

namespace kalmiro {

namespace {

constexpr int kLinAlgebra = 6;

const TopicEntry kTopics[] = {
    {kLinAlgebra, 1, nullptr, [](TopicContext& c) { c.module<MatrixTopics>().linSys(c); }},
    {kLinAlgebra, 2, nullptr, [](TopicContext& c) { c.module<VectorTopics>().linkomb(c); }},
    {kLinAlgebra, 3, nullptr, [](TopicContext& c) { c.module<VectorTopics>().sprod(c); }},
    {kLinAlgebra, 4, nullptr, [](TopicContext& c) { c.module<VectorTopics>().vprod(c); }},
    {kLinAlgebra, 5, nullptr, [](TopicContext& c) { c.module<VectorTopics>().spat(c); }},
    {kLinAlgebra, 6, nullptr, [](TopicContext& c) { c.module<MatrixTopics>().matinv(c); }},
    {kLinAlgebra, 7, nullptr, [](TopicContext& c) { c.module<MatrixTopics>().matmult(c); }},
};

}  // namespace

// The span views the static table, so its entries stay valid for the whole run.
std::span<const TopicEntry> linalgTopics() {
  return kTopics;
}

}  // namespace kalmiro
