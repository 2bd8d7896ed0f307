// The regression topic driven with key scripts: the model mask, the result
// lines and registers, "Improper data", the table of values, ESC in every
// step, and inputs too large for the doubles.
#include "stochastics/regression_topics.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/png_image.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_rows.h"
#include "ui/frame_state.h"

namespace kalmiro {
namespace {

using testing_support::fieldKeys;
using testing_support::ProgramRun;
using testing_support::ProgramSession;
using testing_support::snapRow;

using Points = std::vector<std::pair<std::string, std::string>>;

const std::string kRegression = testing_support::menuKeys(5, 2);

// Selection 1 (one page), the points, PgDn: the keys that lead to the
// model mask.
std::string entry(const Points& points) {
  std::string keys = "1{PgDn}";
  for (const auto& [x, y] : points) keys += fieldKeys(x, 8) + fieldKeys(y, 8);
  return keys + "{PgDn}";
}

// The model mask with model T, then PgDn.
std::string model(const std::string& t) {
  return fieldKeys(t, 2) + "{PgDn}";
}

const Points kLine = {{"1", "2"}, {"2", "4"}, {"3", "6"}};

void regres(TopicContext& c) {
  c.module<RegressionTopics>().regres(c);
}

// The text of a snap of the session, trailing blanks cut from row r.
std::string row(const ProgramSession& session, const std::string& snap, int r) {
  const auto snaps = testing_support::readSnaps(session.dir() / "snaps");
  const auto found = snaps.find(snap);
  if (found == snaps.end()) return "(no snap " + snap + ")";
  std::string text = snapRow(found->second, r);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(RegressionTopic, LineResultsRegistersAndPlot) {
  ProgramSession session("regres_line");
  session.state().curSection = 5;  // the title bar names the topic
  session.state().curItem = 2;
  session.state().registers[5] = "old";
  const auto outcome =
      session.run(entry(kLine) + model("1") + "{PgDn}{snap plot}{PgDn}{PgDn}{snap table}", regres);
  EXPECT_TRUE(outcome.scriptEnded);
  EXPECT_EQ(row(session, "plot", 4), "     Linear regression :");
  EXPECT_EQ(row(session, "plot", 6), "     y = 2∙x + 0");
  EXPECT_NE(row(session, "plot", 17).find("Coeff.of determin.: 1"), std::string::npos);
  EXPECT_NE(row(session, "plot", 18).find("Correlation coeff.: 1"), std::string::npos);
  EXPECT_NE(row(session, "plot", 19).find("Standard deviation: 0"), std::string::npos);
  EXPECT_NE(row(session, "plot", 22).find("R9: f(x)     R10: f(x)"), std::string::npos);
  const std::array<std::string, 10>& r = session.state().registers;
  EXPECT_EQ(r[5], "");
  EXPECT_EQ(r[6], "");
  EXPECT_EQ(r[7], "");
  EXPECT_EQ(r[8], "2*x+0");
  EXPECT_EQ(r[9], "0.5*x+0");
  testing_support::expectGoldenPicture(
      readPng((session.dir() / "snaps" / "plot.png").string()),
      std::string(KALMIRO_SOURCE_DIR) + "/tests/stochastics/golden/regression_linear.png");

  // PgDn on the table's range line shows the table over the x range 0..4 in
  // steps of 0.3, beside the result lines moved to row 7; the range line
  // stays editable below the table.
  EXPECT_EQ(row(session, "table", 7),
            "     Linear regression :               ├─────────────────┼─────────────────┤");
  EXPECT_EQ(row(session, "table", 8),
            "                                       │      0          │      0          │");
  EXPECT_EQ(row(session, "table", 22),
            "     Standard deviation: 0             └─────────────────┴─────────────────┘");
  EXPECT_EQ(row(session, "table", 23).substr(0, 12), "     from 0 ");
  EXPECT_NE(row(session, "table", 12).find("│      1.2        │      2.4        │"),
            std::string::npos);
}

TEST(RegressionTopic, ModelMaskAndParabolaOfDegreeFive) {
  ProgramSession session("regres_parabola");
  // Model 13 keeps the mask; 5 with three points fits degree 2.
  const Points parabola = {{"0", "1"}, {"1", "2"}, {"2", "5"}};
  session.run(entry(parabola) + model("13") + "{snap mask}" + model("5") + "{PgDn}{snap plot}",
              regres);
  EXPECT_EQ(row(session, "mask", 19), "     Ttype of regression : 13");
  EXPECT_EQ(row(session, "plot", 4), "     Polynom regression :");
  EXPECT_EQ(row(session, "plot", 6), "     y =              + 1");
  EXPECT_EQ(row(session, "plot", 7), std::string(22, ' ') + "+ 1∙x^2");
  EXPECT_NE(row(session, "plot", 17).find("Coeff.of determin.: 1"), std::string::npos);
  EXPECT_EQ(row(session, "plot", 21).find('_'), std::string::npos);
  EXPECT_EQ(session.state().registers[8], "+1+1*x^2");
  EXPECT_EQ(session.state().registers[9], "");

  // The model and its transformation stay for the next visit.
  session.run("{PgDn}{PgDn}{snap again}", regres);
  EXPECT_EQ(row(session, "again", 19), "     Ttype of regression : 5");
}

// The range proposal: the transformed extremes with a margin of 1, for
// the proportional model widened to hold -1..1; and the transformation in
// the fit: dx = 1, sy = 2 turn y = 2x into y = 4x - 4.
TEST(RegressionTopic, RangeProposalAndTransformation) {
  ProgramSession session("regres_range");
  session.run(entry(kLine) + model("0") + "{snap proportional}{PgUp}" + fieldKeys("1", 2) +
                  fieldKeys("1") + fieldKeys("0") + fieldKeys("0") + fieldKeys("2") +
                  "{PgDn}{snap shifted}{PgDn}{snap plot}",
              regres);
  EXPECT_EQ(row(session, "proportional", 7), "            x-range  from  -1              to  4");
  EXPECT_EQ(row(session, "proportional", 9), "            y-range  from  -1              to  7");
  EXPECT_EQ(row(session, "shifted", 7), "            x-range  from  1               to  5");
  EXPECT_EQ(row(session, "shifted", 9), "            y-range  from  3               to  13");
  EXPECT_EQ(row(session, "plot", 6), "     y = 4∙x - 4");
  EXPECT_EQ(session.state().registers[9], "0.25*x+1");
}

TEST(RegressionTopic, ImproperDataLeavesTheTopic) {
  ProgramSession session("regres_improper");
  const auto outcome =
      session.run(entry({{"0", "1"}, {"1", "2"}, {"2", "3"}}) + model("10") + "{PgDn}", regres);
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->number(), 21);
  EXPECT_EQ(outcome.error->text(), "Improper data");

  // Through the menu the message shows and the menu comes back.
  const ProgramRun run = testing_support::runChecked(
      "regres_improper_menu", kRegression + entry({{"-1", "1"}, {"1", "2"}, {"2", "3"}}) +
                                  model("12") + "{PgDn}{snap message}");
  EXPECT_NE(run.snap("message").find("Improper data"), std::string::npos) << run.snap("message");
}

TEST(RegressionTopic, EscapeInEveryStep) {
  // Steps 1 to 5 leave the topic with error 27.
  const std::string steps[] = {
      "", "1{PgDn}", entry(kLine), entry(kLine) + model("1"), entry(kLine) + model("1") + "{PgDn}",
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    ProgramSession session("regres_esc");
    const auto outcome = session.run(steps[i] + "{Esc}", regres);
    ASSERT_TRUE(outcome.error.has_value()) << "step " << i + 1;
    EXPECT_TRUE(outcome.error->isEsc()) << "step " << i + 1;
  }
  // ESC in the table of values counts as PgDn: on to the selection mask;
  // PgUp there wraps round to the table.
  ProgramSession session("regres_esc_table");
  const auto outcome = session.run(
      entry(kLine) + model("1") + "{PgDn}{PgDn}{Esc}{snap first}{PgUp}{snap back}", regres);
  EXPECT_TRUE(outcome.scriptEnded);
  EXPECT_EQ(row(session, "first", 4),
            "     The regression curve to fit a sample of points will be calculated.");
  EXPECT_NE(row(session, "back", 22).find("┘"), std::string::npos);
}

TEST(RegressionTopic, HugeInputsNeverShowNonNumbers) {
  const std::string keys =
      kRegression + entry({{"1e300", "1e300"}, {"-1e300", "2"}, {"1.7e308", "3"}}) + "{snap mask}" +
      fieldKeys("1", 2) + fieldKeys("0") + fieldKeys("0") + fieldKeys("1e10") +
      "{PgDn}{snap stretched}{Enter}" + fieldKeys("1", 2) + fieldKeys("0") + fieldKeys("0") +
      fieldKeys("1") + "{PgDn}{snap range}{PgDn}{snap fit}{Enter}" + kRegression +
      entry({{"1", "1e-300"}, {"2", "1e300"}, {"3", "-1e300"}}) + model("11") +
      "{PgDn}{snap exponential}{Enter}";
  const ProgramRun run = testing_support::runChecked("regres_huge", keys);
  testing_support::expectFiniteScreens(run);
  // A stretching that leaves the doubles is refused on the model mask.
  EXPECT_NE(run.snap("stretched").find("Improper data"), std::string::npos);
  EXPECT_NE(run.snap("range").find("x-range"), std::string::npos);
}

}  // namespace
}  // namespace kalmiro
