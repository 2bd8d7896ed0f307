#include "platform/png_image.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/error.h"

namespace kalmiro {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, const char* detail) {
  std::string text = what + " " + path;
  if (detail != nullptr && *detail != '\0') text += ": " + std::string(detail);
  throw Error(kImageFileError, text);
}

// The pixels as 8-bit RGB triples, described for libpng's simplified writer.
struct RgbRows {
  png_image png;
  std::vector<uint8_t> bytes;
};

RgbRows rgbRows(const std::string& path, const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    fail("Cannot write PNG file", path, "empty image");
  RgbRows rows;
  rows.bytes.reserve(image.pixels.size() * 3);
  for (uint32_t p : image.pixels) {
    rows.bytes.push_back(static_cast<uint8_t>(p >> 16));
    rows.bytes.push_back(static_cast<uint8_t>(p >> 8));
    rows.bytes.push_back(static_cast<uint8_t>(p));
  }
  std::memset(&rows.png, 0, sizeof rows.png);
  rows.png.version = PNG_IMAGE_VERSION;
  rows.png.width = static_cast<png_uint_32>(image.width);
  rows.png.height = static_cast<png_uint_32>(image.height);
  rows.png.format = PNG_FORMAT_RGB;
  return rows;
}

}  // namespace

void writePng(const std::string& path, const RgbImage& image) {
  RgbRows rows = rgbRows(path, image);
  if (!png_image_write_to_file(&rows.png, path.c_str(), 0, rows.bytes.data(), 0, nullptr)) {
    const std::string message = rows.png.message;
    png_image_free(&rows.png);
    fail("Cannot write PNG file", path, message.c_str());
  }
}

std::string encodePng(const RgbImage& image) {
  RgbRows rows = rgbRows("(in memory)", image);
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  std::string file;
  for (int pass = 0; pass < 2; ++pass) {
    if (!png_image_write_to_memory(&rows.png, pass == 0 ? nullptr : file.data(), &size, 0,
                                   rows.bytes.data(), 0, nullptr)) {
      const std::string message = rows.png.message;
      png_image_free(&rows.png);
      fail("Cannot encode PNG image", "(in memory)", message.c_str());
    }
    file.resize(size);
  }
  return file;
}

RgbImage readPng(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    const std::string message = png.message;
    png_image_free(&png);
    fail("Cannot read PNG file", path, message.c_str());
  }
  png.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
    const std::string message = png.message;
    png_image_free(&png);
    fail("Cannot read PNG file", path, message.c_str());
  }
  RgbImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = 0xFF000000u | (uint32_t{bytes[3 * i]} << 16) |
                      (uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
  return image;
}

}  // namespace kalmiro
