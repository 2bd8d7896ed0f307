/*
 * Checks a rendered RGB picture or a text screen against a committed golden file. When
 * KALMIRO_UPDATE_GOLDEN is exactly "1", each function writes the actual content as the golden and
 * returns without comparing. A missing golden adds a failure rather than stopping the test.
 * Picture goldens are used as given, while text goldens are resolved below KALMIRO_SOURCE_DIR.
 */
#pragma once

// Compares a picture with a committed golden PNG, pixel by pixel, or a text
// screen with a committed golden text file. With KALMIRO_UPDATE_GOLDEN=1 the
// golden is written from the actual one instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/png_image.h"
#include "platform/render.h"

namespace kalmiro::testing_support {

inline void expectGoldenPicture(const RgbImage& actual, const std::string& golden) {
  const char* update = std::getenv("KALMIRO_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    writePng(golden, actual);
    std::cout << "Wrote golden " << golden << "\n";
    return;
  }
  if (!std::filesystem::exists(golden)) {
    ADD_FAILURE() << "Golden picture missing: " << golden
                  << " (run with KALMIRO_UPDATE_GOLDEN=1 to create it)";
    return;
  }
  const RgbImage expected = readPng(golden);
  // These size assertions return early on a mismatch, so the loop below can index both pixel
  // vectors with the same i.
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  int differing = 0, firstX = -1, firstY = -1;
  for (size_t i = 0; i < actual.pixels.size(); ++i)
    if (actual.pixels[i] != expected.pixels[i]) {
      if (differing++ == 0) {
        // Pixels are stored row by row: with width 640, i = 1290 gives (10, 2). Only the first
        // difference is recorded, because differing is 0 only then.
        firstX = static_cast<int>(i % actual.width);
        firstY = static_cast<int>(i / actual.width);
      }
    }
  if (differing > 0) {
    // A golden "x.png" keeps the actual picture as actual_x.png in the binary folder, replaced on
    // each failing run.
    const std::string kept = std::string(KALMIRO_BINARY_DIR) + "/actual_" +
                             std::filesystem::path(golden).stem().string() + ".png";
    writePng(kept, actual);
    ADD_FAILURE() << differing << " pixels differ from " << golden << ", the first at (" << firstX
                  << ", " << firstY << "); the picture is in " << kept;
  }
}

// `golden` is a path below the source folder, e.g. "tests/frame/golden/x.txt".
inline void expectGoldenText(const std::string& actual, const std::string& golden) {
  const std::filesystem::path path = std::filesystem::path(KALMIRO_SOURCE_DIR) / golden;
  const char* update = std::getenv("KALMIRO_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    std::cout << "Wrote golden " << path << "\n";
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "Golden text missing: " << path
                  << " (run with KALMIRO_UPDATE_GOLDEN=1 to create it)";
    return;
  }
  std::stringstream expected;
  expected << in.rdbuf();
  // Both files are read in binary mode, so line endings must match byte for byte.
  EXPECT_EQ(actual, expected.str()) << golden;
}

}  // namespace kalmiro::testing_support
