/*
 * Builds the ANALYSIS section's topic table and hands it out. Each entry joins the section number
 * and a topic number to the shared entry step `ana` and a lambda that fetches one topic module
 * from the context and calls one of its pages. Several topics share a module, as IntegralTopics
 * serves topics 1 and 8.
 */
#include "analysis/analysis_topics.h"

#include "analysis/curve_discussion_topics.h"
#include "analysis/function_plot_topics.h"
#include "analysis/integral_topics.h"
#include "analysis/special_plot_topics.h"
#include "analysis/surface_topics.h"
#include "ui/frame_state.h"

namespace kalmiro {

namespace {

// The section number stored first in every entry below.
constexpr int kAnalysis = 4;

// ana: every ANALYSIS topic starts in radians until one of its pages sets
// the angle mode.
void ana(TopicContext& topic) {
  topic.state.angleMode = 0;
}

// Topic numbers run 1 to 11 here, one entry each.
const TopicEntry kTopics[] = {
    {kAnalysis, 1, ana, [](TopicContext& c) { c.module<IntegralTopics>().pol(c); }},
    {kAnalysis, 2, ana, [](TopicContext& c) { c.module<FunctionPlotTopics>().fplot(c); }},
    {kAnalysis, 3, ana, [](TopicContext& c) { c.module<FunctionPlotTopics>().xplot(c); }},
    {kAnalysis, 4, ana, [](TopicContext& c) { c.module<SpecialPlotTopics>().aplot(c); }},
    {kAnalysis, 5, ana, [](TopicContext& c) { c.module<SpecialPlotTopics>().schar(c); }},
    {kAnalysis, 6, ana, [](TopicContext& c) { c.module<CurveDiscussionTopics>().kudis(c); }},
    {kAnalysis, 7, ana, [](TopicContext& c) { c.module<CurveDiscussionTopics>().iter(c); }},
    {kAnalysis, 8, ana, [](TopicContext& c) { c.module<IntegralTopics>().integ(c); }},
    {kAnalysis, 9, ana, [](TopicContext& c) { c.module<SpecialPlotTopics>().para(c); }},
    {kAnalysis, 10, ana, [](TopicContext& c) { c.module<SpecialPlotTopics>().reihe(c); }},
    {kAnalysis, 11, ana, [](TopicContext& c) { c.module<SurfaceTopics>().surf(c); }},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const TopicEntry> analysisTopics() {
  return kTopics;
}

}  // namespace kalmiro
