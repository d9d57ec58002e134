#include "programs/horalis/dial_geometry.hpp"

#include <algorithm>
#include <cmath>

Dial_Frame_Record Dial_Frame;

namespace {

constexpr double Along_Plane = 0.0003;
constexpr double Far_Away = 2000000;

Vector3 Times(const Matrix3& m, Vector3 v) {
  Rotate(m, v);
  return v;
}

// Normal of azimuth a (radians from south through west) and height h.
double Along_Normal(double a, double h, const Vector3& sun) {
  return std::cos(h) * std::cos(a) * sun.x + std::cos(h) * std::sin(a) * sun.y + std::sin(h) * sun.z;
}

}  // namespace

void Set_Dial_Frames(double latitude, double azimuth_from_south, double height) {
  const double phi = Deg_To_Rad(latitude);
  Dial_Frame.Horizon_Matrix = Axis_Rotation(2, Half_Pi - phi);
  Matrix3 m = Dial_Frame.Horizon_Matrix;
  Compose(Axis_Rotation(3, -Deg_To_Rad(azimuth_from_south)), m);
  Compose(Axis_Rotation(2, Half_Pi - Deg_To_Rad(height)), m);
  Compose(Axis_Rotation(3, Half_Pi), m);
  Dial_Frame.Dial_Matrix = m;
}

Vector3 Sun_Direction(double hour_angle, double declination) {
  return Unit_Vector(-Deg_To_Rad(hour_angle), Deg_To_Rad(declination));
}

bool Project_Dial_Vector(const Vector3& p, double r, bool in_front, double& x, double& y) {
  if (std::fabs(p.z) < Along_Plane) return false;
  if (in_front && p.z <= 0) return false;
  const double px = r * p.x / p.z, py = r * p.y / p.z;
  if (!(std::fabs(px) < Far_Away && std::fabs(py) < Far_Away)) return false;
  x = px;
  y = py;
  return true;
}

double Horizon_Height(const Vector3& s) { return Times(Dial_Frame.Horizon_Matrix, s).z; }

bool Dial_Point(const Vector3& s, double r, double& x, double& y) {
  if (Horizon_Height(s) < 0) return false;
  return Project_Dial_Vector(Times(Dial_Frame.Dial_Matrix, s), r, true, x, y);
}

bool Pole_Point(int pole, double r, double& x, double& y) {
  const Vector3 s{0, 0, static_cast<double>(pole)};
  if (Horizon_Height(s) < 0) return false;
  return Project_Dial_Vector(Times(Dial_Frame.Dial_Matrix, s), r, false, x, y);
}

Dial_Style_Record Dial_Style() {
  const Vector3 axis = Times(Dial_Frame.Dial_Matrix, Vector3{0, 0, 1});
  Dial_Style_Record style;
  style.Height = Rad_To_Deg(std::asin(std::min(std::fabs(axis.z), 1.0)));
  const double across = std::hypot(axis.x, axis.y);
  style.Has_Substyle = across > 1e-9;
  if (!style.Has_Substyle) return style;
  // A line, not a ray: the direction is taken modulo 180 degrees.
  double angle = Rad_To_Deg(std::atan2(axis.x, axis.y));
  if (angle <= -90) angle += 180;
  if (angle > 90) angle -= 180;
  style.Substyle = angle;
  return style;
}

Azimuth_Result Find_Plane_Azimuth(double sun_azimuth, double sun_height, double plane_height,
                                  double c, bool sun_right, double& azimuth) {
  const Vector3 sun = From_Spherical(1, Deg_To_Rad(sun_azimuth), Deg_To_Rad(sun_height));
  const double h = Deg_To_Rad(plane_height);
  auto f = [&](double a_deg) { return Along_Normal(Deg_To_Rad(a_deg), h, sun) - c; };
  if (!std::isfinite(c)) return Azimuth_Result::Impossible;
  // No shadow is cast by a Sun below the horizon, whatever the plane.
  if (sun_height < 0) return Azimuth_Result::Impossible;
  if (std::fabs(f(sun_azimuth)) < 0.001) {
    azimuth = sun_azimuth;
    return Azimuth_Result::Along_Sun;
  }
  const double base = sun_right ? sun_azimuth : sun_azimuth - 180;
  if (!sun_right && std::fabs(f(base)) < 0.001) {
    azimuth = base;
    return Azimuth_Result::Opposite_Sun;
  }
  double low = base, f_low = f(base);
  for (int step = 1; step <= 180; ++step) {
    const double high = base + step, f_high = f(high);
    if ((f_low < 0) != (f_high < 0)) {
      double a = low, b = high, mid = (a + b) / 2;
      // Halving a degree 60 times reaches the resolution of the reals.
      for (int i = 0; i < 60; ++i) {
        mid = (a + b) / 2;
        const double f_mid = f(mid);
        if (std::fabs(f_mid) < 0.00001) break;
        if ((f_mid < 0) == (f_low < 0)) {
          a = mid;
          f_low = f_mid;
        } else {
          b = mid;
        }
      }
      azimuth = mid;
      return Azimuth_Result::Found;
    }
    low = high;
    f_low = f_high;
  }
  return Azimuth_Result::Impossible;
}
