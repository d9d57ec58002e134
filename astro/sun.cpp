#include "astro/sun.hpp"

#include <algorithm>
#include <cmath>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "common/observing.hpp"

double Sun_Longitude(double jd) {
  const double n = jd - J2000;
  const double t = n / 36525;
  const double g = Deg_To_Rad(357.528 + 0.9856003 * n);
  const double mean_longitude = 280.466 + 0.985647352 * n;
  const double lambda =
      mean_longitude + (1.915 - 0.0047 * t) * std::sin(g) + 0.02 * std::sin(2 * g);
  return Bas_Int(lambda, 360);
}

void Sun_Equatorial(double lambda, double& alpha, double& delta) {
  const double c = std::cos(Deg_To_Rad(lambda)), s = std::sin(Deg_To_Rad(lambda));
  if (c != 0)
    alpha = Rad_To_Deg(std::atan(Ecliptic_Obliquity.cosine * s / c));
  else
    alpha = s > 0 ? 90 : 270;
  if (c < 0) alpha += 180;
  if (s < 0 && c > 0) alpha += 360;
  const double sin_delta = s * Ecliptic_Obliquity.sine;
  delta = Rad_To_Deg(std::atan(sin_delta / std::sqrt(1 - sin_delta * sin_delta)));
}

void Ecliptic_To_Equatorial(double longitude, double latitude, double& alpha, double& delta) {
  double lon = Deg_To_Rad(longitude), lat = Deg_To_Rad(latitude);
  Turn_About_X(-Ecliptic_Obliquity.radians, lon, lat);
  alpha = Rad_To_Deg(lon);
  delta = Rad_To_Deg(lat);
}

bool Semi_Arc_At(double latitude, double h0, double delta, double& t_hours, double& azimuth,
                 std::string& refusal) {
  const double phi = latitude;
  const double h = Deg_To_Rad(h0), d = Deg_To_Rad(delta);
  const double sigma = phi > 0 ? 1 : -1;
  if (h < (std::fabs(phi) - Half_Pi) + sigma * d) {
    refusal = "always higher";
    return false;
  }
  if (h > (Half_Pi - std::fabs(phi)) + sigma * d) {
    refusal = "always lower";
    return false;
  }
  refusal.clear();
  const double sin_phi = std::sin(phi), cos_phi = std::cos(phi);
  // At the very limits rounding can carry the cosine a hair past 1.
  const double cos_t = std::clamp(
      (std::sin(h) - sin_phi * std::sin(d)) / (cos_phi * std::cos(d)), -1.0, 1.0);
  const double sin_t = std::sqrt(1 - cos_t * cos_t);
  double t;
  if (std::fabs(cos_t) < 0.01) {
    t = (1 - cos_t * 2 / Pi) * 90;  // the linear form near 90 degrees
  } else {
    t = Rad_To_Deg(std::atan(sin_t / cos_t));
    if (t < 0) t += 180;
  }
  t_hours = t / 15;
  const double x = (sin_phi * std::cos(d) * cos_t - cos_phi * std::sin(d)) / std::cos(h);
  const double y = std::cos(d) * sin_t / std::cos(h);
  if (x == 0) {
    azimuth = 90;  // due west
  } else {
    azimuth = Rad_To_Deg(std::atan(y / x));
    if (x < 0)
      azimuth += 180;
    else if (y < 0)
      azimuth += 360;
  }
  return true;
}

bool Semi_Arc(double h0, double delta, double& t_hours, double& azimuth, std::string& refusal) {
  return Semi_Arc_At(Observing_Setup.Latitude, h0, delta, t_hours, azimuth, refusal);
}

bool Sun_Crossing_At(double longitude, double latitude, char kind, double h0, double& mjd) {
  double m = mjd;
  if (m < 0) m -= 1;
  double j = std::trunc(m);
  // 6 h local mean time of that date, or 18 h for the evening.
  j += 0.25 - longitude / Two_Pi;
  if (kind == 'E') j += 0.5;
  double alpha, delta;
  Sun_Equatorial(Sun_Longitude(j + Mjd_Offset), alpha, delta);
  double t, azimuth;
  std::string refusal;
  if (!Semi_Arc_At(latitude, h0, delta, t, azimuth, refusal)) return false;
  const double hour_angle = Bas_Int(Sidereal_Time_Jd(j + Mjd_Offset, longitude) - alpha / 15, 24);
  const double target = kind == 'E' ? t : 24 - t;
  mjd = j + (target - hour_angle) / 24;
  return true;
}

bool Sun_Crossing(char kind, double h0, double& mjd) {
  return Sun_Crossing_At(Observing_Setup.Longitude, Observing_Setup.Latitude, kind, h0, mjd);
}
