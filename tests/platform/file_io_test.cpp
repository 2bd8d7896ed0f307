// Reading files the program did not write: special files never block, caps
// hold before anything is read.
#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/error.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;

// Each file is read with a cap of 1000 bytes. Only kOk comes with content, and every other status
// leaves the bytes empty.
TEST(FileRead, StatusOfEachKindOfFile) {
  const fs::path dir = testing_support::freshDir("file_read");
  testing_support::writeFile(dir / "small", "abc");
  testing_support::writeFile(dir / "big", std::string(1001, 'x'));
  // A fifo with no writer would block an ordinary open or read, so reaching the end of this test
  // shows it is rejected without waiting.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  const struct {
    fs::path path;
    FileRead status;
  } cases[] = {
      {dir / "small", FileRead::kOk},        {dir / "big", FileRead::kTooLarge},
      {dir / "fifo", FileRead::kNotRegular}, {dir / "folder", FileRead::kNotRegular},
      {"/dev/zero", FileRead::kNotRegular},  {dir / "missing", FileRead::kMissing},
      {dir / "small/x", FileRead::kMissing},
  };
  for (const auto& c : cases) {
    FileBytes file = readRegularFile(c.path, 1000);
    EXPECT_EQ(file.status, c.status) << c.path;
    EXPECT_EQ(file.bytes, c.status == FileRead::kOk ? "abc" : "") << c.path;
  }
  // With the cap raised to 1001 the same file reads in full, so a size equal to the cap is
  // allowed.
  EXPECT_EQ(readRegularFile(dir / "big", 1001).bytes.size(), 1001u);
}

// The raising form maps a missing file to kFileNotFound. A special file and a file over the cap
// both give kWrongFileType.
TEST(FileRead, RaisedErrors) {
  const fs::path dir = testing_support::freshDir("file_read_errors");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // 20 bytes against a cap of 10.
  testing_support::writeFile(dir / "big", std::string(20, 'x'));
  const std::pair<fs::path, int> cases[] = {
      {dir / "missing", Error::kFileNotFound},
      {dir / "fifo", Error::kWrongFileType},
      {dir / "big", Error::kWrongFileType},
  };
  for (const auto& [path, number] : cases) {
    try {
      readRegularFileOrRaise(path, 10);
      // Reached only if no error was raised for the path.
      ADD_FAILURE() << path << " was read";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), number) << path;
    }
  }
}

}  // namespace
}  // namespace kalmiro
