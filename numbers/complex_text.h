#pragma once

// Complex numbers in double precision, carried as 16-byte texts so that they
// stand in the same text registers and stacks as the other calculators'
// numbers: bytes 1-8 the real part, bytes 9-16 the imaginary part, each the
// 8 bytes of an IEEE double in the machine's order. A text is made only by
// comp() and read only by real() and imag().
//
// Errors (kalmiro::Error), passed on to the caller:
//   401 "Division by 0"        cquot, cquot2, and through them ctan, catn
//   402 "0 to complex power"   cpwr
//   405 "Cang of 0"            cang, and through it clog, cpwr, catn
//   503 "0 to negative power"  cpwr2, csqr
//   1002 "Overflow"            a part that is not finite, or cabs beyond the
//                              double range

#include <string>
#include <string_view>

namespace kalmiro {

using ComplexText = std::string;

// The complex number re + i*im; a part that is not finite raises 1002.
ComplexText comp(double re, double im);
double real(std::string_view z);
double imag(std::string_view z);
const ComplexText& c_zero();

double cabs(std::string_view z);
// The angle in (-pi, pi]; 405 for 0.
double cang(std::string_view z);

ComplexText csum(std::string_view a, std::string_view b);
ComplexText cdif(std::string_view a, std::string_view b);
ComplexText cprod(std::string_view a, std::string_view b);
ComplexText cprod2(std::string_view a, double r);
ComplexText cquot(std::string_view a, std::string_view b);
ComplexText cquot2(std::string_view a, double r);
ComplexText conj(std::string_view z);
ComplexText cneg(std::string_view z);

// a^b; a^r for a real r (for a whole r and an imaginary a the angle is
// (r mod 4) times the angle of a, so high powers keep it small).
ComplexText cpwr(std::string_view a, std::string_view b);
ComplexText cpwr2(std::string_view a, double r);
// The principal square root, cpwr2(z, 0.5).
ComplexText csqr(std::string_view z);

ComplexText cexp(std::string_view z);
// The principal logarithm (ln |z|, cang(z)).
ComplexText clog(std::string_view z);
ComplexText csin(std::string_view z);
ComplexText ccos(std::string_view z);
// csin / ccos; far from the real axis (|im| > 20), where both grow beyond
// the double range, from the form that tends to +-i.
ComplexText ctan(std::string_view z);
// clog((1 + iz)/(1 - iz)) / 2i, worked out so that a small z keeps all its
// digits; on the cuts (re 0, |im| > 1) the real part is pi/2.
ComplexText catn(std::string_view z);

}  // namespace kalmiro
