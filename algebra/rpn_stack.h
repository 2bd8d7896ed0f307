#pragma once

#include <array>
#include <string>

#include "platform/keys.h"

namespace kalmiro {

// The four-level stack x, y, z, t of an RPN calculator in the calculator's
// own number form, with the copy saved after every input (read back after a
// failed operation) and the calculator's ten registers.
template <typename Number>
struct RpnStack {
  Number x{}, y{}, z{}, t{};
  std::array<Number, 4> saved{};          // x, y, z, t after the last input
  std::array<std::string, 10> registers;  // R1..R10: texts of x

  // backup / restore: the stack after the last input.
  void backup() { saved = {x, y, z, t}; }
  void restore() {
    x = saved[0];
    y = saved[1];
    z = saved[2];
    t = saved[3];
  }

  // x := value, the old x moving up (t is lost).
  void push(Number value) {
    t = std::move(z);
    z = std::move(y);
    y = std::move(x);
    x = std::move(value);
  }
  // After a two-operand operation: x := result, y := z, z := t (t stays).
  void drop(Number result) {
    x = std::move(result);
    y = z;
    z = t;
  }

  // scrollen: the stack keys. ENTER copies x upwards, "x" (and "X" where
  // `upperX` says so) exchanges x and y, Up and Down roll the four levels.
  // Returns true when `key` was one of them.
  bool scrollen(int key, bool upperX = true) {
    if (key == keys::kEnter) {
      t = z;
      z = y;
      y = x;
    } else if (key == 'x' || (upperX && key == 'X')) {
      std::swap(x, y);
    } else if (key == keys::kUp) {
      Number top = std::move(t);
      t = std::move(z);
      z = std::move(y);
      y = std::move(x);
      x = std::move(top);
    } else if (key == keys::kDown) {
      Number bottom = std::move(x);
      x = std::move(y);
      y = std::move(z);
      z = std::move(t);
      t = std::move(bottom);
    } else {
      return false;
    }
    return true;
  }
};

}  // namespace kalmiro
