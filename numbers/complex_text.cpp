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

const ComplexText& unitI() {
  static const ComplexText value = comp(0, 1);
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
  return std::hypot(a.re, a.im);
}

double cang(std::string_view z) {
  const Parts a = part(z);
  if (a.re == 0 && a.im == 0) raise(405, "Cang of 0");
  return std::atan2(a.im, a.re);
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
  const double d = y.re * y.re + y.im * y.im;
  if (d == 0) raise(401, "Division by 0");
  return comp((x.re * y.re + x.im * y.im) / d, (x.im * y.re - x.re * y.im) / d);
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
  return cquot(csin(z), ccos(z));
}

ComplexText catn(std::string_view z) {
  const ComplexText iz = cprod(unitI(), z);
  const ComplexText ratio = cquot(csum(one(), iz), cdif(one(), iz));
  return cquot(clog(ratio), cprod2(unitI(), 2));
}

}  // namespace kalmiro
