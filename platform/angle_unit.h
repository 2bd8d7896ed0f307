#pragma once

namespace kalmiro {

// The unit of angles for trigonometric functions, as `angleMode` holds it.
enum AngleUnit : int { kRadians = 0, kDegrees = 1, kGon = 2 };

}  // namespace kalmiro
