// Writes the documentation file KALMIRO.DOC from the topic fragments of a
// folder (data/doc). Fails, naming every problem, when a fragment has lines
// that are too long, too many lines or characters the screen cannot show.
#include <fstream>
#include <iostream>

#include "data/doc_assembly.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: doc_tool OUTPUT FRAGMENT_FOLDER\n";
    return 2;
  }
  auto fragments = kalmiro::readDocFragments(argv[2]);
  bool ok = true;
  for (const auto& [key, text] : fragments)
    for (const std::string& problem : kalmiro::checkDocFragment(key, text)) {
      std::cerr << "doc_tool: " << problem << "\n";
      ok = false;
    }
  if (!ok) return 1;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << kalmiro::assembleDoc(fragments);
  out.close();
  if (!out) {
    std::cerr << "doc_tool: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
