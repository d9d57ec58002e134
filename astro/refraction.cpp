#include "astro/refraction.hpp"

#include <cmath>

#include "astro/angles.hpp"
#include "common/convert.hpp"
#include "common/observing.hpp"

Refraction_State Refraction;

namespace {

// Below this sine of the geometric height no air mass is given.
constexpr double Lowest_Air_Mass_Sine = -0.02;
// Beyond this sine the place is taken as the zenith or the nadir.
constexpr double Pole_Sine = 0.9999999999;

struct Horizontal_Result {
  double azimuth = 0.0;
  double height = 0.0;
  double parallactic = 0.0;
  double air_mass = 0.0;
};

Horizontal_Result Horizontal(double sidereal_time, double right_ascension, double declination,
                             bool want_parallactic, bool want_air_mass, bool want_azimuth = true) {
  Horizontal_Result r;
  const double hour_angle = Deg_To_Rad(Bas_Int(sidereal_time - right_ascension / 15.0, 24) * 15.0);
  const double sin_phi = Observing_Setup.Sin_Latitude;
  const double cos_phi = Observing_Setup.Cos_Latitude;
  const double sin_dec = std::sin(Deg_To_Rad(declination));
  const double cos_dec = std::cos(Deg_To_Rad(declination));
  const double cos_h = std::cos(hour_angle);
  const double sin_h = std::sin(hour_angle);

  const double sin_height = sin_phi * sin_dec + cos_phi * cos_dec * cos_h;
  if (std::fabs(sin_height) > Pole_Sine) {
    r.height = sin_height > 0 ? 90.0 : -90.0;
    r.air_mass = 1.0;
    return r;
  }
  const double geometric = Rad_To_Deg(std::atan(sin_height / std::sqrt(1.0 - sin_height * sin_height)));

  double with_air_mass = geometric;
  if (want_air_mass && sin_height >= Lowest_Air_Mass_Sine) {
    with_air_mass = Refract(geometric);
    const double s = std::sin(Deg_To_Rad(with_air_mass));
    r.air_mass = 1.0 / (s + 0.025 * std::exp(-11.0 * s));
  }
  r.height = geometric;
  if (Refraction.Refraction_On) r.height = want_air_mass ? with_air_mass : Refract(geometric);

  if (want_parallactic) {
    r.parallactic = Angle_Of_Deg(sin_phi * cos_dec - cos_phi * sin_dec * cos_h, cos_phi * sin_h);
  }
  if (want_azimuth) r.azimuth = Angle_Of_Deg(sin_phi * cos_dec * cos_h - cos_phi * sin_dec, cos_dec * sin_h);
  return r;
}

}  // namespace

double Standard_Refraction(double h) {
  if (h > 6.5) {
    const double c = 1.0 / std::tan(Deg_To_Rad(h));
    return (60.236 * c - 0.07 * c * c * c) / 3600.0;
  }
  if (h > -2.0) return ((((0.16082 * h - 3.3643) * h + 29.775) * h - 152.78) * h + 505.28) / 1000.0;
  return 0.0;
}

double Atmosphere_Factor_Of(double pressure, double temperature, double humidity) {
  const double t = temperature;
  const double vapour = humidity * 0.0001 * ((((0.00034 * t + 0.0279) * t + 1.0279) * t + 44.94) * t + 605.0);
  return pressure * (1.0 - 0.000152 * vapour - 0.0000055 * vapour * vapour) / (1.0 + 0.00368 * t);
}

double Refract(double h) {
  if (Refraction.Factor_Stale) {
    Refraction.Atmosphere_Factor =
        Atmosphere_Factor_Of(Observing_Setup.Pressure, Observing_Setup.Temperature, Observing_Setup.Humidity);
  }
  return h + Standard_Refraction(h) * Refraction.Atmosphere_Factor;
}

void Apparent_Horizontal(double sidereal_time, double right_ascension, double declination,
                         double& azimuth, double& height) {
  const Horizontal_Result r = Horizontal(sidereal_time, right_ascension, declination, false, false);
  azimuth = r.azimuth;
  height = r.height;
}

void Apparent_Horizontal(double sidereal_time, double right_ascension, double declination,
                         double& azimuth, double& height, double& air_mass) {
  const Horizontal_Result r = Horizontal(sidereal_time, right_ascension, declination, false, true);
  azimuth = r.azimuth;
  height = r.height;
  air_mass = r.air_mass;
}

void Apparent_Horizontal(double sidereal_time, double right_ascension, double declination,
                         double& azimuth, double& height, double& parallactic, double& air_mass) {
  const Horizontal_Result r = Horizontal(sidereal_time, right_ascension, declination, true, true);
  azimuth = r.azimuth;
  height = r.height;
  parallactic = r.parallactic;
  air_mass = r.air_mass;
}

double Air_Mass_Of(double sidereal_time, double right_ascension, double declination) {
  return Horizontal(sidereal_time, right_ascension, declination, false, true, false).air_mass;
}

int Extinction_Cmag(double zenith_extinction, double air_mass) {
  if (!Refraction.Refraction_On) return 0;
  return Round_Nearest(zenith_extinction * air_mass);
}
