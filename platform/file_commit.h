#pragma once

#include <string>

namespace kalmiro {

// The steps that make a change to a file of the program's folder last. On an
// ordinary system the file system keeps every change by itself and these are
// the plain operations. In the browser the folder lives in memory and each of
// these changes is first written to the browser's storage, so storage that is
// full (ENOSPC) or unavailable (EIO) fails the change and the file stays as it
// was. Files written without these calls (temporary files) are not kept
// there. Each returns 0 or an errno value, and sets nothing else.

// Gives the finished file `from` the name `to`, replacing a file of that name
// (rename(2)).
int commitFile(const std::string& from, const std::string& to);

// The same without ever replacing a file: EEXIST when `to` is taken, also
// on file systems whose rename cannot refuse that by itself.
int commitNewFile(const std::string& from, const std::string& to);

// Keeps what `path` holds now, after it was written in place (appended to).
int keepFile(const std::string& path);

// Removes the file `path`; ENOENT when there is none.
int removeFile(const std::string& path);

}  // namespace kalmiro
