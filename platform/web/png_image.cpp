#include "platform/png_image.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/error.h"

// The page's canvas encodes the picture (platform/web/page_library.js):
// returns the malloc'd PNG and sets its size, or null when it cannot.
extern "C" uint8_t* kalmiro_page_encode_png(const uint8_t* rgba, int width, int height, int* size);

namespace kalmiro {

// In the page the browser writes PNG files; the program needs no encoder of
// its own there.
std::string encodePng(const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    throw Error(kImageFileError, "Cannot encode an empty or inconsistent picture");
  std::vector<uint8_t> rgba;
  rgbaBytes(image, rgba);
  int size = 0;
  uint8_t* png = kalmiro_page_encode_png(rgba.data(), image.width, image.height, &size);
  if (png == nullptr) throw Error(kImageFileError, "The browser cannot encode the picture");
  std::string bytes(reinterpret_cast<const char*>(png), static_cast<size_t>(size));
  std::free(png);
  return bytes;
}

}  // namespace kalmiro
