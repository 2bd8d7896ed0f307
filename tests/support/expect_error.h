#pragma once

// EXPECT_ERROR(statement, number, text): the statement raises kalmiro::Error
// with exactly that number and text.
#include <gtest/gtest.h>

#include "platform/error.h"

#define EXPECT_ERROR(statement, code, message)    \
  try {                                           \
    statement;                                    \
    ADD_FAILURE() << "no error from " #statement; \
  } catch (const ::kalmiro::Error& e) {           \
    EXPECT_EQ(e.number(), code) << #statement;    \
    EXPECT_EQ(e.text(), message) << #statement;   \
  }
