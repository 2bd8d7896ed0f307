#include "platform/headless_frontend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/png_image.h"

namespace kalmiro {

namespace fs = std::filesystem;

namespace {

// Creates a new hidden private file for `name` in `dir` (see
// createPrivateFile). The name is cut so that it stays within the file
// system's limit. Returns the descriptor, or -1 with errno set.
int createHiddenFile(const fs::path& dir, const std::string& name, std::string& path) {
  return createPrivateFile((dir / ("." + name.substr(0, 128))).string(), path);
}

// One file of a snap, first written under a new name of its own next to
// `target`; commit() gives it the target's name. Until then, and when
// anything fails, the target is untouched and the new file is removed.
class StagedFile {
 public:
  StagedFile(const fs::path& target, const std::string& bytes) : target_(target) {
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) {
      // A device such as /dev/null takes the bytes directly: a run that
      // only wants the printed text can send its snaps there.
      FileHandle device(::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      if (!device.valid()) throw failure(std::strerror(errno));
      if (int error = writeAll(device.get(), bytes)) throw failure(std::strerror(error));
      return;
    }
    if (::lstat(target_.c_str(), &info) == 0) {
      if (!S_ISREG(info.st_mode)) throw failure("it is not a regular file");
      // A file that may not be written in place is not replaced either; a
      // mode without write bits says so even to root.
      if ((info.st_mode & 0222) == 0) throw failure("it is read-only");
      if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        throw failure(std::strerror(errno));
    } else if (errno != ENOENT) {
      throw failure(std::strerror(errno));
    }
    FileHandle file(createHiddenFile(target_.parent_path(), target_.filename().string(), temp_));
    if (!file.valid()) {
      temp_.clear();
      throw failure(std::strerror(errno));
    }
    int error = writeAll(file.get(), bytes);
    if (::close(file.release()) != 0 && error == 0) error = errno;
    if (error != 0) {
      // No destructor runs for an object whose constructor fails.
      ::unlink(temp_.c_str());
      throw failure(std::strerror(error));
    }
  }
  ~StagedFile() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  void commit() {
    if (temp_.empty()) return;  // written to a device
    if (::rename(temp_.c_str(), target_.c_str()) != 0) throw failure(std::strerror(errno));
    temp_.clear();
  }

 private:
  StartupError failure(const std::string& why) const {
    return StartupError("cannot write the snap file \"" + target_.string() + "\": " + why);
  }

  fs::path target_;
  std::string temp_;
};

}  // namespace

HeadlessFrontend::HeadlessFrontend(Display& display, KeyScript script, std::string snapDir,
                                   std::ostream* print)
    : display_(display), script_(std::move(script)), snapDir_(std::move(snapDir)), print_(print) {
  std::error_code made;
  fs::create_directories(snapDir_, made);
  // A new file of our own, made and removed again, shows that snaps can be
  // written there; no file of the folder is touched.
  std::string probe;
  FileHandle file(createHiddenFile(snapDir_, "kalmiro-write-test", probe));
  if (!file.valid()) {
    std::string why = made ? made.message() : std::strerror(errno);
    throw UsageError("cannot write into the snap directory \"" + snapDir_ + "\": " + why);
  }
  ::unlink(probe.c_str());
}

KeyEvent HeadlessFrontend::waitKey() {
  while (next_ < script_.steps.size()) {
    const ScriptStep& step = script_.steps[next_++];
    if (step.snap >= 0) {
      snap(script_.snapNames[static_cast<size_t>(step.snap)]);
      continue;
    }
    KeyEvent key = step.key;
    shift_ = key.shift;
    clock_ += 0.25;
    return key;
  }
  snap("final");
  throw ScriptEnded{};
}

bool HeadlessFrontend::keyWaiting() {
  return next_ < script_.steps.size() && script_.steps[next_].ahead;
}

void HeadlessFrontend::playTune(std::string_view notes) {
  tunes_.emplace_back(notes);
}

void HeadlessFrontend::snap(const std::string& name) {
  const std::string text = display_.screenText();
  RgbImage picture;
  display_.render(picture);
  const std::string base = (fs::path(snapDir_) / name).string();
  std::string png;
  try {
    png = encodePng(picture);
  } catch (const Error& error) {
    throw StartupError("cannot write the snap file \"" + base + ".png\": " + error.what());
  }
  StagedFile textFile(base + ".txt", text);
  StagedFile pictureFile(base + ".png", png);
  textFile.commit();
  pictureFile.commit();
  if (print_ != nullptr) *print_ << text << std::flush;
}

}  // namespace kalmiro
