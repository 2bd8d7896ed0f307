#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kalmiro {

// Assembly of the documentation file from its fragments: plain UTF-8 texts,
// one per topic, named by section digit (0..6) and item character
// (1..9, A, B, C), e.g. "21" for ALGEBRA item 1.

inline constexpr int kDocLineWidth = 70;
inline constexpr int kDocMaxLines = 200;

// True for a topic key: a section digit 0..6 and an item character.
bool isDocTopic(const std::string& key);

// Checks one fragment (as UTF-8) and returns a list of problems: lines
// longer than 70 characters, more than 200 lines, characters that code page
// 437 cannot show, tabs. Empty when the fragment is fine.
std::vector<std::string> checkDocFragment(const std::string& key, const std::string& utf8);

// The documentation file: for each topic in key order, every line behind a
// margin of 7 characters, CR LF line ends, code page 437 bytes. The start
// marker "«" + key opens the margin of the first line; the end marker "»" +
// key starts the line after the last one. Fragments must pass
// checkDocFragment.
std::string assembleDoc(const std::map<std::string, std::string>& fragments);

// Reads every topic fragment "<key>.txt" of a folder.
std::map<std::string, std::string> readDocFragments(const std::filesystem::path& folder);

}  // namespace kalmiro
