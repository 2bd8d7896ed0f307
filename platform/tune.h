#pragma once

#include <string_view>
#include <vector>

namespace kalmiro {

// One note of a tune; a frequency of 0 is a rest.
struct Note {
  double frequency = 0;
  double seconds = 0;
};

// Parses a note string: "t" tempo in quarter notes per minute (default 120),
// "o" octave 0..6 (default 4; o4 holds the A of 440 Hz), "l" default length
// (4 = quarter), the letters a..g with an optional "#", "+" or "-" and an
// optional length, "p" or "r" with a length for a rest. Blanks separate
// freely; anything else is skipped, so a bad string plays what it can.
std::vector<Note> parseTune(std::string_view notes);

// Renders notes as a square wave of signed 16-bit mono samples.
std::vector<short> squareWave(const std::vector<Note>& notes, int sampleRate, short amplitude);

}  // namespace kalmiro
