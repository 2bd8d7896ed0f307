#pragma once

#include <string>

#include "platform/render.h"

namespace kalmiro {

// Error number of a PNG file that cannot be written or read.
inline constexpr int kImageFileError = 5002;

// Writes the picture as a PNG (alpha dropped): indexed when it has at most
// 256 colours, else 8-bit RGB. Throws
// kalmiro::Error(kImageFileError) naming the file when it cannot be written
// or the image is empty or inconsistent.
void writePng(const std::string& path, const RgbImage& image);

// The bytes of that PNG file, for writers that create the file themselves.
// Throws kalmiro::Error(kImageFileError) when the image is empty or
// inconsistent or cannot be encoded.
std::string encodePng(const RgbImage& image);

// Reads any PNG as opaque 0xFFRRGGBB pixels (alpha is dropped; grey and
// palette images are expanded). Throws kalmiro::Error(kImageFileError) naming
// the file when it is missing or not a PNG.
RgbImage readPng(const std::string& path);

}  // namespace kalmiro
