#include "geometry/geometry_topics.h"

#include "geometry/plane_topics.h"
#include "geometry/triangle_topics.h"

namespace kalmiro {

namespace {

constexpr int kGeometry = 3;

// geo1: the triangles and the plane coordinate geometry.
const TopicEntry kTopics[] = {
    {kGeometry, 1, nullptr, [](TopicContext& c) { c.module<TriangleTopics>().drei1(c); }},
    {kGeometry, 2, nullptr, [](TopicContext& c) { c.module<TriangleTopics>().drei2(c); }},
    {kGeometry, 3, nullptr, [](TopicContext& c) { c.module<TriangleTopics>().drei3(c); }},
    {kGeometry, 4, nullptr, [](TopicContext& c) { c.module<PlaneTopics>().vielecke(c); }},
    {kGeometry, 5, nullptr, [](TopicContext& c) { c.module<PlaneTopics>().abb(c); }},
    {kGeometry, 6, nullptr, [](TopicContext& c) { c.module<PlaneTopics>().koSys(c); }},
};

}  // namespace

std::span<const TopicEntry> geometryTopics() {
  return kTopics;
}

}  // namespace kalmiro
