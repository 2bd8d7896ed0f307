/*
 * One list of 42 message texts in the DataList syntax, read by position, so text n is message n.
 * Inserting or removing a text shifts the number of every later message.
 */
#include "data/message_data.h"

namespace kalmiro {

std::string_view messageData() {
  // "No solution" appears twice, as messages 5 and 20. The first three texts are padded with
  // blanks to 12 characters.
  return R"DATA(
"Please wait ", "Ready       ", "Too few data", "Too many data", "No solution",
"No unique solution", "Indeterminate triangle", "Collinear points", "Coplanar points",
"Indeterminate line g", "Indeterminate line h", "Parallel lines", "Skew lines",
"Parallel planes", "Non-intersecting spheres", "Non-intersecting plane and sphere",
"  *** overflow ***", "    not defined.  ", "ENTER to continue", "No solution",
"Improper data", "Improper input", "Improper argument", "Division by Zero", "Singular matrix",
"Disk full", "ESC pressed", "File not found     ", "File does not exist", "Wrong file type  ",
"Device not available", "No graphics available", "Prime factor > 2^32",
"No integer solution", "0^0 not defined", "Identical spheres",
"Start program with KALMIRO EGA", "No files found", "Improper interval", "No help available",
"divergent", "Accuracy # = #### points"
)DATA";
}

}  // namespace kalmiro
