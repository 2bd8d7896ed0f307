// Shared helpers of the output tests: a scratch directory to work in, a
// drawn test picture, external decoders and a PNM reader.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "tests/support/files.h"
#include "ui/frame_state.h"

namespace kalmiro::testing_support {

namespace fs = std::filesystem;

// Runs each test in a fresh directory, so dump files never land elsewhere.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "kalmiro-output-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Names in the directory, sorted.
  static std::vector<std::string> listing() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path home_;
  fs::path dir_;
};

// A byte string from byte values.
inline std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Sets the display to `mode` and draws a picture that has lines, filled and
// outlined shapes, text and scattered pixels in several colours, including
// runs long enough for the encoders' run records.
inline void drawPattern(Display& display, const std::string& mode, unsigned seed = 1) {
  display.setMode(mode);
  Graphics& g = display.graphics();
  const int w = g.screenSize().width;
  const int h = g.screenSize().height;
  g.selectWindow(0);
  g.setWorld(0, w - 1, h - 1, 0);  // world = pixel coordinates, y down
  g.setColour(15);
  g.outlineRect(0, 0, w - 1, h - 1);
  g.setColour(4);
  g.fillRect(20, 10, 300, 60);
  g.setColour(0);
  g.fillRect(40, 20, 50, 30);
  g.setColour(9);
  g.ellipseInRect(320, 20, 600, h - 20, false);
  g.setColour(14);
  g.ellipseInRect(100, 80, 200, 150, true);
  g.setColour(2);
  for (int i = 0; i < 20; ++i) g.line(0, i * 7, w - 1, h - 1 - i * 5);
  g.setColour(7);
  g.text(30, h - 30, "KALMIRO 0123456789");
  std::mt19937 random(seed);
  for (int i = 0; i < 3000; ++i) {
    g.setColour(static_cast<int>(random() % 16));
    g.point(random() % w, random() % h);
  }
  display.touch();
}

// Runs a shell command; returns its exit status (-1 when it did not exit).
inline int run(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool haveTool(const std::string& name) {
  return run("command -v " + name + " >/dev/null 2>&1") == 0;
}

// A decoded PNM picture reduced to one bit per pixel: true where the pixel
// is white (PBM 0 bits, or grey/colour values above half).
struct BitImage {
  int width = 0;
  int height = 0;
  std::vector<bool> white;
  bool at(int x, int y) const { return white[static_cast<size_t>(y) * width + x]; }
};

// Reads binary PBM (P4), PGM (P5) and PPM (P6) files; false when malformed.
inline bool readPnm(const std::string& name, BitImage& image) {
  std::ifstream in(name, std::ios::binary);
  std::string magic;
  in >> magic;
  auto number = [&in]() {
    int value = -1;
    in >> std::ws;
    while (in.peek() == '#') {
      std::string comment;
      std::getline(in, comment);
      in >> std::ws;
    }
    in >> value;
    return value;
  };
  image.width = number();
  image.height = number();
  if (!in || image.width <= 0 || image.height <= 0) return false;
  int maxValue = magic == "P4" ? 1 : number();
  in.get();  // the one whitespace byte before the data
  size_t count = static_cast<size_t>(image.width) * image.height;
  image.white.assign(count, false);
  if (magic == "P4") {
    int rowBytes = (image.width + 7) / 8;
    std::vector<char> row(rowBytes);
    for (int y = 0; y < image.height; ++y) {
      if (!in.read(row.data(), rowBytes)) return false;
      for (int x = 0; x < image.width; ++x)
        image.white[static_cast<size_t>(y) * image.width + x] =
            (static_cast<uint8_t>(row[x / 8]) & (0x80 >> (x % 8))) == 0;
    }
    return true;
  }
  if (maxValue <= 0 || maxValue > 255) return false;
  int channels = magic == "P5" ? 1 : magic == "P6" ? 3 : 0;
  if (channels == 0) return false;
  std::vector<char> pixel(channels);
  for (size_t i = 0; i < count; ++i) {
    if (!in.read(pixel.data(), channels)) return false;
    int sum = 0;
    for (char c : pixel) sum += static_cast<uint8_t>(c);
    image.white[i] = sum * 2 > maxValue * channels;
  }
  return true;
}

}  // namespace kalmiro::testing_support
