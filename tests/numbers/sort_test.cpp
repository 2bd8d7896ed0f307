// The number sort of the statistics and the curve tables.
#include "numbers/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/error.h"

namespace kalmiro {
namespace {

TEST(SortNumbers, RandomSortedAndAborted) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> value(-50, 50);
  for (int size : {0, 1, 2, 3, 17, 1000}) {
    std::vector<double> list(size);
    for (double& x : list) x = value(random);
    std::vector<double> expected = list;
    std::sort(expected.begin(), expected.end());
    sortNumbers(list);
    EXPECT_EQ(list, expected) << size;
  }
  std::vector<double> sorted(100000);
  for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = static_cast<double>(i);
  sortNumbers(sorted);  // sorted input must not blow the stack
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
  std::vector<double> aborted(1000, 1.0);
  aborted[0] = 2;
  EXPECT_THROW(sortNumbers(aborted, [] { raiseEsc(); }), Error);
}

}  // namespace
}  // namespace kalmiro
