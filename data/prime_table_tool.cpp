// Writes the prime table "ka.prm": the 6542 primes below 65536 in ascending
// order, each as an unsigned 16-bit value, most significant byte first.
// Usage: prime_table_tool OUTPUT_FILE

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_FILE\n";
    return 2;
  }
  constexpr unsigned kLimit = 65536;
  std::vector<bool> composite(kLimit, false);
  std::string bytes;
  for (unsigned n = 2; n < kLimit; ++n) {
    if (composite[n]) continue;
    for (unsigned m = n * n; m < kLimit; m += n) composite[m] = true;
    bytes.push_back(static_cast<char>(n >> 8));
    bytes.push_back(static_cast<char>(n & 0xFF));
  }
  if (bytes.size() != 2 * 6542) {
    std::cerr << argv[0] << ": found " << bytes.size() / 2 << " primes, expected 6542\n";
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << argv[0] << ": cannot write " << argv[1] << "\n";
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
