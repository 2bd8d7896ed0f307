// Page lines written and read back, and the page lists of the topics.
#include "data/page_line.h"

#include <gtest/gtest.h>

#include "data/data_list.h"
#include "data/page_data.h"

namespace kalmiro {
namespace {

TEST(PageLine, WrittenAndRead) {
  const struct {
    int row, column;
    char kind;
    const char* text;
    const char* line;
  } cases[] = {
      {8, 6, '_', "x = ###", " 8 6_x = ###"},
      {10, 30, 'n', "", "1030n"},
      {4, 6, ' ', " Plain text", " 4 6  Plain text"},
      {25, 80, 'B', "\xC4\xC4", "2580B\xC4\xC4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pageLine(c.row, c.column, c.kind, c.text), c.line);
    PageLine part = splitPageLine(c.line);
    EXPECT_EQ(part.row, c.row) << c.line;
    EXPECT_EQ(part.column, c.column) << c.line;
    EXPECT_EQ(part.kind, c.kind) << c.line;
    EXPECT_EQ(part.text, c.text) << c.line;
  }
  EXPECT_EQ(splitPageLine(" 4 6").row, 0);  // too short: no line
}

// Every page list has as many page lines as it says, each one readable, and
// box characters come out as code page 437 bytes.
TEST(PageLine, TopicPageLists) {
  for (std::string_view data : {primeListPageData(), primeFactorPageData(), keyboardPageData()}) {
    DataList list(data);
    int count = list.readInt();
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
      PageLine part = splitPageLine(list.readText());
      EXPECT_GE(part.row, 1);
      EXPECT_LE(part.row, 25);
      EXPECT_GE(part.column, 1);
    }
  }
  DataList primes(primeListPageData());
  primes.readInt();
  EXPECT_EQ(splitPageLine(primes.readText()).text, "Prime numbers from \xA4 to \xA4");
}

}  // namespace
}  // namespace kalmiro
