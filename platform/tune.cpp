/*
 * Turns a note string into frequency and duration pairs and renders such pairs as square-wave
 * samples. parseTune reads one character at a time. Tempo, octave and default length are state
 * that each later note uses. readNumber consumes the digits after a command or note letter.
 */
#include "platform/tune.h"

#include <cctype>
#include <cmath>

namespace kalmiro {

namespace {

// Leaves pos unmoved and gives the fallback when no digit follows. The value stops growing at
// 100000 while the remaining digits are still consumed, so a long number cannot overflow and is
// then refused by the caller's range check.
int readNumber(std::string_view text, size_t& pos, int fallback) {
  if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return fallback;
  int value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    if (value < 100000) value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return value;
}

}  // namespace

std::vector<Note> parseTune(std::string_view text) {
  // Semitones above C of the letters a to g, indexed by c - 'a'.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  std::vector<Note> notes;
  int tempo = 120;
  int octave = 4;
  int length = 4;
  size_t pos = 0;
  // A whole note lasts 240 / tempo seconds, so at t120 with l4 a note lasts 240 / 120 / 4 = 0.5 s.
  auto duration = [&](int len) { return 240.0 / tempo / (len > 0 ? len : length); };
  while (pos < text.size()) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos++])));
    if (c == 't') {
      int value = readNumber(text, pos, tempo);
      // Out-of-range values here and for o and l are ignored, keeping the previous setting.
      if (value >= 32 && value <= 1000) tempo = value;
    } else if (c == 'o') {
      int value = readNumber(text, pos, octave);
      if (value >= 0 && value <= 6) octave = value;
    } else if (c == 'l') {
      int value = readNumber(text, pos, length);
      if (value >= 1 && value <= 64) length = value;
    } else if (c >= 'a' && c <= 'g') {
      int semitone = kSemitone[c - 'a'];
      if (pos < text.size() && (text[pos] == '#' || text[pos] == '+')) {
        ++semitone;
        ++pos;
      } else if (pos < text.size() && text[pos] == '-') {
        --semitone;
        ++pos;
      }
      int len = readNumber(text, pos, length);
      if (len < 1 || len > 64) len = length;
      // o4 a gives 0, which is 440 Hz, and o4 c gives -9, about 261.6 Hz. A sharp b or a flat c
      // reaches into the next or previous octave.
      int fromA4 = (octave - 4) * 12 + semitone - 9;
      notes.push_back({440.0 * std::pow(2.0, fromA4 / 12.0), duration(len)});
    } else if (c == 'p' || c == 'r') {
      int len = readNumber(text, pos, length);
      if (len < 1 || len > 64) len = length;
      notes.push_back({0.0, duration(len)});
    }
  }
  return notes;
}

std::vector<short> squareWave(const std::vector<Note>& notes, int sampleRate, short amplitude) {
  std::vector<short> samples;
  for (const Note& note : notes) {
    // The sample count is truncated. Within each period the first half is +amplitude and the
    // second half -amplitude.
    auto count = static_cast<size_t>(note.seconds * sampleRate);
    for (size_t i = 0; i < count; ++i) {
      if (note.frequency <= 0) {
        samples.push_back(0);
        continue;
      }
      double phase = std::fmod(i * note.frequency / sampleRate, 1.0);
      samples.push_back(phase < 0.5 ? amplitude : static_cast<short>(-amplitude));
    }
  }
  return samples;
}

}  // namespace kalmiro
