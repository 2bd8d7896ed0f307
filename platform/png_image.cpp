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

}  // namespace

namespace {

// The image as 8-bit RGB rows and the simplified-API description of it.
std::vector<uint8_t> rgbBytes(const RgbImage& image, const std::string& name, png_image& png) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    fail("Cannot write PNG file", name, "empty image");
  std::vector<uint8_t> bytes;
  bytes.reserve(image.pixels.size() * 3);
  for (uint32_t p : image.pixels) {
    bytes.push_back(static_cast<uint8_t>(p >> 16));
    bytes.push_back(static_cast<uint8_t>(p >> 8));
    bytes.push_back(static_cast<uint8_t>(p));
  }
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  return bytes;
}

[[noreturn]] void failWrite(png_image& png, const std::string& name) {
  const std::string message = png.message;
  png_image_free(&png);
  fail("Cannot write PNG file", name, message.c_str());
}

}  // namespace

void writePng(const std::string& path, const RgbImage& image) {
  png_image png;
  std::vector<uint8_t> bytes = rgbBytes(image, path, png);
  if (!png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr))
    failWrite(png, path);
}

std::string encodePng(const RgbImage& image) {
  const std::string name = "(in memory)";
  png_image png;
  std::vector<uint8_t> bytes = rgbBytes(image, name, png);
  // The first call only measures.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, bytes.data(), 0, nullptr))
    failWrite(png, name);
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, bytes.data(), 0, nullptr))
    failWrite(png, name);
  out.resize(size);
  return out;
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
