// File services of the dumps: wildcards, listing, renaming without
// overwriting, and the mapping of system failures to file errors.
#include "output/dump_files.h"

#include <gtest/gtest.h>

#include "dump_test_support.h"
#include "platform/error.h"

namespace kalmiro {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

using testing_support::ScratchDir;
namespace fs = std::filesystem;

// Case is ignored, "*" matches any run of characters including none, "?" matches exactly one, the
// whole name must match, and an empty pattern matches every name.
TEST(Wildcards, MatchIgnoringCase) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"*.IMG", "KA1.IMG", true},
      {"*.IMG", "ka1.img", true},
      {"*.IMG", "KA1.IMGX", false},
      {"*.*", "README", true},
      {"", "anything", true},
      {"KA?.PCX", "KA7.PCX", true},
      {"KA?.PCX", "KA10.PCX", false},
      {"*a*b", "xxaYYb", true},
      {"*a*b", "xxaYYbc", false},
      {"*", "", true},
      {"?", "", false},
  };
  for (const auto& [pattern, name, expected] : cases)
    EXPECT_EQ(wildcardMatch(pattern, name), expected) << pattern << " / " << name;
}

using FileServices = ScratchDir;

TEST_F(FileServices, DirListsHiddenEntriesAndFolders) {
  writeFile("KA1.IMG", "");
  writeFile(".hidden.img", "");
  writeFile("other.pcx", "");
  fs::create_directory("SUB.IMG");
  // The listing includes names starting with a dot and folders whose names match, not only regular
  // files.
  std::vector<std::string> names = dir("*.IMG");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".hidden.img", "KA1.IMG", "SUB.IMG"}));
  // Four entries: the three files and SUB.IMG, since "d" does not exist yet.
  EXPECT_EQ(dir("").size(), 4u);
  // A pattern in a folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(dir("missing/*.IMG").empty());
  fs::create_directory("d");
  writeFile("d/x.txt", "");
  // A pattern with a folder part returns bare names, without the folder.
  EXPECT_EQ(dir("d/*.TXT"), (std::vector<std::string>{"x.txt"}));
}

TEST_F(FileServices, RenameNeverOverwrites) {
  writeFile("a", "A");
  writeFile("b", "B");
  // An existing target makes ren throw kFileExists and leaves the target's contents as they were.
  try {
    ren("a", "b");
    ADD_FAILURE() << "renamed over b";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), Error::kFileExists);
  }
  EXPECT_EQ(readFile("b"), "B");
  ren("a", "c");
  EXPECT_EQ(readFile("c"), "A");
  EXPECT_FALSE(fs::exists("a"));
  try {
    // In the empty scratch folder this throws kFileNotFound, and the error's text is TEMP.IMG.
    namefile(".IMG");
    ADD_FAILURE() << "no temporary file, yet a name";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), Error::kFileNotFound);
    EXPECT_EQ(e.text(), "TEMP.IMG");
  }
}

TEST(SystemErrors, MapToTheFileErrors) {
  // A default error code (value zero) means success, so nothing is thrown.
  EXPECT_NO_THROW(signalSystemError({}, "x"));
  const std::pair<std::errc, int> cases[] = {
      {std::errc::no_such_file_or_directory, Error::kFileNotFound},
      {std::errc::file_exists, Error::kFileExists},
      {std::errc::no_space_on_device, Error::kDiskFull},
      {std::errc::read_only_file_system, Error::kFileIo},
      {std::errc::permission_denied, Error::kFileIo},
      {std::errc::io_error, Error::kFileIo},
  };
  for (const auto& [code, number] : cases) {
    try {
      signalSystemError(std::make_error_code(code), "F.DAT");
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), number) << e.what();
      // The error text must contain the file name passed in.
      EXPECT_NE(e.text().find("F.DAT"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kalmiro
