#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kalmiro {

// Formatted-number images: an image string is literal text with fields that
// take the values in turn.
//
// Number fields: optional "-" places, digit places "#" (leading blanks) or "%"
// (leading zeros from the first "%" on), optionally "." and more digit places,
// optionally a run of "^" exponent places. A field starts at "#" or "%", at "."
// directly followed by a digit place, or at a run of "-" followed by either.
// The value is rounded to the decimal places (exact ties away from zero) and
// right-aligned; a minus sign floats to the first digit, taking a "-" place or,
// without one, a digit place. A "0" is shown before the point when a "#" or "%"
// place is free for it. With "^" places the value is written as mantissa with as
// many integer digits as there are "#"/"%" places before the point (one fewer
// for a negative value without "-" places), then "e", the exponent's sign and
// its digits zero-padded to the remaining places (three "^" at least).
//
// Text fields: "<" or ">" followed by "#" places (left- or right-aligned), or a
// plain run of "#" (centred, an odd blank to the right). A number meeting a "<"
// or ">" field first is written there in its general text form.
//
// A value too large for its field, a non-finite number, or an exponent field
// too short fills the whole field with "*". Texts are code page 437 bytes and
// are copied unchanged. Never reports an error.

// A value for an image: a number or a text.
using ImageValue = std::variant<double, std::string_view>;

// Writes the values into the fields of the image in order. Literal text is
// copied up to each field; the result ends before the first field left without
// a value. Values left over when the image has no more fields are ignored.
std::string usingImage(std::string_view image, std::span<const ImageValue> values);
std::string usingImage(std::string_view image, std::initializer_list<ImageValue> values);

// One number, or one text, through an image.
std::string usingImage(std::string_view image, double value);
std::string usingImage(std::string_view image, std::string_view text);

}  // namespace kalmiro
