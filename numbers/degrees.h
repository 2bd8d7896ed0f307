#pragma once

// Angles in degrees: the conversion factor to radians and a sine and cosine
// that are exact at multiples of 90.

namespace kalmiro {

// Degrees to radians (multiply) and back (divide).
inline constexpr double kDegree = 0.017453292519943295;

// The sine and cosine of an angle in degrees, exact at multiples of 90.
double sinDegrees(double degrees);
double cosDegrees(double degrees);

}  // namespace kalmiro
