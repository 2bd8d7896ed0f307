#include "geometry/triangle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/messages.h"
#include "geometry/figure.h"

namespace kalmiro {

namespace {

bool positive(double v) {
  return std::isfinite(v) && v > 0;
}

double squared(double v) {
  return v * v;
}

// Rounds to `decimals` places where the value still has digits there;
// larger values (and infinities) are returned as they are.
double roundDecimals(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  if (!(std::fabs(v) * scale < 4.5e15)) return v;
  return std::round(v * scale) / scale;
}

// The legs, hypotenuse segments and altitude of a right-angled triangle from
// its hypotenuse and altitude. The smaller root is p, so a <= b; it is taken
// as h^2 / q so that a small altitude does not cancel to p = 0.
void fromHypotenuseAndAltitude(RightTriangle& t) {
  t.q = t.c / 2 + std::sqrt(squared(t.c) / 4 - squared(t.h));
  t.p = squared(t.h) / t.q;
  t.a = std::sqrt(t.p * t.c);
  t.b = std::sqrt(t.q * t.c);
}

// The legs and hypotenuse from the two hypotenuse segments.
void fromSegments(RightTriangle& t) {
  t.c = t.p + t.q;
  t.a = std::sqrt(t.p * t.c);
  t.b = std::sqrt(t.q * t.c);
}

// Computes the pieces the key of the two given quantities names; the
// completion in rwdrei derives the rest. Impossible data leave a NaN, an
// infinity, a zero or a negative value, which rwdrei then rejects.
void solveByKey(RightTriangle& t, const std::string& key) {
  const double a = t.a, b = t.b, c = t.c, p = t.p, q = t.q, h = t.h, area = t.area;
  const double alpha = t.alpha * kDegree, beta = t.beta * kDegree;
  if (key == "ab") {
  } else if (key == "ac") {
    t.b = std::sqrt(c * c - a * a);
  } else if (key == "ap") {
    t.c = a * a / p;
    t.b = std::sqrt(t.c * t.c - a * a);
  } else if (key == "aq") {
    t.c = q / 2 + std::sqrt(q * q / 4 + a * a);
    t.b = std::sqrt(t.c * t.c - a * a);
  } else if (key == "ah") {
    t.p = std::sqrt(a * a - h * h);
    t.q = h * h / t.p;
    t.c = t.p + t.q;
    t.b = std::sqrt(t.q * t.c);
  } else if (key == "aα") {
    t.b = a / std::tan(alpha);
  } else if (key == "aß") {
    t.b = a * std::tan(beta);
  } else if (key == "aA") {
    t.b = 2 * area / a;
  } else if (key == "bc") {
    t.a = std::sqrt(c * c - b * b);
  } else if (key == "bp") {
    t.c = p / 2 + std::sqrt(p * p / 4 + b * b);
    t.a = std::sqrt(t.c * t.c - b * b);
  } else if (key == "bq") {
    t.h = std::sqrt(b * b - q * q);
    t.p = t.h * t.h / q;
    t.c = t.p + q;
    t.a = std::sqrt(t.p * t.c);
  } else if (key == "bh") {
    t.q = std::sqrt(b * b - h * h);
    t.c = b * b / t.q;
    t.p = t.c - t.q;
    t.a = std::sqrt(t.p * t.c);
  } else if (key == "bα") {
    t.a = b * std::tan(alpha);
  } else if (key == "bß") {
    t.a = b / std::tan(beta);
  } else if (key == "bA") {
    t.a = 2 * area / b;
  } else if (key == "cα") {
    t.a = c * std::sin(alpha);
    t.b = c * std::cos(alpha);
  } else if (key == "cß") {
    t.a = c * std::cos(beta);
    t.b = c * std::sin(beta);
  } else if (key == "cp") {
    t.q = c - p;
    t.h = std::sqrt(p * t.q);
    t.a = std::sqrt(p * c);
    t.b = std::sqrt(t.q * c);
  } else if (key == "cq") {
    t.p = c - q;
    t.h = std::sqrt(t.p * q);
    t.a = std::sqrt(t.p * c);
    t.b = std::sqrt(q * c);
  } else if (key == "ch") {
    fromHypotenuseAndAltitude(t);
  } else if (key == "cA") {
    t.h = 2 * area / c;
    fromHypotenuseAndAltitude(t);
  } else if (key == "αß") {
    raiseMessage(Msg::kNoUniqueSolution);
  } else if (key == "αp") {
    t.a = p / std::sin(alpha);
    t.c = t.a * t.a / p;
    t.b = std::sqrt(t.c * t.c - t.a * t.a);
  } else if (key == "αq") {
    t.b = q / std::cos(alpha);
    t.c = t.b * t.b / q;
    t.a = std::sqrt(t.c * t.c - t.b * t.b);
  } else if (key == "αh") {
    t.a = h / std::cos(alpha);
    t.b = h / std::sin(alpha);
  } else if (key == "αA") {
    t.a = std::sqrt(2 * area * std::tan(alpha));
    t.b = std::sqrt(2 * area / std::tan(alpha));
  } else if (key == "ßp") {
    t.a = p / std::cos(beta);
    t.c = t.a * t.a / p;
    t.b = std::sqrt(t.c * t.c - t.a * t.a);
  } else if (key == "ßq") {
    t.b = q / std::sin(beta);
    t.c = t.b * t.b / q;
    t.a = std::sqrt(t.c * t.c - t.b * t.b);
  } else if (key == "ßh") {
    t.a = h / std::sin(beta);
    t.b = h / std::cos(beta);
  } else if (key == "ßA") {
    t.a = std::sqrt(2 * area / std::tan(beta));
    t.b = std::sqrt(2 * area * std::tan(beta));
  } else if (key == "pq") {
    fromSegments(t);
    t.h = std::sqrt(p * q);
  } else if (key == "ph") {
    t.q = h * h / p;
    fromSegments(t);
  } else if (key == "pA") {
    const double ratio = rightTriangleRatio(2 * area / (p * p));
    t.h = p * ratio;
    t.q = t.h * ratio;
    fromSegments(t);
  } else if (key == "qh") {
    t.p = h * h / q;
    fromSegments(t);
  } else if (key == "qA") {
    const double ratio = rightTriangleRatio(2 * area / (q * q));
    t.h = q * ratio;
    t.p = t.h * ratio;
    fromSegments(t);
  } else if (key == "hA") {
    t.c = 2 * area / h;
    fromHypotenuseAndAltitude(t);
  }
}

// One cyclic rotation of the (side, angle) pairs: (a, b, c) <- (b, c, a).
void rotate(std::array<double, 3>& sides, std::array<double, 3>& angles, int& turns) {
  std::rotate(sides.begin(), sides.begin() + 1, sides.end());
  std::rotate(angles.begin(), angles.begin() + 1, angles.end());
  ++turns;
}

// The sides found in rotated positions, under the user's labels again: the
// rotations are completed to a full turn.
TriangleSides userLabels(std::array<double, 3> sides, int turns) {
  std::rotate(sides.begin(), sides.begin() + (3 - turns % 3) % 3, sides.end());
  return {sides[0], sides[1], sides[2]};
}

bool properSides(const TriangleSides& s) {
  return strictTriangle(s.a, s.b, s.c);
}

}  // namespace

double rightTriangleRatio(double k) {
  double t = k <= 1 ? k : std::cbrt(k);
  // Newton's steps from above the root decrease monotonically and converge
  // quadratically; the cap only guards against inputs such as NaN.
  for (int step = 0; step < 200; ++step) {
    // Above 1 the step is divided by t^2 so that t^3 cannot overflow.
    const double next =
        t > 1 ? (2 * t + k / (t * t)) / (3 + 1 / (t * t)) : (2 * t * t * t + k) / (3 * t * t + 1);
    const double change = std::fabs(next - t) / next;
    t = next;
    if (!(change > 1e-12)) break;
  }
  return roundDecimals(t, 12);
}

void rwdrei(RightTriangle& t) {
  static constexpr const char* kLetters[] = {"a", "b", "c", "α", "ß", "p", "q", "h", "A"};
  const std::array<double*, 9> values = quantities(t);
  std::string key;
  int given = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (*values[i] < 0) raiseMessage(Msg::kImproperInput);
    if (*values[i] > 0) {
      key += kLetters[i];
      ++given;
    }
  }
  if (given < 2) raiseMessage(Msg::kTooFewData);
  if (given > 2) raiseMessage(Msg::kTooManyData);
  solveByKey(t, key);
  // A given acute angle has a partner above 0; 90 degrees or more makes no
  // right-angled triangle although some formulas would still give sides.
  if (t.alpha >= 90 || t.beta >= 90) raiseMessage(Msg::kNoSolution);

  if (t.c == 0) t.c = std::sqrt(t.a * t.a + t.b * t.b);
  if (t.p == 0) t.p = t.a * t.a / t.c;
  if (t.q == 0) t.q = t.c - t.p;
  if (t.h == 0) t.h = t.a * t.b / t.c;
  if (t.alpha == 0) t.alpha = std::atan(t.a / t.b) / kDegree;
  if (t.beta == 0) t.beta = std::atan(t.b / t.a) / kDegree;
  if (t.area == 0) t.area = t.a * t.b / 2;

  // A leg as long as the hypotenuse, or a root of a negative number, shows
  // here as a zero or a NaN.
  for (const double* v : values)
    if (!positive(*v)) raiseMessage(Msg::kNoSolution);
}

std::optional<Msg> triangleInputMessage(const TriangleInput& input) {
  int sides = 0, angles = 0;
  std::optional<Msg> message;
  bool negative = false;
  for (int i = 0; i < 3; ++i) {
    negative = negative || input.sides[i] < 0 || input.angles[i] < 0;
    sides += input.sides[i] > 0;
    angles += input.angles[i] > 0;
  }
  if (negative) message = Msg::kImproperInput;
  if (sides + angles < 3) message = Msg::kTooFewData;
  if (sides + angles > 3) message = Msg::kTooManyData;
  if (sides == 0) {
    const double sum = input.angles[0] + input.angles[1] + input.angles[2];
    // Typed angles such as 33.3 + 33.3 + 113.4 miss 180 by a rounding.
    message = std::fabs(sum - 180) < 1e-9 ? Msg::kNoUniqueSolution : Msg::kNoSolution;
  }
  return message;
}

TriangleSolutions solveTriangle(const TriangleInput& input) {
  if (const std::optional<Msg> message = triangleInputMessage(input)) raiseMessage(*message);
  std::array<double, 3> s = input.sides, w = input.angles;
  for (double v : s)
    if (!std::isfinite(v)) raiseMessage(Msg::kNoSolution);
  for (double v : w)
    if (!std::isfinite(v) || v >= 180) raiseMessage(Msg::kNoSolution);
  const int sideCount = (s[0] > 0) + (s[1] > 0) + (s[2] > 0);
  int turns = 0;
  TriangleSolutions solutions;

  if (sideCount == 1) {
    // Two angles: the third completes them to 180, which needs room.
    const double sum = w[0] + w[1] + w[2];
    if (sum >= 180) raiseMessage(Msg::kNoSolution);
    for (double& v : w)
      if (v == 0) v = 180 - sum;
    while (!(s[0] > 0)) rotate(s, w, turns);
    const double ratio = s[0] / std::sin(w[0] * kDegree);
    s[1] = ratio * std::sin(w[1] * kDegree);
    s[2] = ratio * std::sin(w[2] * kDegree);
  } else if (sideCount == 2) {
    while (!(s[0] > 0 && s[1] > 0)) rotate(s, w, turns);
    if (w[2] > 0) {
      s[2] = std::sqrt(s[0] * s[0] + s[1] * s[1] - 2 * s[0] * s[1] * std::cos(w[2] * kDegree));
    } else {
      // The angle phi lies opposite the side u; v is the other given side.
      const bool alphaGiven = w[0] > 0;
      const double phi = alphaGiven ? w[0] : w[1];
      const double u = alphaGiven ? s[0] : s[1];
      const double v = alphaGiven ? s[1] : s[0];
      // An angle of 90 degrees or more must face the longest side.
      if (phi >= 90 && u <= v) raiseMessage(Msg::kNoSolution);
      const double k = v * std::sin(phi * kDegree);
      const double d = std::sqrt(u * u - k * k);
      if (!std::isfinite(d)) raiseMessage(Msg::kNoSolution);
      double e = std::sqrt(std::max(0.0, v * v - k * k));
      if (phi > 90) e = -e;
      s[2] = e + d;
      if (u < v && roundDecimals(d, 2) > 0) {
        solutions.ambiguous = true;
        const TriangleSides second = userLabels({s[0], s[1], s[2] - 2 * d}, turns);
        if (properSides(second)) solutions.second = second;
      }
    }
  }
  solutions.first = userLabels(s, turns);
  if (!properSides(solutions.first)) raiseMessage(Msg::kNoSolution);
  return solutions;
}

bool strictTriangle(double a, double b, double c) {
  // NaN and infinite sides fail these comparisons too.
  return a + b > c && b + c > a && c + a > b;
}

std::array<Point, 3> placeVertices(const TriangleSides& sides) {
  const double a = sides.a, b = sides.b, c = sides.c;
  if (!strictTriangle(a, b, c)) raiseMessage(Msg::kNoSolution);
  const double cosAlpha = std::clamp((b * b + c * c - a * a) / (2 * b * c), -1.0, 1.0);
  const double sinAlpha = std::sqrt(1 - cosAlpha * cosAlpha);
  const std::array<Point, 3> vertices{Point{1, 1}, Point{1 + c, 1},
                                      Point{1 + b * cosAlpha, 1 + b * sinAlpha}};
  for (const Point& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) raiseMessage(Msg::kNoSolution);
  if (!(vertices[2].y > 1)) raiseMessage(Msg::kNoSolution);
  return vertices;
}

TriangleReport triangleReport(const std::array<Point, 3>& vertices) {
  TriangleReport r;
  r.vertices = vertices;
  const Point &pa = vertices[0], &pb = vertices[1], &pc = vertices[2];
  r.a = std::hypot(pc.x - pb.x, pc.y - pb.y);
  r.b = std::hypot(pa.x - pc.x, pa.y - pc.y);
  r.c = std::hypot(pb.x - pa.x, pb.y - pa.y);
  const double a = r.a, b = r.b, c = r.c;
  if (!strictTriangle(a, b, c)) raiseMessage(Msg::kNoSolution);

  const double s = (a + b + c) / 2;
  r.perimeter = 2 * s;
  // Heron's formula in the arrangement that stays exact for thin triangles
  // (sides sorted, the brackets kept as written).
  std::array<double, 3> l{a, b, c};
  std::sort(l.begin(), l.end(), [](double x, double y) { return x > y; });
  r.area = std::sqrt((l[0] + (l[1] + l[2])) * (l[2] - (l[0] - l[1])) * (l[2] + (l[0] - l[1])) *
                     (l[0] + (l[1] - l[2]))) /
           4;
  const double f = r.area;
  r.circumradius = a * b * c / (4 * f);
  r.inradius = f / s;

  // Angles from their cosine and sine (2F / bc) together: arccos alone loses
  // the digits of small angles.
  r.alpha = std::atan2(4 * f, b * b + c * c - a * a) / kDegree;
  r.beta = std::atan2(4 * f, a * a + c * c - b * b) / kDegree;
  r.gamma = 180 - r.alpha - r.beta;

  r.altitudes = {2 * f / a, 2 * f / b, 2 * f / c};
  r.medians = {std::sqrt(2 * b * b + 2 * c * c - a * a) / 2,
               std::sqrt(2 * a * a + 2 * c * c - b * b) / 2,
               std::sqrt(2 * a * a + 2 * b * b - c * c) / 2};
  r.bisectors = {std::sqrt(b * c * ((b + c) * (b + c) - a * a)) / (b + c),
                 std::sqrt(a * c * ((c + a) * (c + a) - b * b)) / (c + a),
                 std::sqrt(a * b * ((a + b) * (a + b) - c * c)) / (a + b)};

  // M and O as weighted means of the vertices, taken relative to A so that
  // far-off triangles keep their digits. M's weights a cos(alpha) ... sum to
  // 2F / R.
  const double weightsM[] = {a * (b * b + c * c - a * a) / (2 * b * c),
                             b * (a * a + c * c - b * b) / (2 * a * c),
                             c * (a * a + b * b - c * c) / (2 * a * b)};
  const double sumM = weightsM[0] + weightsM[1] + weightsM[2];
  r.circumcentre = {pa.x + (weightsM[1] * (pb.x - pa.x) + weightsM[2] * (pc.x - pa.x)) / sumM,
                    pa.y + (weightsM[1] * (pb.y - pa.y) + weightsM[2] * (pc.y - pa.y)) / sumM};
  r.incentre = {pa.x + (b * (pb.x - pa.x) + c * (pc.x - pa.x)) / (a + b + c),
                pa.y + (b * (pb.y - pa.y) + c * (pc.y - pa.y)) / (a + b + c)};

  // Coordinates on an axis come out of the weighted means with a residue
  // of the figure's rounding; they show as 0.
  const double size = std::max({figureSize(vertices), a, b, c});
  for (double* coordinate : {&r.circumcentre.x, &r.circumcentre.y, &r.incentre.x, &r.incentre.y})
    *coordinate = zeroBelowNoise(*coordinate, size);

  const double values[] = {r.perimeter,      r.area,       r.circumradius, r.inradius,
                           r.alpha,          r.beta,       r.gamma,        r.circumcentre.x,
                           r.circumcentre.y, r.incentre.x, r.incentre.y};
  if (!positive(f)) raiseMessage(Msg::kNoSolution);
  for (double v : values)
    if (!std::isfinite(v)) raiseMessage(Msg::kNoSolution);
  for (int i = 0; i < 3; ++i)
    if (!positive(r.altitudes[i]) || !positive(r.medians[i]) || !positive(r.bisectors[i]))
      raiseMessage(Msg::kNoSolution);
  return r;
}

}  // namespace kalmiro
