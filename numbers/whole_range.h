#pragma once

// Whole numbers taken from fields. A register or a data file can put any
// number into a field, and a value beyond the int range must not reach a
// conversion.

namespace kalmiro {

// Whether a field that becomes a count, a choice or an index holds a whole
// number from `low` to `high`.
inline bool wholeInRange(double value, int low, int high) {
  return value >= low && value <= high;
}

// A field's value as an int limited to `low`..`high` (NaN gives `low`), for
// fields whose larger values mean the same as their largest.
inline int clampedWhole(double value, int low, int high) {
  if (!(value >= low)) return low;
  if (value > high) return high;
  return static_cast<int>(value);
}

}  // namespace kalmiro
