/*
 * Encodes an RgbImage as a PNG through libpng's simplified png_image API, either to a file or to a
 * string, and decodes any PNG back into opaque pixels. pngRows builds the png_image header and the
 * row bytes. If the image has at most 256 distinct colours, the rows are palette indices plus a
 * colour map; otherwise they are packed RGB. writePng and encodePng then hand those rows to the
 * library. Every failure goes through fail, which throws an Error with kImageFileError naming the
 * file. After a failed library call, the library's message is copied out before png_image_free
 * releases its state.
 */
#include "platform/png_image.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/error.h"

namespace kalmiro {

namespace {

// The text is "what path", with ": detail" appended only when detail is non-empty, e.g. "Cannot
// write PNG file out.png: empty image".
[[noreturn]] void fail(const std::string& what, const std::string& path, const char* detail) {
  std::string text = what + " " + path;
  if (detail != nullptr && *detail != '\0') text += ": " + std::string(detail);
  throw Error(kImageFileError, text);
}

}  // namespace

namespace {

// The image in the simplified API's terms: one palette index a pixel when
// the picture has at most 256 colours (every screen picture has 16), else
// 8-bit RGB rows. Indexed rows are a third of the data and need no filter
// search, so they encode several times faster and smaller.
struct PngRows {
  png_image png;
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> colourMap;  // RGB triples, empty for an RGB image
};

// Rejects zero or negative sizes and pixel counts that do not equal width times height, before any
// libpng call.
PngRows pngRows(const RgbImage& image, const std::string& name) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    fail("Cannot write PNG file", name, "empty image");
  PngRows rows;
  std::memset(&rows.png, 0, sizeof rows.png);
  rows.png.version = PNG_IMAGE_VERSION;
  rows.png.width = static_cast<png_uint_32>(image.width);
  rows.png.height = static_cast<png_uint_32>(image.height);

  std::vector<uint32_t> colours;  // the palette, RGB without alpha
  rows.bytes.reserve(image.pixels.size());
  // The last colour and its index are cached, so a run of equal pixels skips the linear palette
  // search, which can take up to 256 comparisons.
  uint32_t last = 0;
  uint8_t lastIndex = 0;
  bool haveLast = false;
  for (uint32_t p : image.pixels) {
    // The alpha byte is masked off, so pixels that differ only in alpha share one palette entry.
    const uint32_t rgb = p & 0xFFFFFFu;
    if (!haveLast || rgb != last) {
      size_t i = 0;
      while (i < colours.size() && colours[i] != rgb) ++i;
      if (i == colours.size()) {
        // A 257th distinct colour ends this pass early, leaving bytes shorter than pixels, which
        // selects the RGB path below.
        if (colours.size() == 256) break;
        colours.push_back(rgb);
      }
      last = rgb;
      lastIndex = static_cast<uint8_t>(i);
      haveLast = true;
    }
    rows.bytes.push_back(lastIndex);
  }
  // The sizes match only when every pixel received an index.
  if (rows.bytes.size() == image.pixels.size()) {
    rows.png.format = PNG_FORMAT_RGB_COLORMAP;
    rows.png.colormap_entries = static_cast<png_uint_32>(colours.size());
    // The colour map is R, G, B bytes in palette order, with colormap_entries giving their count.
    for (uint32_t rgb : colours) {
      rows.colourMap.push_back(static_cast<uint8_t>(rgb >> 16));
      rows.colourMap.push_back(static_cast<uint8_t>(rgb >> 8));
      rows.colourMap.push_back(static_cast<uint8_t>(rgb));
    }
    return rows;
  }
  rows.png.format = PNG_FORMAT_RGB;
  // The index bytes are discarded; each pixel becomes three bytes R, G, B, and alpha is dropped.
  rows.bytes.clear();
  rows.bytes.reserve(image.pixels.size() * 3);
  for (uint32_t p : image.pixels) {
    rows.bytes.push_back(static_cast<uint8_t>(p >> 16));
    rows.bytes.push_back(static_cast<uint8_t>(p >> 8));
    rows.bytes.push_back(static_cast<uint8_t>(p));
  }
  return rows;
}

// The write calls receive a colour map only for the indexed format; an RGB image passes null.
const void* colourMapOf(const PngRows& rows) {
  return rows.colourMap.empty() ? nullptr : rows.colourMap.data();
}

// The message is copied before png_image_free, which ends the library's hold on the image, and
// only then is the error thrown.
[[noreturn]] void failWrite(png_image& png, const std::string& name) {
  const std::string message = png.message;
  png_image_free(&png);
  fail("Cannot write PNG file", name, message.c_str());
}

}  // namespace

void writePng(const std::string& path, const RgbImage& image) {
  PngRows rows = pngRows(image, path);
  // A row stride of 0 lets libpng derive the row length from width and format, i.e. rows packed
  // without padding.
  if (!png_image_write_to_file(&rows.png, path.c_str(), 0, rows.bytes.data(), 0, colourMapOf(rows)))
    failWrite(rows.png, path);
}

std::string encodePng(const RgbImage& image) {
  const std::string name = "(in memory)";
  PngRows rows = pngRows(image, name);
  // One pass into a buffer of the largest size the encoder can need.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(rows.png);
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&rows.png, out.data(), &size, 0, rows.bytes.data(), 0,
                                 colourMapOf(rows)))
    failWrite(rows.png, name);
  out.resize(size);
  return out;
}

RgbImage readPng(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  // This call reads only the header; it fills in width, height and the file's own format.
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    const std::string message = png.message;
    png_image_free(&png);
    fail("Cannot read PNG file", path, message.c_str());
  }
  // Requesting PNG_FORMAT_RGB makes libpng convert grey, palette and alpha images to three bytes
  // per pixel, so PNG_IMAGE_SIZE is width times height times 3.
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
  // Each three bytes become one pixel with alpha forced to 0xFF, e.g. bytes 12 34 56 give
  // 0xFF123456.
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = 0xFF000000u | (uint32_t{bytes[3 * i]} << 16) |
                      (uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
  return image;
}

}  // namespace kalmiro
