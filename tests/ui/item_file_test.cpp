// Number items: what numberItem writes, itemNumber reads back exactly, and an
// item that is not a whole finite number is a wrong file type.
#include "ui/item_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/error.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using testing_support::errorOf;

TEST(NumberItem, ReadsBackWhatItWrites) {
  const double values[] = {
      0.0, -0.0, 0.1, -123.25, 1e300, std::numeric_limits<double>::max(), 1e-310, 5e-324, 1.0 / 3};
  for (double value : values) {
    const std::string item = numberItem(value);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(itemNumber(item)), std::bit_cast<std::uint64_t>(value))
        << "With test input: " << item;
  }
}

TEST(NumberItem, RefusesWhatIsNotAWholeFiniteNumber) {
  const char* items[] = {"",     " 1", "1 ",    "+1",     "1x",  "0x10",
                         "1..2", "1e", "1e400", "1e-400", "inf", "-nan"};
  for (const char* item : items) {
    EXPECT_EQ(errorOf([item] { itemNumber(item); }), Error::kWrongFileType)
        << "With test input: \"" << item << "\"";
  }
}

}  // namespace
}  // namespace kalmiro
