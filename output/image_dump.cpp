#include "output/image_dump.h"

#include "data/messages.h"
#include "output/dump_files.h"
#include "output/text_dump.h"
#include "platform/display_mode.h"
#include "platform/error.h"
#include "platform/png_image.h"
#include "platform/render.h"

namespace kalmiro {

namespace {

void putWordBigEndian(std::string& out, int value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

void putWordLittleEndian(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

std::optional<DumpGeometry> dumpGeometry(std::string_view modeName) {
  if (modeName == display_mode::kHercules) return DumpGeometry{720, 348, 90};
  if (modeName == display_mode::kHires) return DumpGeometry{640, 200, 80};
  if (modeName == display_mode::kEgaHires) return DumpGeometry{640, 350, 80};
  return std::nullopt;
}

MonoPicture capturePicture(const Framebuffer& fb, int width, int height, bool invert) {
  MonoPicture picture;
  picture.width = std::max(width, 0);
  picture.height = std::max(height, 0);
  picture.bytesPerRow = (picture.width + 7) / 8;
  picture.bits.assign(static_cast<size_t>(picture.bytesPerRow) * picture.height, 0);
  for (int y = 0; y < picture.height; ++y) {
    uint8_t* row = picture.bits.data() + static_cast<size_t>(y) * picture.bytesPerRow;
    for (int x = 0; x < picture.width; ++x) {
      bool lit = fb.at(x, y) != 0;
      if (lit != invert) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return picture;
}

std::string encodeImgRow(std::span<const uint8_t> row) {
  std::string out;
  size_t p = 0;
  const size_t size = row.size();
  while (p < size) {
    size_t r = size - p;
    uint8_t b = row[p];
    if (r == 1) {
      out += '\x80';
      out += '\x01';
      out += static_cast<char>(~b);
      ++p;
    } else if (row[p + 1] == b) {
      // Pattern run over the stretch of equal bytes (a row has at most 90).
      size_t length = 1;
      while (length < r && length < 255 && row[p + length] == b) ++length;
      out += '\x00';
      out += static_cast<char>(length);
      out += static_cast<char>(~b);
      p += length;
    } else {
      // Bit string up to the byte before the next byte equal to b, which
      // then starts a record of its own.
      size_t length = r;
      for (size_t j = 1; j + 1 < r; ++j) {
        if (row[p + j + 1] == b) {
          length = j + 1;
          break;
        }
      }
      length = std::min<size_t>(length, 255);
      out += '\x80';
      out += static_cast<char>(length);
      for (size_t i = 0; i < length; ++i) out += static_cast<char>(~row[p + i]);
      p += length;
    }
  }
  return out;
}

std::string encodePcxRow(std::span<const uint8_t> row) {
  std::string out;
  size_t p = 0;
  const size_t size = row.size();
  while (p < size) {
    uint8_t b = row[p];
    // k counts equal neighbour pairs from p on; the record covers k bytes,
    // so the last byte of an equal stretch starts the next record.
    size_t k = 0;
    while (k < 63 && p + k + 1 < size && row[p + k] == row[p + k + 1]) ++k;
    if (k >= 1) {
      out += static_cast<char>(0xC0 + k);
      out += static_cast<char>(b);
      p += k;
    } else {
      if (b >= 0xC0) out += '\xC1';
      out += static_cast<char>(b);
      ++p;
    }
  }
  return out;
}

std::string encodeImg(const MonoPicture& picture) {
  std::string out;
  for (int word : {1, 8, 1, 1, 85, 85, picture.width, picture.height}) putWordBigEndian(out, word);
  for (int y = 0; y < picture.height; ++y) out += encodeImgRow(picture.row(y));
  return out;
}

std::string encodePcx(const MonoPicture& picture) {
  std::string out;
  out += '\x0A';  // manufacturer
  out += '\x02';  // version
  out += '\x01';  // run-length encoding
  out += '\x01';  // bits per pixel
  for (int word : {1, 1, picture.width, picture.height, 640, 200}) putWordLittleEndian(out, word);
  out.append(48, '\0');  // palette
  out += '\0';           // reserved
  out += '\x01';         // planes
  putWordLittleEndian(out, picture.bytesPerRow);
  out.append(60, '\0');
  for (int y = 0; y < picture.height; ++y) out += encodePcxRow(picture.row(y));
  return out;
}

std::string snap(Display& display, FrameState& state, int format, bool invert) {
  state.screenMode = display.modeName();
  if (!display.graphicsShown())
    return storeNumbered(".TXT", textDumpFileText(display.text(), state));
  std::optional<DumpGeometry> geometry = dumpGeometry(state.screenMode);
  if (!geometry) raiseMessage(Msg::kStartWithEga);
  // The inversion works on the captured bits, so the screen never changes.
  MonoPicture picture =
      capturePicture(display.graphics().framebuffer(), geometry->width, geometry->height, invert);
  if (format == 1) return storeNumbered(".PCX", encodePcx(picture));
  return storeNumbered(".IMG", encodeImg(picture));
}

std::string dumpImg(Display& display, FrameState& state) {
  return snap(display, state, 0, state.invertDumps);
}

std::string dumpPcx(Display& display, FrameState& state) {
  return snap(display, state, 1, state.invertDumps);
}

std::string dumpPng(const Display& display) {
  RgbImage image;
  display.render(image);
  std::string bytes;
  try {
    bytes = encodePng(image);
  } catch (const Error& e) {
    // Only a broken picture gets here; it is shown as trouble with the file.
    throw Error(Error::kFileIo, e.text());
  }
  return storeNumbered(".PNG", bytes);
}

}  // namespace kalmiro
