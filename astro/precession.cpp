#include "astro/precession.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "astro/calendar.hpp"

namespace {

constexpr double Deg_Per_Rad = 57.295779513;  // the angles' own conversion
constexpr double Arcsec = Pi / (180.0 * 3600.0);
constexpr double Days_Per_Century = 36525;

// The prepared transformation (module-wide): LU factors of the from-epoch
// matrix and the to-epoch matrix.
struct Precession_State {
  Square_Matrix From_Lu{};
  Pivot_Order From_Pivots{};
  Square_Matrix To{};
};

Precession_State Initial_State() {
  Precession_State s;
  for (int i = 0; i < Lu_Max; ++i) {
    s.From_Lu[i][i] = 1.0;
    s.To[i][i] = 1.0;
    s.From_Pivots[i] = i;
  }
  return s;
}
// Until prepared, places stay where they are.
Precession_State State = Initial_State();

void Identity(Square_Matrix& m) {
  for (int r = 0; r < Lu_Max; ++r)
    for (int c = 0; c < Lu_Max; ++c) m[r][c] = r == c ? 1.0 : 0.0;
}

double Deg(double rad) { return rad * 180.0 / Pi; }

// Declination from a unit vector, accurate near the north pole too.
double Declination_Of(double x, double y, double z) {
  double rho = std::sqrt(x * x + y * y);
  if (z < 0.7) return rho > 0 ? Deg(std::atan(z / rho)) : -90.0;
  return 90.0 - Deg(std::atan(rho / z));
}

// Direction angle of (x, y) in degrees, [0, 360).
double Right_Ascension_Of(double x, double y) {
  if (x == 0 && y == 0) return 360.0;  // only a pole lies on the axis
  double a;
  if (std::fabs(y) > std::fabs(x)) {
    a = 90.0 - Deg(std::atan(x / y));
    if (y < 0) a += 180.0;
  } else {
    a = Deg(std::atan(y / x));
    if (x < 0) a += 180.0;
    if (a < 0) a += 360.0;
  }
  // A direction a hair below 0 comes out as 360 after the addition: it is 0.
  return a >= 360.0 ? 0.0 : a;
}

// LU_Solve for n = 3 (every star's place), written out: the same
// operations in the same order as the general loops, so the same bits.
void Solve_Three(const Square_Matrix& lu, Lu_Vector& b, const Pivot_Order& pivots) {
  const double y0 = b[pivots[0]];
  const double y1 = b[pivots[1]] - lu[1][0] * y0;
  const double y2 = (b[pivots[2]] - lu[2][0] * y0) - lu[2][1] * y1;
  b[2] = lu[2][2] != 0 ? y2 / lu[2][2] : 0.0;
  b[1] = lu[1][1] != 0 ? (y1 - lu[1][2] * b[2]) / lu[1][1] : 0.0;
  b[0] = lu[0][0] != 0 ? ((y0 - lu[0][1] * b[1]) - lu[0][2] * b[2]) / lu[0][0] : 0.0;
}

}  // namespace

Precession_Angles_Deg Precession_Angles(double t) {
  Precession_Angles_Deg a;
  a.Zeta = ((0.000005 * t + 0.0000839) * t + 0.6406161) * t;
  a.Z = ((0.0000051 * t + 0.0003041) * t + 0.6406161) * t;
  a.Theta = (0.556753 - (0.0000116 * t + 0.0001185) * t) * t;
  return a;
}

void Precession_Matrix(double t, Square_Matrix& m) {
  Identity(m);
  if (t == 0) return;
  Precession_Angles_Deg a = Precession_Angles(t);
  double zeta = a.Zeta / Deg_Per_Rad, z = a.Z / Deg_Per_Rad, theta = a.Theta / Deg_Per_Rad;
  double cz = std::cos(zeta), sz = std::sin(zeta);
  double cZ = std::cos(z), sZ = std::sin(z);
  double ct = std::cos(theta), st = std::sin(theta);
  m[0][0] = cz * cZ * ct - sz * sZ;
  m[0][1] = -sz * cZ * ct - cz * sZ;
  m[0][2] = -cZ * st;
  m[1][0] = cz * sZ * ct + sz * cZ;
  m[1][1] = -sz * sZ * ct + cz * cZ;
  m[1][2] = -sZ * st;
  m[2][0] = cz * st;
  m[2][1] = -sz * st;
  m[2][2] = ct;
}

void LU_Decompose(int n, const Square_Matrix& a, Square_Matrix& lu, Pivot_Order& pivots) {
  for (int r = 0; r < n; ++r) {
    pivots[r] = r;
    for (int c = 0; c < n; ++c) lu[r][c] = a[r][c];
  }
  if (n == 1) return;
  for (int k = 0; k < n - 1; ++k) {
    int best = k;
    for (int r = k + 1; r < n; ++r)
      if (std::fabs(lu[r][k]) > std::fabs(lu[best][k])) best = r;
    if (best != k) {
      for (int c = 0; c < n; ++c) std::swap(lu[k][c], lu[best][c]);
      std::swap(pivots[k], pivots[best]);
    }
    if (lu[k][k] == 0) continue;  // singular column: nothing to eliminate
    for (int r = k + 1; r < n; ++r) {
      double f = lu[r][k] / lu[k][k];
      lu[r][k] = f;
      for (int c = k + 1; c < n; ++c) lu[r][c] -= f * lu[k][c];
    }
  }
}

void LU_Solve(int n, const Square_Matrix& lu, Lu_Vector& b, const Pivot_Order& pivots) {
  if (n == 3) {
    Solve_Three(lu, b, pivots);
    return;
  }
  if (n == 1) {
    b[0] /= lu[0][0];
    return;
  }
  Lu_Vector y;
  for (int r = 0; r < n; ++r) {
    double s = b[pivots[r]];
    for (int c = 0; c < r; ++c) s -= lu[r][c] * y[c];
    y[r] = s;
  }
  for (int r = n - 1; r >= 0; --r) {
    double s = y[r];
    for (int c = r + 1; c < n; ++c) s -= lu[r][c] * b[c];
    b[r] = lu[r][r] != 0 ? s / lu[r][r] : 0.0;
  }
}

bool Prepare_Precession(double from_epoch, double to_epoch) {
  Square_Matrix from;
  Precession_Matrix((from_epoch - 2000.0) / 100.0, from);
  LU_Decompose(3, from, State.From_Lu, State.From_Pivots);
  Precession_Matrix((to_epoch - 2000.0) / 100.0, State.To);
  return from_epoch != to_epoch;
}

void Precess_Place(double& declination, double& right_ascension) {
  double d = declination * Pi / 180.0, a = right_ascension * Pi / 180.0;
  Lu_Vector w = {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
  LU_Solve(3, State.From_Lu, w, State.From_Pivots);
  double v[3];
  for (int r = 0; r < 3; ++r) v[r] = State.To[r][0] * w[0] + State.To[r][1] * w[1] + State.To[r][2] * w[2];
  double x = v[0], y = v[1], z = v[2];
  if (z >= 1) {
    declination = 90.0;
    right_ascension = 360.0;
  } else if (z <= -1) {
    declination = -90.0;
    right_ascension = 360.0;
  } else {
    declination = Declination_Of(x, y, z);
    right_ascension = Right_Ascension_Of(x, y);
  }
}

// Lieske's (1977) angles of the ecliptic's motion between two epochs: the
// tilt eta about the node of longitude Pi and the general precession p.
Vector3 Precess_Ecliptic(const Vector3& v, double jd0, double jd) {
  const double T = (jd0 - J2000) / Days_Per_Century;
  const double t = (jd - jd0) / Days_Per_Century;
  if (t == 0) return v;
  const double eta = ((47.0029 - 0.06603 * T + 0.000598 * T * T) * t + (-0.03302 + 0.000598 * T) * t * t +
                      0.000060 * t * t * t) * Arcsec;
  const double node = Deg_To_Rad(174.876384) +
                      (3289.4789 * T + 0.60622 * T * T - (869.8089 + 0.50491 * T) * t + 0.03536 * t * t) * Arcsec;
  const double p = ((5029.0966 + 2.22226 * T - 0.000042 * T * T) * t + (1.11113 - 0.000042 * T) * t * t -
                    0.000006 * t * t * t) * Arcsec;
  double longitude, latitude, radius;
  To_Spherical(v, longitude, latitude, radius);
  const double a = std::cos(eta) * std::cos(latitude) * std::sin(node - longitude) - std::sin(eta) * std::sin(latitude);
  const double b = std::cos(latitude) * std::cos(node - longitude);
  const double c = std::cos(eta) * std::sin(latitude) + std::sin(eta) * std::cos(latitude) * std::sin(node - longitude);
  return From_Spherical(radius, p + node - std::atan2(a, b), std::asin(std::clamp(c, -1.0, 1.0)));
}
