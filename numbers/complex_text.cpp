#include "numbers/complex_text.h"

#include <cmath>
#include <cstring>

#include "platform/error.h"

namespace kalmiro {

namespace {

struct Parts {
  double re, im;
};

// part: the real and imaginary part of a complex text.
Parts part(std::string_view z) {
  return {real(z), imag(z)};
}

[[noreturn]] void raise(int number, const char* text) {
  throw Error(number, text);
}

double readDouble(std::string_view z, size_t offset) {
  if (z.size() < offset + sizeof(double)) raise(Error::kImproperArgument, "Improper argument");
  double v;
  std::memcpy(&v, z.data() + offset, sizeof v);
  return v;
}

const ComplexText& one() {
  static const ComplexText value = comp(1, 0);
  return value;
}

}  // namespace

ComplexText comp(double re, double im) {
  if (!std::isfinite(re) || !std::isfinite(im)) raise(Error::kOverflow, "Overflow");
  ComplexText z(16, '\0');
  std::memcpy(z.data(), &re, sizeof re);
  std::memcpy(z.data() + 8, &im, sizeof im);
  return z;
}

double real(std::string_view z) {
  return readDouble(z, 0);
}

double imag(std::string_view z) {
  return readDouble(z, 8);
}

const ComplexText& c_zero() {
  static const ComplexText value = comp(0, 0);
  return value;
}

double cabs(std::string_view z) {
  const Parts a = part(z);
  // hypot keeps parts near the ends of the range from overflowing or
  // vanishing in the squares.
  const double r = std::hypot(a.re, a.im);
  if (!std::isfinite(r)) raise(Error::kOverflow, "Overflow");
  return r;
}

double cang(std::string_view z) {
  const Parts a = part(z);
  if (a.re == 0 && a.im == 0) raise(405, "Cang of 0");
  // A negative zero imaginary part (from conj or cneg) would give -pi; the
  // angle stays in (-pi, pi].
  return std::atan2(a.im == 0 ? 0.0 : a.im, a.re);
}

ComplexText csum(std::string_view a, std::string_view b) {
  const Parts x = part(a), y = part(b);
  return comp(x.re + y.re, x.im + y.im);
}

ComplexText cdif(std::string_view a, std::string_view b) {
  const Parts x = part(a), y = part(b);
  return comp(x.re - y.re, x.im - y.im);
}

ComplexText cprod(std::string_view a, std::string_view b) {
  const Parts x = part(a), y = part(b);
  return comp(x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re);
}

ComplexText cprod2(std::string_view a, double r) {
  const Parts x = part(a);
  return comp(x.re * r, x.im * r);
}

ComplexText cquot(std::string_view a, std::string_view b) {
  const Parts x = part(a), y = part(b);
  if (y.re == 0 && y.im == 0) raise(401, "Division by 0");
  // Divided through by the larger part of b first, so that |b|^2 can
  // neither overflow nor vanish for a b near the ends of the range
  // (1 / 1e-170 would otherwise be a division by 0).
  if (std::fabs(y.re) >= std::fabs(y.im)) {
    const double t = y.im / y.re, d = y.re + y.im * t;
    return comp((x.re + x.im * t) / d, (x.im - x.re * t) / d);
  }
  const double t = y.re / y.im, d = y.re * t + y.im;
  return comp((x.re * t + x.im) / d, (x.im * t - x.re) / d);
}

ComplexText cquot2(std::string_view a, double r) {
  if (r == 0) raise(401, "Division by 0");
  const Parts x = part(a);
  return comp(x.re / r, x.im / r);
}

ComplexText conj(std::string_view z) {
  const Parts x = part(z);
  return comp(x.re, -x.im);
}

ComplexText cneg(std::string_view z) {
  const Parts x = part(z);
  return comp(-x.re, -x.im);
}

ComplexText cpwr2(std::string_view a, double r) {
  const double rho = cabs(a);
  if (rho == 0) {
    if (r < 0) raise(503, "0 to negative power");
    return r == 0 ? one() : c_zero();
  }
  const double m = std::pow(rho, r);
  double theta;
  if (r == std::floor(r) && real(a) == 0)
    theta = std::fmod(r, 4.0) * cang(a);
  else
    theta = r * cang(a);
  return comp(m * std::cos(theta), m * std::sin(theta));
}

ComplexText cpwr(std::string_view a, std::string_view b) {
  if (imag(b) == 0) return cpwr2(a, real(b));
  if (cabs(a) == 0) raise(402, "0 to complex power");
  return cexp(cprod(b, clog(a)));
}

ComplexText csqr(std::string_view z) {
  return cpwr2(z, 0.5);
}

ComplexText cexp(std::string_view z) {
  const Parts x = part(z);
  const double m = std::exp(x.re);
  return comp(m * std::cos(x.im), m * std::sin(x.im));
}

ComplexText clog(std::string_view z) {
  const double angle = cang(z);
  return comp(std::log(cabs(z)), angle);
}

ComplexText csin(std::string_view z) {
  const Parts x = part(z);
  return comp(std::sin(x.re) * std::cosh(x.im), std::cos(x.re) * std::sinh(x.im));
}

ComplexText ccos(std::string_view z) {
  const Parts x = part(z);
  return comp(std::cos(x.re) * std::cosh(x.im), -std::sin(x.re) * std::sinh(x.im));
}

ComplexText ctan(std::string_view z) {
  const Parts x = part(z);
  // Far from the real axis sine and cosine leave the double range long
  // before their quotient, which tends to +-i: with e = exp(-2|im|),
  // tan z = (2 sin(2 re) e + i sign(im) (1 - e^2)) / (1 + 2 cos(2 re) e + e^2),
  // and beyond |im| = 20 the terms of e^2 and e cos(2 re) are below the
  // last digit.
  if (std::fabs(x.im) > 20) {
    const double e = std::exp(-2 * std::fabs(x.im));
    return comp(2 * std::sin(2 * x.re) * e, std::copysign(1.0, x.im));
  }
  return cquot(csin(z), ccos(z));
}

ComplexText catn(std::string_view z) {
  // clog(w) / 2i with w = (1 + iz)/(1 - iz) = ((1 - y) + ix)/((1 + y) - ix),
  // taken apart: for a small z |w| is near 1, and ln |w| of the quotient
  // would keep few of its digits. Division by 0 at z = -i and the logarithm
  // of 0 at z = i are reported as the quotient and clog report them.
  const Parts a = part(z);
  const double x = a.re == 0 ? 0.0 : a.re, y = a.im;
  const double above = std::hypot(1 - y, x), below = std::hypot(1 + y, x);
  if (below == 0) raise(401, "Division by 0");
  if (above == 0) raise(405, "Cang of 0");
  // ln |w|, near |w| = 1 from |w|^2 - 1 = -4y / |1 - iz|^2 without cancellation.
  const double q = above / below;
  const double lnAbs =
      q > 0.5 && q < 2 ? std::log1p(-4 * y / below / below) / 2 : std::log(above) - std::log(below);
  // arg w in (-pi, pi]; on the cuts (x = 0, |y| > 1) it is pi, as clog
  // gives it.
  double angle = std::atan2(x, 1 - y) - std::atan2(-x, 1 + y);
  if (angle > M_PI) angle -= 2 * M_PI;
  if (angle <= -M_PI) angle += 2 * M_PI;
  return comp(angle / 2, -lnAbs / 2);
}

}  // namespace kalmiro
