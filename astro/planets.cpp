#include "astro/planets.hpp"

#include <cmath>
#include <limits>

#include "astro/angles.hpp"
#include "common/convert.hpp"

namespace {

constexpr double J2000 = 2451545.0;
constexpr double Days_Per_Century = 36525.0;
constexpr double Arcsec_Per_Degree = 3600.0;
constexpr double Arcsec_To_Rad = Pi / 648000.0;

constexpr std::string_view Planet_Names[Planet_Count + 1] = {
    "",        "Mercury", "Venus  ", "Earth  ", "Mars   ",
    "Jupiter", "Saturn ", "Uranus ", "Neptune", "Pluto  "};

// V(1,0) and the phase-angle polynomial (i in degrees), row by row: minor
// bodies, the nine planets, the Sun (whose row only c0 is used).
struct Magnitude_Row {
  double c[5];
};
constexpr Magnitude_Row Magnitude_Table[Magnitude_Row_Sun + 1] = {
    {{0, 0.038, -0.000273, 0.000002, 0}},          // minor bodies
    {{-0.42, 0.038, -0.000273, 0.000002, 0}},      // Mercury
    {{-4.40, 0.0009, 0.000239, -0.00000065, 0}},   // Venus
    {{-3.86, 0, 0, 0, 0}},                         // Earth
    {{-1.52, 0.01486, 0, 0, 0}},                   // Mars
    {{-9.40, 0, 0, 0, 0}},                         // Jupiter
    {{-8.88, 0.044, 0, 0, 0}},                     // Saturn
    {{-7.19, 0, 0, 0, 0}},                         // Uranus
    {{-6.87, 0, 0, 0, 0}},                         // Neptune
    {{-1.01, 0, 0, 0, 0}},                         // Pluto
    {{-26.8, 0, 0, 0, 0}},                         // Sun
};

// The shared arguments of the last JD asked for.
Fundamental_Arguments Shared;
bool Shared_Valid = false;

double Term_Angle(const Series_Term& term, const Fundamental_Arguments& a) {
  double angle = 0;
  for (int k = 0; k < term.factor_count; ++k)
    angle += term.factors[k].multiple * a.radians[term.factors[k].symbol];
  return angle;
}

double Log10(double x) { return std::log(x) / Ln_Ten; }

}  // namespace

void Set_Argument(Fundamental_Arguments& a, Series_Argument k) {
  const Argument_Row& row = Argument_Table[k];
  if (row.unit == Unit_Degrees) {
    // Tenths of a degree reduced modulo 3600, times 360: arcseconds.
    a.value[k] = 360.0 * Bas_Int(10.0 * (row.constant + row.rate * a.t), 3600);
    a.radians[k] = a.value[k] * Arcsec_To_Rad;
  } else {
    a.value[k] = Two_Pi * (row.constant + row.rate * a.t);
    a.radians[k] = a.value[k];
  }
}

const Fundamental_Arguments& Compute_Fundamental_Arguments(double jd) {
  if (Shared_Valid && jd == Shared.jd) return Shared;
  Shared_Valid = false;
  Shared.jd = jd;
  Shared.t = jd - J2000;
  Shared.big_t = Shared.t / Days_Per_Century + 1.0;
  for (int k = 0; k < Arg_Count; ++k) {
    if (Argument_Table[k].shared) {
      Set_Argument(Shared, static_cast<Series_Argument>(k));
    } else {
      Shared.value[k] = Shared.radians[k] = 0;
    }
  }
  Shared_Valid = true;
  return Shared;
}

double Series_Sum(std::span<const Series_Term> terms, const Fundamental_Arguments& a) {
  const double t_powers[3] = {1.0, a.big_t, a.big_t * a.big_t};
  double sum = 0;
  for (const Series_Term& term : terms) {
    const double size = term.coefficient * t_powers[term.t_power];
    switch (term.function) {
      case Term_Base: sum += term.coefficient * a.value[term.factors[0].symbol]; break;
      case Term_Const: sum += size; break;
      case Term_Sin: sum += size * std::sin(Term_Angle(term, a)); break;
      case Term_Cos: sum += size * std::cos(Term_Angle(term, a)); break;
    }
  }
  return sum;
}

std::string_view Planet_Name(int planet) {
  if (planet < 1 || planet > Planet_Count) return {};
  return Planet_Names[planet];
}

bool Planet_Position(int planet, double jd, Planet_Place& place) {
  if (planet < 1 || planet > Planet_Count) return false;
  const Planet_Series& series = Planet_Series_Table[planet];
  Fundamental_Arguments a = Compute_Fundamental_Arguments(jd);
  for (Series_Argument k : series.own_arguments) Set_Argument(a, k);

  place.name = Planet_Names[planet];
  place.longitude = Bas_Int(Series_Sum(series.longitude, a) / Arcsec_Per_Degree, 360);
  place.latitude = Series_Sum(series.latitude, a) / Arcsec_Per_Degree;
  place.radius = Series_Sum(series.radius, a) * Radius_Unit;
  return true;
}

Geocentric_Place Geocentric_Of(double longitude, double latitude, double radius, double jd) {
  Planet_Place earth;
  Planet_Position(Planet_Earth, jd, earth);
  Vector3 v = From_Spherical_Deg(radius, longitude, latitude);
  const double earth_longitude = Deg_To_Rad(earth.longitude);
  v.x -= earth.radius * std::cos(earth_longitude);
  v.y -= earth.radius * std::sin(earth_longitude);

  Geocentric_Place place;
  To_Spherical_Deg(v, place.longitude, place.latitude, place.distance);
  // To_Spherical gives -90 for a direction straight down the -y axis;
  // callers are promised [0, 360).
  place.longitude = Bas_Int(place.longitude, 360);
  return place;
}

double Planet_Magnitude(int row, double phase, double r, double delta) {
  if (row < 0 || row > Magnitude_Row_Sun) return std::numeric_limits<double>::quiet_NaN();
  const double* c = Magnitude_Table[row].c;
  if (row == Magnitude_Row_Sun) return c[0] + 5.0 * Log10(delta);
  const double i = phase;
  return c[0] + i * (c[1] + i * (c[2] + i * (c[3] + i * c[4]))) + 5.0 * Log10(r * delta);
}
