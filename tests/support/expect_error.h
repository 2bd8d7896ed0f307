#pragma once

// EXPECT_ERROR(statement, number, text): the statement raises kalmiro::Error
// with exactly that number and text.
#include <gtest/gtest.h>

#include <functional>

#include "platform/error.h"

#define EXPECT_ERROR(statement, code, message)    \
  try {                                           \
    statement;                                    \
    ADD_FAILURE() << "no error from " #statement; \
  } catch (const ::kalmiro::Error& e) {           \
    EXPECT_EQ(e.number(), code) << #statement;    \
    EXPECT_EQ(e.text(), message) << #statement;   \
  }

namespace testing_support {

// The number of the kalmiro::Error that `run` raises, or 0 when it raises
// none.
inline int errorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const ::kalmiro::Error& error) {
    return error.number();
  }
  return 0;
}

}  // namespace testing_support
