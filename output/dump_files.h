#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kalmiro {

// File services of the dump writers: directory listing, renaming without
// overwriting, numbered file names, and the mapping of system failures to the
// program's file errors. Names are relative to the current directory unless
// they carry a directory part. A dump never removes or replaces a file it did
// not create itself: it writes a private temporary file and gives it the
// first free numbered name.

// Turns the outcome of a system call into an error: nothing when `code` is
// clear; otherwise kalmiro::Error with Error::kFileNotFound (text: the name),
// kFileExists, kDiskFull, or kFileIo for every other failure (write
// protection, permissions, device trouble), the text naming the file.
void signalSystemError(const std::error_code& code, const std::string& name);

// True when `name` matches the wildcard `pattern` ("*" any run, "?" one
// character), ignoring case; "*.*" and the empty pattern match every name.
bool wildcardMatch(std::string_view pattern, std::string_view name);

// dir: the names of all entries matching `pattern` (hidden entries and
// subdirectories included) in the order the file system delivers them. A
// missing directory gives an empty list; other failures raise file errors.
std::vector<std::string> dir(const std::string& pattern);

// ren: renames a file; never replaces an existing `newName` (raises the
// kFileExists error instead), also on file systems that cannot rename
// without replacing. Failures raise file errors.
void ren(const std::string& oldName, const std::string& newName);

// namefile: renames `tempName` (default "TEMP" + extension) to the first free
// name "KA" + n + extension, n = 1, 2, ..., where names are compared without
// regard to case. Returns the name given. Raises file errors (a missing
// temporary file gives kFileNotFound).
std::string namefile(const std::string& extension, const std::string& tempName = {});

// Writes `bytes` to a private temporary file of this process, `stem` +
// ".~" + the process id (more digits when that name is taken), created
// exclusively so no other file is touched. Returns its name. On any failure
// the partial file is removed and a file error is raised (kDiskFull when the
// disk is full or the file-size limit is reached).
std::string writePrivateFile(const std::string& stem, std::string_view bytes);

// Stores `bytes` as the first free "KA" + n + `extension`: a private
// temporary file renamed by namefile. Returns the name given. On failure the
// temporary file is removed and the file error raised; no other file is
// touched.
std::string storeNumbered(const std::string& extension, std::string_view bytes);

}  // namespace kalmiro
