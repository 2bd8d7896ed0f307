#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/input_mask.h"

namespace kalmiro {

class Screen;
class Keyboard;
struct FrameState;

// pl: a page line at row `row`, column 6, with the kind character.
std::string pl(int row, char kind, std::string_view text);

// The cut of one fold of a line too long for `width`: the position of the
// last break character within its first `width` characters; a piece with no
// break character after its first is cut at the width, so that every fold
// shows part of the text.
size_t foldCut(std::string_view text, int width, std::string_view breaks);

// The rows that folding `text` at `width` adds: each fold cuts at foldCut
// and drops the blanks around the cut.
int foldCount(std::string_view text, int width, std::string_view breaks);

// xval: the value of a constant formula (x = y = z = 0); 0 when it does not
// evaluate.
double xval(std::string_view text, int angleMode);

// Masks built from the size of the data, and the display of long pages.
class MaskBuilders {
 public:
  MaskBuilders(InputMask& mask, Screen& screen, Keyboard& keyboard, FrameState& state)
      : mask_(mask), screen_(screen), keyboard_(keyboard), state_(state) {}

  // saytab: a numbered table of `count` lines, 16 per column.
  void saytab(int page, int count, int columnStep, std::string_view fieldText);
  // getpts: point input (A, B, ...), two or three coordinates per point.
  void getpts(int firstRow, int column, MaskData& data, int divisor);
  // getvek: column vectors in boxes at the given columns. Returns the key
  // that ended the mask.
  int getvek(MaskData& data, const std::vector<int>& columns,
             const std::vector<std::string>& upperLabels,
             const std::vector<std::string>& lowerLabels);
  // getmat: an n x m matrix (n lines, m cells; the extra cell of a system
  // stands after "=  "). Returns the key that ended the mask.
  int getmat(int firstRow, MaskData& data);
  void vrahmen(int row, int column);
  void putvek(int row, int column, double x, double y, double z);
  // setin: the topic's formulas into registers R6..R10.
  void setin(const std::array<std::string, 5>& formulas);
  // rm_tab: the table of values of up to three formulas over the page's
  // row template; returns the key, PgUp or PgDn, that ends it.
  int rmTab(MaskData& data, const std::string& f1, const std::string& f2, const std::string& f3);
  // sm: shows a page array shifted to (row, column), folding lines longer
  // than `width` at the break characters of `mode`. Returns how far the last
  // line was moved down from its own row (the shift plus the folded rows).
  int sm(int row, int column, int width, const std::vector<std::string>& page, int mode);
  // lf: folds one long line; returns the rest to be shown at `row`,
  // `column` (both advanced).
  std::string lf(int& rowOffset, int& row, int& column, int width, std::string text,
                 std::string_view breaks, int mode, char letter);

 private:
  // Shows a text of a result page at a shifted row, with the rules for
  // rows 24 and 25.
  void showPageText(int row, int column, const std::string& text, char letter);

  InputMask& mask_;
  Screen& screen_;
  Keyboard& keyboard_;
  FrameState& state_;
};

}  // namespace kalmiro
