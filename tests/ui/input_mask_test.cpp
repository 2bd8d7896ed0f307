// Input masks and the mask builders, driven by key scripts.
#include "ui/input_mask.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/error.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "platform/keys.h"
#include "tests/support/key_script_fixture.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

struct MaskFixture : testing_support::KeyScriptFixture {
  std::unique_ptr<InputMask> mask;
  std::unique_ptr<MaskBuilders> builders;

  void start(const std::string& keys) {
    startKeys(keys, "mask_test");
    mask = std::make_unique<InputMask>(screen, *keyboard, state, messages);
    builders = std::make_unique<MaskBuilders>(*mask, screen, *keyboard, state);
  }
};

TEST_F(MaskFixture, FieldTableFromPageLines) {
  start("");
  state.pageText = {" 4 6 Plain text",          " 8 6_f(x) = @60",
                    "10 6_a = %%%%   b = \xA4", "1213_   Scaling  : \xB1     Angle measure : \xB1",
                    "14 6_Name: $8 end",        "16 6_Number of equations (2..9) : \xB2"};
  mask->cm();
  mask->pm(state.pageText);
  ASSERT_EQ(mask->maskLineCount(), 5);
  const struct {
    int line, f, row, column, width, type;
  } fields[] = {{1, 1, 8, 13, 60, 6}, {2, 1, 10, 10, 4, 3}, {2, 2, 10, 21, 14, 2},
                {3, 1, 12, 27, 1, 8}, {3, 2, 12, 49, 1, 8}, {4, 1, 14, 12, 8, 1},
                {5, 1, 16, 35, 1, 9}};
  for (const auto& f : fields) {
    const MaskField& entry = mask->field(f.line, f.f);
    EXPECT_EQ(entry.row, f.row) << f.line << "," << f.f;
    EXPECT_EQ(entry.column, f.column) << f.line << "," << f.f;
    EXPECT_EQ(entry.width, f.width) << f.line << "," << f.f;
    EXPECT_EQ(entry.type, f.type) << f.line << "," << f.f;
  }
  EXPECT_EQ(mask->field(2, 3).column, 0);
  // Markers are blanked; " " lines are shown in "S", input lines in "n".
  EXPECT_EQ(row(8).substr(5, 8), "f(x) =  ");
  EXPECT_EQ(row(14).substr(5, 20), "Name:         end   ");
  EXPECT_EQ(display.text().at(4, 6).attr, 15);
  EXPECT_EQ(display.text().at(8, 6).attr, 13);
}

TEST_F(MaskFixture, MovementWrapsAndSkipsMissingFields) {
  // Three lines: fields (1,1) (1,2) / (2,1) / (3,1) (3,2).
  auto build = [&] {
    mask->cm();
    mask->say(4, 6, "a ####  b ####");
    mask->say(6, 6, "c ####");
    mask->say(8, 6, "d ####  e ####");
  };
  struct Move {
    const char* keys;
    int row, column;  // where the cursor field is when the script runs out
  };
  const Move moves[] = {
      {"{Up}", 8, 8},            // Up from line 1 wraps to line 3
      {"{Right}{Up}", 8, 16},    // field 2 of line 3 (line 2 has no field 2)
      {"{Right}{Down}", 8, 16},  // Down skips line 2 for field 2
      {"{Enter}{Enter}", 6, 8},  // Enter runs through fields, then the next line
      {"{End}", 8, 16},          // last line, last field
      {"{End}{Enter}", 4, 8},    // Enter on the last field goes to line 1
      {"{End}{Home}", 4, 8},
      {"{Left}", 4, 16},  // Left from field 1 wraps to the last field
      {"{C-Down}", 8, 8},
      {"{Down}{C-Up}", 4, 8},
      {" ", 4, 16},  // Space moves to the next field
      {"{Right}{S-Space}", 4, 8},
      {"{Ins}{Home}{Left}", 4, 16},  // EDIT mode: Left at the first position of "0"
  };
  for (const auto& m : moves) {
    start(m.keys);
    build();
    MaskData data(3, 2);
    run([&] { mask->rm(data); });
    ASSERT_TRUE(scriptEnded) << m.keys;
    // The field being edited is shown in "i".
    EXPECT_EQ(display.text().at(m.row, m.column).attr, 78) << "With keys " << m.keys;
  }
}

TEST_F(MaskFixture, SingleFieldMaskEndsOnAnyKey) {
  start("7{Enter}");
  mask->cm();
  mask->say(5, 6, "n = ####");
  MaskData data(1, 1);
  EXPECT_EQ(mask->rm(data), keys::kEnter);
  EXPECT_EQ(data.value(1, 1), 7);
}

TEST_F(MaskFixture, ConversionOfTheFieldTypes) {
  start("{PgDn}");
  mask->cm();
  mask->say(4, 6, "a = #########  b = ###  c = @20  d = \xB1 e = \x9F");
  MaskData data(1, 5);
  data.text(1, 1) = "2/3";
  data.text(1, 2) = "0";
  data.text(1, 3) = "y2'";
  data.text(1, 4) = "3";
  data.text(1, 5) = "G";
  data.value(1, 2) = 99;
  mask->rm(data);
  EXPECT_EQ(data.value(1, 1), 2.0 / 3);  // every digit, not 10 decimals
  EXPECT_EQ(data.value(1, 2), 0);        // "0" is 0 without evaluation
  EXPECT_EQ(data.text(1, 3), "y2'");
  EXPECT_EQ(data.value(1, 4), 3);
  EXPECT_EQ(data.value(1, 5), 11);  // colour of "G"
}

TEST_F(MaskFixture, ExpressionFieldsKeepFullPrecision) {
  // Values below the tenth decimal and digits beyond it are kept; a result
  // within its own rounding error of 0 becomes 0, and so does a magnitude
  // up to 1e-14.
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"3/10^11", 3 / 1e11},   {"-1/10^10", -1 / 1e10}, {"10^-12", 1e-12},
      {"10^-15", 0},           {"2/3", 2.0 / 3},        {"2/3*10^-13", 2.0 / 3 * 1e-13},
      {"sin(pi)", 0},          {"0.1+0.2-0.3", 0},      {"sqr(2)^2-2", 0},
      {"1-2/3-1/3", 0},        {"cos(pi/2)", 0},        {"10^6*(0.1+0.2-0.3)", 0},
      {"1+10^-15", 1 + 1e-15},
  };
  start("");
  for (const Case& c : cases) {
    double value = 99;
    std::string text = c.text, failure;
    ASSERT_TRUE(mask->calc(value, text, field_type::kExpression, &failure)) << c.text << failure;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    if (c.value == 0) {
      EXPECT_EQ(value, 0) << c.text;
    }
  }
}

TEST_F(MaskFixture, ImproperInputIsEditedAgain) {
  // "2x" in a type 5 field: rejected with "Improper input" (the box waits
  // for a key), then edited again in EDIT mode until it converts.
  start("{PgDn}{snap rejected}k{C-y}5{PgDn}");
  mask->cm();
  mask->say(4, 6, "a = #########");
  MaskData data(1, 1);
  data.text(1, 1) = "2x";
  mask->rm(data);
  EXPECT_NE(snapRow("rejected", 13).find("Improper input"), std::string::npos);
  EXPECT_EQ(data.value(1, 1), 5);

  start("{PgDn}x{C-y}y2'{PgDn}");
  mask->cm();
  mask->say(4, 6, "f = @20");
  MaskData formula(1, 1);
  formula.text(1, 1) = "y6'";
  mask->rm(formula);
  EXPECT_EQ(formula.text(1, 1), "y2'");
}

TEST_F(MaskFixture, NumberTooLargeIsAnOverflow) {
  // As after F4: texts no key could type. The field being edited reports
  // through the error box, the others beside the field; both say overflow.
  start("{PgDn}{snap edited}x{C-y}5{PgDn}{snap other}y{C-y}6{PgDn}");
  mask->cm();
  mask->say(4, 6, "a = &&&&&&   b = %%%%%%");
  MaskData data(1, 2);
  data.text(1, 1) = "1e999";
  data.text(1, 2) = "-1e999";
  mask->rm(data);
  EXPECT_NE(snapRow("edited", 13).find("*** overflow ***"), std::string::npos)
      << snapRow("edited", 13);
  EXPECT_NE(snapRow("other", 4).find("*** overflow ***"), std::string::npos) << snapRow("other", 4);
  EXPECT_EQ(data.value(1, 1), 5);
  EXPECT_EQ(data.value(1, 2), 6);
  // A tiny number is no overflow, and a malformed one stays improper input.
  double value = 7;
  std::string tiny = "1e-999", failure;
  EXPECT_TRUE(mask->calc(value, tiny, field_type::kInteger, &failure));
  EXPECT_EQ(value, 0);
  for (const char* bad : {"1e", "1.2.3", "nan", "inf"}) {
    std::string text = bad;
    EXPECT_FALSE(mask->calc(value, text, field_type::kInteger, &failure)) << bad;
    EXPECT_EQ(failure, "Improper input") << bad;
  }
}

TEST_F(MaskFixture, LongTextAtRestAndClearAll) {
  start("");
  mask->cm();
  mask->say(4, 6, "t = $12");
  MaskData data(1, 1);
  data.text(1, 1) = "abcdefghijklmno";
  mask->dm(data);
  EXPECT_EQ(row(4).substr(9, 12), "abcdefghijk\x10");
  mask->lm(data);
  EXPECT_EQ(data.text(1, 1), "");
  EXPECT_EQ(row(4).substr(9, 12), std::string(12, ' '));
}

TEST_F(MaskFixture, TableMaskInsertAndDelete) {
  start("{Down}{Down}{C-Ins}{PgDn}");
  builders->saytab(1, 5, 30, "#####  #####");
  MaskData data(5, 2);
  for (int l = 1; l <= 5; ++l) {
    data.text(l, 1) = std::to_string(l);
    data.text(l, 2) = std::to_string(10 * l);
  }
  mask->rm(data);
  const char* expected[] = {"1", "2", "0", "3", "4"};
  for (int l = 1; l <= 5; ++l) EXPECT_EQ(data.text(l, 1), expected[l - 1]) << l;
  EXPECT_EQ(data.text(4, 2), "30");

  start("{Down}{C-Del}{PgDn}");
  builders->saytab(1, 5, 30, "#####  #####");
  mask->rm(data);
  const char* afterDelete[] = {"1", "0", "3", "4", "0"};
  for (int l = 1; l <= 5; ++l) EXPECT_EQ(data.text(l, 1), afterDelete[l - 1]) << l;
}

TEST_F(MaskFixture, BuildersPlaceTheirFields) {
  start("");
  builders->saytab(2, 20, 30, "######");
  EXPECT_EQ(row(4).substr(5, 5), " 21: ");
  EXPECT_EQ(mask->field(16, 1).row, 19);
  EXPECT_EQ(mask->field(17, 1).row, 4);
  EXPECT_EQ(mask->field(17, 1).column, 36 + 5);
  EXPECT_EQ(row(7).substr(35, 5), " 40: ");
  EXPECT_TRUE(mask->tableMask());

  start("");
  MaskData points(8, 2);
  run([&] { builders->getpts(6, 10, points, 2); });
  EXPECT_EQ(row(6).substr(9, 3), "A (");
  EXPECT_EQ(row(12).substr(9, 3), "D (");
  EXPECT_EQ(row(6).substr(45, 3), "E (");
  EXPECT_EQ(row(12).substr(45, 3), "H (");

  start("");
  MaskData system(3, 4);
  run([&] { builders->getmat(6, system); });
  EXPECT_EQ(mask->field(1, 1).width, 15);
  EXPECT_EQ(mask->field(2, 1).row, 8);
  EXPECT_EQ(mask->field(1, 4).column, 6 + 3 * 17 + 3);
  EXPECT_EQ(row(6).substr(5 + 3 * 17, 3), "=  ");

  start("");
  MaskData nine(9, 9);
  run([&] { builders->getmat(5, nine); });
  EXPECT_EQ(mask->field(1, 1).width, 5);
  EXPECT_EQ(mask->field(2, 1).row, 6);
}

TEST_F(MaskFixture, VectorsInBoxes) {
  start("");
  MaskData vectors(3, 2);
  run([&] { builders->getvek(vectors, {20, 40}, {"a ="}, {"  "}); });
  EXPECT_EQ(display.text().at(7, 20).ch, 0xDA);
  EXPECT_EQ(mask->field(1, 1).column, 21);
  EXPECT_EQ(mask->field(1, 2).column, 41);
  EXPECT_EQ(mask->field(3, 2).row, 10);
  EXPECT_EQ(row(8).substr(16, 3), "a =");
  builders->putvek(12, 10, 1.5, -2, 1000);
  EXPECT_EQ(row(13).substr(10, 9), "      1.5");
  EXPECT_EQ(row(14).substr(10, 9), "       -2");
  EXPECT_EQ(row(15).substr(10, 9), "     1000");
}

TEST_F(MaskFixture, TableOfValuesProposesAStep) {
  start("{PgDn}{snap table}{PgDn}");
  state.pageText = {" 2 6 Table of values",
                    " 4 6 ",
                    " 5 6 ",
                    " 6 6 ",
                    " 8 6 \xB3              \xB3              \xB3              \xB3",
                    "23 6_from ########  to ########  step ########"};
  MaskData data(1, 3);
  data.text(1, 1) = "0";
  data.text(1, 2) = "10";
  builders->rmTab(data, "x^2", "", "");
  EXPECT_EQ(data.text(1, 3), "0.8");
  EXPECT_EQ(data.value(1, 3), 0.8);
  // Rows 8..20 hold x = 0, 0.8, ..., 9.6 and x^2; row 21 stays empty.
  EXPECT_NE(snapRow("table", 8).find("       0       "), std::string::npos);
  EXPECT_NE(snapRow("table", 9).find("0.64"), std::string::npos);
  EXPECT_NE(snapRow("table", 20).find("9.6"), std::string::npos);
  EXPECT_NE(snapRow("table", 20).find("92.16"), std::string::npos);
  EXPECT_EQ(snapRow("table", 21).find('.'), std::string::npos);
}

TEST_F(MaskFixture, ResultPagesFoldAtOperators) {
  start("");
  std::vector<std::string> page = {
      " 5 6 p(x) = 12.5x^7 - 3.25x^6 + 4x^5 - 17x^4 + 2.5x^3 - x^2 + 9x - 1"};
  builders->sm(10, 4, 30, page, 2);
  EXPECT_EQ(row(10).substr(3, 6), "p(x) =");
  // Every folded piece ends before a "+" or "-" and the pieces continue below.
  EXPECT_EQ(row(11).substr(10, 1), "-");
  EXPECT_NE(row(12).find_first_of("+-"), std::string::npos);
  // A piece without a break character is cut at the width instead of
  // leaving empty rows until the page runs out.
  builders->sm(0, 0, 30, {"14 6 " + std::string(30, 'a') + std::string(30, 'b') + "ccc"}, 6);
  EXPECT_EQ(row(14).substr(5, 31), std::string(30, 'a') + " ");
  EXPECT_EQ(row(15).substr(5, 31), std::string(30, 'b') + " ");
  EXPECT_EQ(row(16).substr(5, 4), "ccc ");
  std::vector<std::string> low = {"24 6 the last row", "25 6 below it"};
  builders->sm(0, 0, 70, low, 2);
  EXPECT_EQ(row(24).substr(5, 3), "...");
  EXPECT_EQ(row(25).substr(5, 5), "     ");
  EXPECT_EQ(pl(8, '_', "x = ###"), " 8 6_x = ###");
}

}  // namespace
}  // namespace kalmiro
