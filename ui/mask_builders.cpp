/*
 * Builds input masks and shows page text on top of InputMask and Screen. The table, point, vector
 * and matrix builders clear the field table with cm, register field lines with say, and then run
 * the rm dialogue on the caller's MaskData. rmTab runs a value-table loop over the shared page
 * text, and sm prints page lines, folding long ones through lf and foldCut.
 */
#include "ui/mask_builders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/formula.h"
#include "data/page_line.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"
#include "platform/keys.h"
#include "platform/text_trim.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

constexpr char kBar = '\xB3';  // "│"
// Nine "#" field characters between two bar characters, the width of a vector frame.
constexpr std::string_view kVectorField = "\xB3#########\xB3";

// Replaces the character at 1-based `position` by `insert`, lengthening the
// line when it is too short.
void insertAt(std::string& line, int position, std::string_view insert) {
  // Positions below 1 count as 1; position 3 replaces index 2, after blank padding when the line
  // is shorter.
  size_t at = static_cast<size_t>(std::max(position, 1) - 1);
  if (line.size() <= at) line.resize(at + 1, ' ');
  line.replace(at, 1, insert);
}

}  // namespace

std::string pl(int row, char kind, std::string_view text) {
  // Every line built here starts at column 6.
  return pageLine(row, 6, kind, text);
}

double xval(std::string_view text, int angleMode) {
  CompiledFormula formula;
  double result = 0;
  // The formula is evaluated with all three variables 0; a text that fails to compile or evaluate
  // gives 0, the same as a text meaning 0.
  if (!formula.compile(text, angleMode) || !formula.value(0, 0, 0, result)) return 0;
  return result;
}

// Lays out up to 16 fields per column from row 4. Field i goes to row 4 + (i-1) % 16 and column 6
// + columnStep * ((i-1) / 16), so field 17 starts a second column. Labels continue across pages:
// page 2 with 20 fields numbers them 21..40.
void MaskBuilders::saytab(int page, int count, int columnStep, std::string_view fieldText) {
  mask_.cm();
  for (int i = 1; i <= count; ++i) {
    int row = 4 + (i - 1) % 16;
    int column = 6 + columnStep * ((i - 1) / 16);
    double number = static_cast<double>((page - 1) * count + i);
    mask_.say(row, column, usingImage("###: ", number) + std::string(fieldText));
  }
  mask_.setTableMask(true);
}

void MaskBuilders::getpts(int firstRow, int column, MaskData& data, int divisor) {
  int count = data.lines();
  std::string_view point =
      data.fields() >= 3 ? " (#########/#########/#########)" : " (#########/#########)";
  mask_.cm();
  // The first k points go in the left column and the rest 36 columns to the right, rows two apart;
  // count 12 and divisor 2 give k = 6, so point 7 starts at firstRow on the right.
  int k = std::min(9, count / std::max(divisor, 1));
  for (int i = 1; i <= count; ++i) {
    bool first = i <= k;
    int row = firstRow + 2 * (first ? i - 1 : i - k - 1);
    // Points are labelled A, B, and so on, and every point from the 26th on gets the 26th letter.
    std::string line(1, static_cast<char>(64 + std::min(i, 26)));
    mask_.say(row, first ? column : column + 36, line + std::string(point));
  }
  mask_.rm(data);
}

// Draws an empty frame 11 columns wide and five rows tall, with blank inner rows between bars.
void MaskBuilders::vrahmen(int row, int column) {
  std::string blanks(9, ' ');
  screen_.disp(row, column, "\xDA" + blanks + "\xBF", 'n');
  for (int r = row + 1; r <= row + 3; ++r) screen_.disp(r, column, "\xB3" + blanks + "\xB3", 'n');
  screen_.disp(row + 4, column, "\xC0" + blanks + "\xD9", 'n');
}

void MaskBuilders::putvek(int row, int column, double x, double y, double z) {
  vrahmen(row, column);
  const double values[3] = {x, y, z};
  for (int i = 0; i < 3; ++i)
    screen_.disp(row + 1 + i, column + 1, usingImage(">########", fix0r(values[i], 9, 2)), 'n');
}

int MaskBuilders::getvek(MaskData& data, const std::vector<int>& columns,
                         const std::vector<std::string>& upperLabels,
                         const std::vector<std::string>& lowerLabels) {
  std::string lines[3] = {std::string(60, ' '), std::string(60, ' '), std::string(60, ' ')};
  for (size_t i = 0; i < columns.size(); ++i) {
    vrahmen(7, columns[i]);
    // Lines are registered from column 6, so position p = column - 5 lands on screen column p + 5,
    // the frame's own column; labels are placed just left of it.
    int p = columns[i] - 5;
    std::string upper = i < upperLabels.size() ? upperLabels[i] : "";
    std::string lower = i < lowerLabels.size() ? lowerLabels[i] : "";
    insertAt(lines[0], p - static_cast<int>(upper.size()), upper + std::string(kVectorField));
    insertAt(lines[1], p - static_cast<int>(lower.size()), lower + std::string(kVectorField));
    insertAt(lines[2], p, kVectorField);
  }
  mask_.cm();
  for (int i = 0; i < 3; ++i) {
    std::string& line = lines[i];
    // An all-blank line yields npos + 1 = 0 and is erased completely.
    line.erase(line.find_last_not_of(' ') + 1);
    mask_.say(8 + i, 6, line);
  }
  return mask_.rm(data);
}

int MaskBuilders::getmat(int firstRow, MaskData& data) {
  int n = data.lines();
  int m = std::max(data.fields(), 1);
  // Cell width is 68 / fields - 2, at most 15: 4 fields give 15 and 6 fields give 9.
  int w = std::min(68 / m - 2, 15);
  std::string cell = std::string(static_cast<size_t>(std::max(w, 1)), '#') + "  ";
  std::string line;
  for (int i = 0; i < n; ++i) line += cell;
  // When there are more fields than lines, an extra cell follows "=" on every line.
  if (m > n) line += "=  " + cell;
  mask_.cm();
  // Fewer than six lines are spaced two rows apart.
  int spacing = n < 6 ? 2 : 1;
  for (int i = 0; i < n; ++i) mask_.say(firstRow + spacing * i, 6, line);
  return mask_.rm(data);
}

void MaskBuilders::setin(const std::array<std::string, 5>& formulas) {
  // The five corrected formulas go into registers 5..9.
  for (int i = 0; i < 5; ++i) state_.registers[5 + i] = korrekt(formulas[i]);
}

int MaskBuilders::rmTab(MaskData& data, const std::string& f1, const std::string& f2,
                        const std::string& f3) {
  std::vector<std::string>& page = state_.pageText;
  // A page with fewer than six lines gets no dialogue and acts as if PgDn were pressed.
  if (page.size() < 6) return keys::kPgDn;
  // Repeat the row template (line 5) on rows 9..21; the input line moves to
  // the end.
  std::string inputLine = page[5];
  std::string rowTemplate = page[4];
  page.resize(19);
  page[18] = inputLine;
  for (int i = 6; i <= 18; ++i)
    page[i - 1] = usingImage("##", static_cast<double>(i + 3)) + rowTemplate.substr(2);

  // The output columns are the column after each of the first four bars past the template's first
  // five characters; any missing ones fall back to the template column.
  int templateColumn = splitPageLine(rowTemplate).column;
  std::vector<int> outputColumns;
  std::string templateText = rowTemplate.size() > 5 ? rowTemplate.substr(5) : "";
  for (size_t i = 0; i < templateText.size() && outputColumns.size() < 4; ++i)
    if (templateText[i] == kBar) outputColumns.push_back(templateColumn + static_cast<int>(i) + 1);
  while (outputColumns.size() < 4) outputColumns.push_back(templateColumn);

  double start = xval(data.text(1, 1), state_.angleMode);
  double end = xval(data.text(1, 2), state_.angleMode);
  // The proposed step: a twelfth of the range, to one significant digit.
  std::string scientific = usingImage("#^^^^^", std::abs(end - start) / 12);
  double step = 0;
  // A first character that is not a digit leaves the step at 0, which becomes 1 below. Start 0 and
  // end 6 give a twelfth of 0.5, that is 5 times ten to the power -1.
  if (!scientific.empty() && std::isdigit(static_cast<unsigned char>(scientific[0])) &&
      scientific.size() >= 6)
    step = (scientific[0] - '0') * std::pow(10.0, std::atoi(scientific.substr(2, 4).c_str()));
  if (end < start) step = -step;
  if (step == 0) step = 1;
  data.text(1, 3) = numberText(step);
  data.value(1, 3) = step;

  const std::string* formulas[3] = {&f1, &f2, &f3};
  // Each pass redraws the page, runs the dialogue and recomputes the table from the edited start,
  // end and step.
  for (;;) {
    mask_.cm();
    mask_.pm(page);
    mask_.rm(data);
    start = data.value(1, 1);
    end = data.value(1, 2);
    step = data.value(1, 3);
    std::vector<double> xs;
    // At most 14 x values fit on rows 8..21. The 1e-9 tolerance keeps the end value when rounding
    // overshoots it, as with 0 to 1 in steps of 0.1. A step of 0 yields only the start.
    for (int k = 0; k < 14; ++k) {
      double x = start + k * step;
      bool inside = step > 0   ? x <= end + std::abs(step) * 1e-9
                    : step < 0 ? x >= end - std::abs(step) * 1e-9
                               : k == 0;
      if (!inside) break;
      // A residue such as that of -0.3 + 3 * 0.1 is snapped to 0.
      xs.push_back(std::abs(x) < std::abs(step) * 1e-12 ? 0 : x);
    }
    for (size_t k = 0; k < xs.size(); ++k)
      screen_.disp(8 + static_cast<int>(k), outputColumns[0], fixtab(xs[k], 15, 8, 13, 1), 'n');
    for (int j = 0; j < 3; ++j) {
      if (formulas[j]->empty()) continue;
      CompiledFormula formula;
      // Empty formulas leave their column alone; a formula that does not compile shows every row
      // with flag 0, as does each failed evaluation.
      bool compiled = formula.compile(korrekt(*formulas[j]), state_.angleMode);
      for (size_t k = 0; k < xs.size(); ++k) {
        double y = 0;
        bool ok = compiled && formula.value(xs[k], 0, 0, y);
        screen_.disp(8 + static_cast<int>(k), outputColumns[j + 1],
                     fixtab(y, 15, 8, 13, ok ? 1 : 0), 'n');
      }
    }
    int key = keyboard_.getkey();
    // Any other key runs the dialogue again.
    if (key == keys::kPgUp || key == keys::kPgDn) return key;
  }
}

void MaskBuilders::showPageText(int row, int column, const std::string& text, char letter) {
  // Row 24 shows "..." as a continuation mark only in text mode; rows past 24 never show.
  if (screen_.display().graphicsShown()) {
    if (row < 24) screen_.disp(row, column, text, letter);
    return;
  }
  if (row < 24)
    screen_.disp(row, column, text, letter);
  else if (row == 24)
    screen_.disp(row, column, "...", letter);
}

size_t foldCut(std::string_view text, int width, std::string_view breaks) {
  const size_t room = static_cast<size_t>(std::max(width, 1));
  // The cut falls at the last break character within the first width characters, and that
  // character starts the rest. With none, or one only at the start, the cut is hard at width:
  // "a+bc" with width 3 cuts after "a".
  const size_t cut = text.substr(0, room).find_last_of(breaks);
  if (cut == std::string_view::npos || cut == 0) return std::min(room, text.size());
  return cut;
}

int foldCount(std::string_view text, int width, std::string_view breaks) {
  std::string rest(text);
  int rows = 0;
  // Counts the extra rows folding needs; text no wider than width needs 0.
  while (static_cast<int>(rest.size()) > width) {
    const size_t cut = foldCut(rest, width, breaks);
    rest = trimmed(std::string_view(rest).substr(cut));
    ++rows;
  }
  return rows;
}

std::string MaskBuilders::lf(int& rowOffset, int& row, int& column, int width, std::string text,
                             std::string_view breaks, int mode, char letter) {
  int labelLength = 0;
  // In modes up to 5 the text up to the first ":" or "=" is shown as a label, and the rest starts
  // one column after it.
  if (mode <= 5) {
    size_t mark = text.find_first_of(":=");
    if (mark != std::string::npos) {
      std::string label = text.substr(0, mark + 1);
      showPageText(row, column, label, letter);
      text = trimmed(text.substr(mark + 1));
      labelLength = static_cast<int>(label.size());
      column += labelLength + 1;
    }
  }
  // Folding stops after row 23. Each folded row also raises rowOffset, so every later page line
  // moves down with it; the rest is returned for the caller to show.
  while (static_cast<int>(text.size()) > width - labelLength && row <= 23) {
    const size_t cut = foldCut(text, width, breaks);
    showPageText(row, column, text.substr(0, cut), letter);
    text = trimmed(text.substr(cut));
    ++row;
    ++rowOffset;
  }
  return text;
}

int MaskBuilders::sm(int row, int column, int width, const std::vector<std::string>& page,
                     int mode) {
  if (page.empty()) return 0;
  const PageLine first = splitPageLine(page[0]);
  // Row 0 keeps every line at its own place; otherwise all lines shift so the first lands at (row,
  // column).
  int rowOffset = row == 0 ? 0 : row - first.row;
  int columnOffset = row == 0 ? 0 : column - first.column;
  static constexpr std::string_view kBreaks = "+-*/^^()  ,";
  std::string_view breaks = mode > 5
                                ? std::string_view(" ")
                                : kBreaks.substr(0, static_cast<size_t>(std::max(mode, 0)) * 2);
  for (const std::string& line : page) {
    if (line.size() < 5) continue;
    PageLine part = splitPageLine(line);
    int r = part.row + rowOffset;
    int c = part.column + columnOffset;
    // Lines of kind blank are shown with letter 'S'.
    char letter = part.kind == ' ' ? 'S' : part.kind;
    std::string text = std::move(part.text);
    if (static_cast<int>(text.size()) > width)
      text = lf(rowOffset, r, c, width, text, breaks, mode, letter);
    showPageText(r, c, text, letter);
  }
  // The returned offset includes the rows added by folding.
  return rowOffset;
}

}  // namespace kalmiro
