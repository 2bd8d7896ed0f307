/*
 * Connects the twelve topics of one menu group to methods of the triangle, plane and space topic
 * modules. Each table entry holds a lambda that fetches the module from the context by its type
 * and runs the topic with that same context. geometryTopics exposes the table.
 */
#include "geometry/geometry_topics.h"

#include "geometry/plane_topics.h"
#include "geometry/space_topics.h"
#include "geometry/triangle_topics.h"

namespace kalmiro {

namespace {

// This is the first field of every entry in the table below, whose second fields run from 1 to 12.
constexpr int kGeometry = 3;

// geo1: the triangles and the plane coordinate geometry; geo2: lines, planes
// and spheres in space.
const TopicEntry kTopics[] = {
    {kGeometry, 1, nullptr, [](TopicContext& c) { c.module<TriangleTopics>().drei1(c); }},
    {kGeometry, 2, nullptr, [](TopicContext& c) { c.module<TriangleTopics>().drei2(c); }},
    {kGeometry, 3, nullptr, [](TopicContext& c) { c.module<TriangleTopics>().drei3(c); }},
    {kGeometry, 4, nullptr, [](TopicContext& c) { c.module<PlaneTopics>().vielecke(c); }},
    {kGeometry, 5, nullptr, [](TopicContext& c) { c.module<PlaneTopics>().abb(c); }},
    {kGeometry, 6, nullptr, [](TopicContext& c) { c.module<PlaneTopics>().koSys(c); }},
    {kGeometry, 7, nullptr, [](TopicContext& c) { c.module<SpaceTopics>().ebene(c); }},
    {kGeometry, 8, nullptr, [](TopicContext& c) { c.module<SpaceTopics>().kugel(c); }},
    {kGeometry, 9, nullptr, [](TopicContext& c) { c.module<SpaceTopics>().xg(c); }},
    {kGeometry, 10, nullptr, [](TopicContext& c) { c.module<SpaceTopics>().xe(c); }},
    {kGeometry, 11, nullptr, [](TopicContext& c) { c.module<SpaceTopics>().xk(c); }},
    {kGeometry, 12, nullptr, [](TopicContext& c) { c.module<SpaceTopics>().xek(c); }},
};

}  // namespace

// Returns a span over the static array, so it stays valid for the whole run and no entries are
// copied.
std::span<const TopicEntry> geometryTopics() {
  return kTopics;
}

}  // namespace kalmiro
