#include "numbers/sort.h"

#include <utility>

namespace kalmiro {

namespace {

void quicksort(std::vector<double>& v, long lo, long hi, const Poll& poll) {
  while (lo < hi) {
    if (poll) poll();
    double pivot = v[(lo + hi) / 2];
    long i = lo;
    long j = hi;
    while (i <= j) {
      while (v[i] < pivot) ++i;
      while (pivot < v[j]) --j;
      if (i <= j) {
        std::swap(v[i], v[j]);
        ++i;
        --j;
      }
    }
    // Recurse into the smaller part and loop on the larger, so the depth
    // stays logarithmic whatever the data.
    if (j - lo < hi - i) {
      quicksort(v, lo, j, poll);
      lo = i;
    } else {
      quicksort(v, i, hi, poll);
      hi = j;
    }
  }
}

}  // namespace

void sortNumbers(std::vector<double>& list, const Poll& poll) {
  if (list.size() > 1) quicksort(list, 0, static_cast<long>(list.size()) - 1, poll);
}

}  // namespace kalmiro
