// The index check stays on in every build type, NDEBUG included.
#include "platform/check.h"

#include <gtest/gtest.h>

namespace kalmiro {
namespace {

TEST(CheckDeathTest, FailedCheckNamesItsConditionAndAborts) {
  int row = 26;
  KALMIRO_CHECK(row > 0);  // a check that holds does nothing
  EXPECT_DEATH(KALMIRO_CHECK(row <= 25), "internal check failed: row <= 25 \\(.*check_test.cpp");
}

}  // namespace
}  // namespace kalmiro
