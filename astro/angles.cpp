#include "astro/angles.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/console.hpp"
#include "common/convert.hpp"

namespace {

// The colatitude rotation of the last Horizontal_Of call and the
// colatitude it was made for: a map turns all its stars with one.
Matrix3 Colatitude_Matrix;
std::uint64_t Colatitude_Made = std::bit_cast<std::uint64_t>(std::nan(""));

// Reference directions for Inverse_Pole_Frame.
const Vector3 X_Axis{1, 0, 0};
const Vector3 Z_Axis{0, 0, 1};

constexpr double Bas_Int_Limit = 2147483647.0;

// x in the scientific layout of 23 characters: sign or space, one digit,
// point, 14 digits, "E", signed four-digit exponent.
std::string Scientific_23(double x) {
  if (std::isnan(x)) return std::string(20, ' ') + "NaN";
  if (std::isinf(x)) return std::string(x < 0 ? 19 : 20, ' ') + (x < 0 ? "-Inf" : "Inf");
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14E", x);
  std::string text = buffer;
  std::size_t e = text.find('E');
  std::string mantissa = text.substr(0, e);
  int exponent = std::stoi(text.substr(e + 1));
  if (x >= 0) mantissa = " " + mantissa;
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return mantissa + tail;
}

}  // namespace

double Deg_To_Rad(double degrees) { return degrees * Pi / 180; }
double Rad_To_Deg(double radians) { return radians * 180 / Pi; }

bool Bas_Int_Takes(double x) { return x > -Bas_Int_Limit && x < Bas_Int_Limit; }

double Bas_Int(double x, int n) {
  if (!Bas_Int_Takes(x)) {
    if (Close_Graphics_Hook) Close_Graphics_Hook();  // the message must be seen
    Console_Line("an argument of Bas_Int was outside -2147483647 to 2147483647 limit: " +
                 Scientific_23(x));
    Stop_Program(Exit_Failure);
  }
  const std::int64_t whole = static_cast<std::int64_t>(x);  // toward zero
  double r = (x - static_cast<double>(whole)) + static_cast<double>(whole % n);
  if (r < 0) r += n;
  return r;
}

double Angle_Of(double x, double y) {
  if (x == 0) return y >= 0 ? Half_Pi : 3 * Half_Pi;
  double a = std::atan(y / x);
  if (x < 0)
    a += Pi;
  else if (y < 0)
    a += Two_Pi;
  return a;
}

double Angle_Of_Deg(double x, double y) { return Rad_To_Deg(Angle_Of(x, y)); }

void To_Polar(double x, double y, double& radius, double& angle_deg) {
  radius = std::sqrt(x * x + y * y);
  angle_deg = Angle_Of_Deg(x, y);
}

void From_Polar(double radius, double angle, double& x, double& y) {
  x = radius * std::cos(angle);
  y = radius * std::sin(angle);
}

void From_Polar_Deg(double radius, double angle_deg, double& x, double& y) {
  From_Polar(radius, Deg_To_Rad(angle_deg), x, y);
}

void To_Spherical(const Vector3& v, double& longitude, double& latitude, double& radius) {
  if (v.x != 0) {
    longitude = std::atan(v.y / v.x);
    if (v.x < 0)
      longitude += Pi;
    else if (v.y < 0)
      longitude += Two_Pi;
  } else {
    longitude = v.y >= 0 ? Half_Pi : -Half_Pi;
  }
  const double rho2 = v.x * v.x + v.y * v.y;
  if (rho2 != 0)
    latitude = std::atan(v.z / std::sqrt(rho2));
  else
    latitude = v.z >= 0 ? Half_Pi : -Half_Pi;
  radius = std::sqrt(rho2 + v.z * v.z);
}

void To_Spherical_Deg(const Vector3& v, double& longitude, double& latitude, double& radius) {
  To_Spherical(v, longitude, latitude, radius);
  longitude = Rad_To_Deg(longitude);
  latitude = Rad_To_Deg(latitude);
}

Vector3 From_Spherical(double radius, double longitude, double latitude) {
  const double cb = std::cos(latitude);
  return {radius * cb * std::cos(longitude), radius * cb * std::sin(longitude),
          radius * std::sin(latitude)};
}

Vector3 From_Spherical_Deg(double radius, double longitude, double latitude) {
  return From_Spherical(radius, Deg_To_Rad(longitude), Deg_To_Rad(latitude));
}

Vector3 Unit_Vector(double longitude, double latitude) {
  return From_Spherical(1, longitude, latitude);
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Matrix3 Axis_Rotation(int k, double theta) {
  Matrix3 m;
  const double c = std::cos(theta), s = std::sin(theta);
  const int i = (k % 3) + 1, j = ((k + 1) % 3) + 1;
  m.At(k, k) = 1;
  m.At(i, i) = c;
  m.At(i, j) = s;
  m.At(j, i) = -s;
  m.At(j, j) = c;
  return m;
}

void Rotate(const Matrix3& m, Vector3& v) {
  const double in[3] = {v.x, v.y, v.z};
  double out[3];
  for (int r = 0; r < 3; ++r) out[r] = m.m[r][0] * in[0] + m.m[r][1] * in[1] + m.m[r][2] * in[2];
  v = {out[0], out[1], out[2]};
}

void Compose(const Matrix3& a, Matrix3& b) {
  Matrix3 product;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) product.m[r][c] += a.m[r][k] * b.m[k][c];
  b = product;
}

Matrix3 Pole_Frame(const Vector3& p, const Vector3& q) {
  double lon, lat, radius;
  To_Spherical(p, lon, lat, radius);
  Matrix3 m = Axis_Rotation(3, lon);
  Compose(Axis_Rotation(2, Half_Pi - lat), m);
  Vector3 v = q;
  Rotate(m, v);
  To_Spherical(v, lon, lat, radius);
  Compose(Axis_Rotation(3, lon), m);
  return m;
}

Matrix3 Inverse_Pole_Frame(const Vector3& p, const Vector3& q) {
  const Matrix3 m = Pole_Frame(p, q);
  Vector3 u = Z_Axis, w = X_Axis;
  Rotate(m, u);
  Rotate(m, w);
  return Pole_Frame(u, w);
}

void Turn_About_X(double a, double& longitude, double& latitude) {
  Vector3 v = Unit_Vector(longitude, latitude);
  Rotate(Axis_Rotation(1, a), v);
  double radius;
  To_Spherical(v, longitude, latitude, radius);
}

void Horizontal_Of(double colatitude, double& hour_angle_azimuth, double& declination_height) {
  // The same bits: -0 and +0 turn the signs of zeros apart.
  if (std::isnan(colatitude) || std::bit_cast<std::uint64_t>(colatitude) != Colatitude_Made) {
    Colatitude_Matrix = Axis_Rotation(2, colatitude);
    Colatitude_Made = std::bit_cast<std::uint64_t>(colatitude);
  }
  Vector3 v = Unit_Vector(-hour_angle_azimuth, declination_height);
  Rotate(Colatitude_Matrix, v);
  double lon, lat, radius;
  To_Spherical(v, lon, lat, radius);
  hour_angle_azimuth = Two_Pi - lon;
  declination_height = lat;
}

double Zenith_Distance_Of(double alpha, double phi, double theta, double delta) {
  double h_angle = Deg_To_Rad(theta - alpha), height = Deg_To_Rad(delta);
  Horizontal_Of(Deg_To_Rad(90 - phi), h_angle, height);
  return 90 - Rad_To_Deg(height);
}

void Horizontal_Pair(double theta, double alpha1, double delta1, double phi, double alpha2,
                     double delta2, double& zenith_distance1, double& azimuth_difference) {
  const double colatitude = Deg_To_Rad(90 - phi);
  double a1 = Deg_To_Rad(theta - alpha1), h1 = Deg_To_Rad(delta1);
  double a2 = Deg_To_Rad(theta - alpha2), h2 = Deg_To_Rad(delta2);
  Horizontal_Of(colatitude, a1, h1);
  Horizontal_Of(colatitude, a2, h2);
  azimuth_difference = Bas_Int(Rad_To_Deg(a1 - a2), 360);
  zenith_distance1 = 90 - Rad_To_Deg(h1);
}

void Great_Circle_Pole(double longitude1, double latitude1, double longitude2, double latitude2,
                       double& pole_longitude, double& pole_latitude) {
  const Vector3 a = From_Spherical_Deg(1, longitude1, latitude1);
  const Vector3 b = From_Spherical_Deg(1, longitude2, latitude2);
  double radius;
  To_Spherical_Deg(Cross(a, b), pole_longitude, pole_latitude, radius);
}
