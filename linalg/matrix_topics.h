#pragma once

#include <string>
#include <vector>

#include "linalg/linalg.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The matrix topics of the LIN. ALGEBRA section: linear systems, inversion
// and multiplication. Each is a cycle of steps (order, matrices, result)
// that PgDn and PgUp move through; the order and the entries of every topic
// stay for the next visit.
class MatrixTopics {
 public:
  // lin_sys: the order, the augmented matrix, the solution or the verdict.
  void linSys(TopicContext& topic);
  // matinv: the order, the matrix, its inverse with order, rank and
  // determinant.
  void matinv(TopicContext& topic);
  // matmult: the order, two factors, their product.
  void matmult(TopicContext& topic);

 private:
  // Each topic's order field and its matrices (texts and values).
  MaskData systemOrder_{1, 1};
  MaskData system_{0, 0};  // n x (n+1): coefficients and right-hand side
  MaskData inverseOrder_{1, 1};
  MaskData square_{0, 0};
  MaskData productOrder_{1, 1};
  MaskData first_{0, 0};
  MaskData second_{0, 0};
};

// getdim: the order mask until the order is one of 2..9; `key` receives the
// key that ended the editing.
int getdim(TopicContext& topic, MaskData& order, int& key);

// The field width of `mataus` and `getmat` for m columns: 15 up to four,
// then 11, 9, 7, 6, 5.
int matrixFieldWidth(int columns);

// The decimal places results are rounded to before they are shown: `places`
// while the largest magnitude among `values` is at least 1, and as many
// more as it has zeros after the point below that, so that rounding clears
// the residues of the arithmetic relative to the size of the results, never
// the results themselves (the inverse of 1e6 times the identity is not 0).
int roundingPlaces(const std::vector<double>& values, int places);

// mataus: the matrix on the text screen from (row, column), one field of the
// field width plus one per element, two rows apart below six columns; each
// element rounded to `roundingPlaces` (field width) decimals and shown with at
// most the field width in characters, or the field of "*" when not one digit
// fits.
void mataus(TopicContext& topic, int row, int column, const Matrix& m);

// The solution line of a system: the caption, then the solutions separated
// by ", " and closed by " )"; each solution rounded to `roundingPlaces` (10)
// decimals and shown in 6 characters.
std::string solutionLine(const std::string& caption, const std::vector<double>& x);

}  // namespace kalmiro
