#include "astro/moon.hpp"

#include "astro/angles.hpp"
#include "astro/moon_tables.hpp"
#include "astro/planets.hpp"

namespace {

constexpr double Arcsec_Per_Degree = 3600.0;
constexpr double Lunation_Epoch = 1721088.5;  // JD
constexpr double Synodic_Month = 29.53059;    // days

}  // namespace

Moon_Place Moon_Position(double jd) {
  // The Moon's own arguments (mean anomaly, argument of latitude,
  // elongation, node) are added to a copy of the shared ones; the Venus
  // terms take 16 and 18 times the Sun's and Venus' mean longitudes from it.
  Fundamental_Arguments a = Compute_Fundamental_Arguments(jd);
  for (Series_Argument k : Moon_Series.own_arguments) Set_Argument(a, k);

  Moon_Place place;
  place.longitude = Bas_Int(Series_Sum(Moon_Series.longitude, a) / Arcsec_Per_Degree, 360);
  place.latitude = Series_Sum(Moon_Series.latitude, a) / Arcsec_Per_Degree;
  place.distance = Series_Sum(Moon_Series.radius, a) * Radius_Unit;
  // Bas_Int, not a cut toward zero, so that dates before the epoch also
  // give a fraction in [0, 1); the inner reduction may give 1 for a hair
  // below 0, which the outer one takes to 0.25 as it should.
  place.lunation = Bas_Int(Bas_Int((jd - Lunation_Epoch) / Synodic_Month, 1) + 0.25, 1);
  return place;
}
