#pragma once
// Angle arithmetic and spherical geometry: degrees and radians, reduction of
// angles into a range, direction angles, spherical and rectangular
// coordinates, frame rotations, hour angle and declination to azimuth and
// height.
//
// Azimuths are astronomical: counted from the south point through west
// (west pi/2, north pi, east 3pi/2).

#include <cmath>

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double Half_Pi = Pi / 2;
inline constexpr double Two_Pi = 2 * Pi;

struct Vector3 {
  double x = 0, y = 0, z = 0;
};

// 3 x 3 reals, row by row. Rows and columns are numbered 1 to 3 through
// At(); the storage itself is zero-based.
struct Matrix3 {
  double m[3][3] = {};
  double& At(int row, int column) { return m[row - 1][column - 1]; }
  double At(int row, int column) const { return m[row - 1][column - 1]; }
};

double Deg_To_Rad(double degrees);
double Rad_To_Deg(double radians);

// x reduced into [0, n). An argument whose size reaches 2147483647 (or that
// is no number at all) marks a runaway computation: the program stops with
// a message naming this routine.
double Bas_Int(double x, int n);
// True when Bas_Int takes x without stopping: a caller that can refuse a
// value (an orbit whose mean anomaly runs away) tests it first.
bool Bas_Int_Takes(double x);

// Direction of (x, y) in [0, 2pi) radians; Angle_Of_Deg in [0, 360).
double Angle_Of(double x, double y);
double Angle_Of_Deg(double x, double y);

// Radius and direction (degrees) of (x, y).
void To_Polar(double x, double y, double& radius, double& angle_deg);
void From_Polar(double radius, double angle, double& x, double& y);
void From_Polar_Deg(double radius, double angle_deg, double& x, double& y);

// Longitude, latitude (radians or degrees) and radius of v. The longitude
// lies in [0, 2pi) except for x = 0, y < 0, which gives -pi/2.
void To_Spherical(const Vector3& v, double& longitude, double& latitude, double& radius);
void To_Spherical_Deg(const Vector3& v, double& longitude, double& latitude, double& radius);
Vector3 From_Spherical(double radius, double longitude, double latitude);
Vector3 From_Spherical_Deg(double radius, double longitude, double latitude);
Vector3 Unit_Vector(double longitude, double latitude);

Vector3 Cross(const Vector3& a, const Vector3& b);

// The frame rotation by theta about axis k (1, 2, 3): a position rotated by
// it has its coordinates in the frame turned by +theta about that axis.
Matrix3 Axis_Rotation(int k, double theta);
// v := M v
void Rotate(const Matrix3& m, Vector3& v);
// b := a b
void Compose(const Matrix3& a, Matrix3& b);

// The rotation that takes the pole direction p to +z and gives the
// reference direction q longitude 0; and its inverse.
Matrix3 Pole_Frame(const Vector3& p, const Vector3& q);
Matrix3 Inverse_Pole_Frame(const Vector3& p, const Vector3& q);

// Longitude and latitude (radians) in the frame turned by a about x. With
// the obliquity it turns equatorial into ecliptic places, with minus the
// obliquity back.
void Turn_About_X(double a, double& longitude, double& latitude);

// Colatitude c; hour angle and declination in, azimuth and height out, in
// their places (radians).
void Horizontal_Of(double colatitude, double& hour_angle_azimuth, double& declination_height);

// Sine and cosine of an angle in degrees by short series after reduction
// to within 45 degrees of a quarter turn: within 1e-11 of the true values
// for |degrees| < 1e9 (beyond it, or for no number, std::sin and std::cos
// of Deg_To_Rad (degrees) themselves), at a fraction of their cost. For
// sorting values far from a margin, never for a place drawn or printed.
inline void Rough_Sin_Cos_Deg(double degrees, double& sine, double& cosine) {
  if (!(std::fabs(degrees) < 1e9)) {
    sine = std::sin(Deg_To_Rad(degrees));
    cosine = std::cos(Deg_To_Rad(degrees));
    return;
  }
  const double quarters = degrees * (1.0 / 90);
  const long long q = static_cast<long long>(quarters >= 0 ? quarters + 0.5 : quarters - 0.5);
  const double x = (degrees - 90.0 * static_cast<double>(q)) * (Pi / 180);  // |x| <= pi/4
  const double x2 = x * x;
  // Taylor series to x^11 and x^12: the first term left out is below 1e-11.
  constexpr double S3 = -1.0 / 6, S5 = 1.0 / 120, S7 = -1.0 / 5040, S9 = 1.0 / 362880, S11 = -1.0 / 39916800;
  constexpr double C2 = -1.0 / 2, C4 = 1.0 / 24, C6 = -1.0 / 720, C8 = 1.0 / 40320, C10 = -1.0 / 3628800,
                   C12 = 1.0 / 479001600;
  const double s = x + x * x2 * (S3 + x2 * (S5 + x2 * (S7 + x2 * (S9 + x2 * S11))));
  const double c = 1 + x2 * (C2 + x2 * (C4 + x2 * (C6 + x2 * (C8 + x2 * (C10 + x2 * C12)))));
  switch (q & 3) {
    case 0: sine = s; cosine = c; break;
    case 1: sine = c; cosine = -s; break;
    case 2: sine = -s; cosine = -c; break;
    default: sine = -c; cosine = s; break;
  }
}

// Zenith distance (degrees) of right ascension alpha and declination delta
// at latitude phi and sidereal time theta (all degrees).
double Zenith_Distance_Of(double alpha, double phi, double theta, double delta);

// Zenith distance of point 1 and its azimuth minus that of point 2, in
// [0, 360); all degrees.
void Horizontal_Pair(double theta, double alpha1, double delta1, double phi, double alpha2,
                     double delta2, double& zenith_distance1, double& azimuth_difference);

// Pole of the great circle through two points (longitude, latitude,
// degrees in and out).
void Great_Circle_Pole(double longitude1, double latitude1, double longitude2, double latitude2,
                       double& pole_longitude, double& pole_latitude);
