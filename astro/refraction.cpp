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

// The rough air mass is given between these sines of the geometric height:
// above 7 degrees (the standard refraction's tangent formula holds from 6.5)
// and short of where Horizontal takes the place as the zenith.
constexpr double Rough_Lowest_Sine = 0.12187;  // sin 7 degrees
constexpr double Rough_Highest_Sine = 0.99999999;
// The rough air mass errs by less than 1e-8 (rough sines within 1e-11, an
// air mass below 9 there); an extinction this far from a rounding edge, in
// cmag per cmag of zenith extinction and a whole one, is rounded from it.
constexpr double Rough_Edge_Margin = 1e-7;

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

// The factor of the standard refraction, worked out anew while stale.
double Current_Atmosphere_Factor() {
  if (Refraction.Factor_Stale) {
    Refraction.Atmosphere_Factor =
        Atmosphere_Factor_Of(Observing_Setup.Pressure, Observing_Setup.Temperature, Observing_Setup.Humidity);
  }
  return Refraction.Atmosphere_Factor;
}

double Refract(double h) {
  const double factor = Current_Atmosphere_Factor();
  return h + Standard_Refraction(h) * factor;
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

namespace {

// Air_Mass_Of's air mass within 1e-8 between the rough sines' limits (false
// outside them, and for no number): the same formulas, with the cotangent
// of the height taken as its cosine over its sine, and the sine of the
// refracted height from that of the geometric one by short series of the
// refraction (below 0.003 radians there).
bool Rough_Air_Mass(double sidereal_time, double right_ascension, double declination, double& air_mass) {
  double sin_dec, cos_dec, sin_hour, cos_hour;
  Rough_Sin_Cos_Deg(declination, sin_dec, cos_dec);
  Rough_Sin_Cos_Deg((sidereal_time - right_ascension / 15.0) * 15.0, sin_hour, cos_hour);
  const double s = Observing_Setup.Sin_Latitude * sin_dec + Observing_Setup.Cos_Latitude * cos_dec * cos_hour;
  if (!(s > Rough_Lowest_Sine && s < Rough_Highest_Sine)) return false;
  const double c = std::sqrt(1.0 - s * s);
  const double cot = c / s;
  const double r = Deg_To_Rad((60.236 * cot - 0.07 * cot * cot * cot) / 3600.0 * Current_Atmosphere_Factor());
  const double r2 = r * r;
  const double refracted = s * (1 - r2 / 2 + r2 * r2 / 24) + c * r * (1 - r2 / 6);
  air_mass = 1.0 / (refracted + 0.025 * std::exp(-11.0 * refracted));
  return true;
}

}  // namespace

int Extinction_Cmag_At(double zenith_extinction, double sidereal_time, double right_ascension, double declination) {
  if (!Refraction.Refraction_On) return 0;
  double rough;
  if (std::fabs(zenith_extinction) < 1e6 && Rough_Air_Mass(sidereal_time, right_ascension, declination, rough)) {
    const double v = zenith_extinction * rough;
    const double edge = std::floor(v) + 0.5;
    if (std::fabs(v - edge) > Rough_Edge_Margin * (1 + std::fabs(zenith_extinction))) return Round_Nearest(v);
  }
  return Extinction_Cmag(zenith_extinction, Air_Mass_Of(sidereal_time, right_ascension, declination));
}

int Extinction_Cmag(double zenith_extinction, double air_mass) {
  if (!Refraction.Refraction_On) return 0;
  return Round_Nearest(zenith_extinction * air_mass);
}
