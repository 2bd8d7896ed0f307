// Item-stream files (mask data, screen files, the help index) from arbitrary
// bytes: no crash, no huge allocation from a damaged length, and the items
// read always encode to a stream that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/error.h"
#include "ui/item_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  kalmiro::ItemReadResult result;
  try {
    result = kalmiro::readItems(in);
  } catch (const kalmiro::Error& error) {
    if (error.number() != kalmiro::Error::kWrongFileType) std::abort();
    return 0;
  }
  size_t total = 0;
  for (const auto& item : result.items) total += item.size();
  if (total > size) std::abort();
  std::istringstream again(kalmiro::encodeItems(result.items));
  kalmiro::ItemReadResult back = kalmiro::readItems(again);
  if (!back.complete || back.items != result.items) std::abort();
  return 0;
}
