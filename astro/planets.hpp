#pragma once
// Heliocentric places of the Earth and the eight other major planets from
// the low-precision series of Van Flandern and Pulkkinen (1979), geocentric
// places from them, and visual magnitudes.
//
// Julian Dates are Terrestrial Time. Places refer to the mean ecliptic and
// equinox of date; no light time and no aberration are applied. The series
// hold about one arcminute over 1800-2100 for Mercury to Neptune; Pluto's
// drifts to some 25 arcminutes by 2100.
#include <span>
#include <string_view>

#include "astro/planet_tables.hpp"

// Planet numbers.
enum Planet_Number {
  Planet_Mercury = 1, Planet_Venus, Planet_Earth, Planet_Mars, Planet_Jupiter,
  Planet_Saturn, Planet_Uranus, Planet_Neptune, Planet_Pluto
};
inline constexpr int Planet_Count = 9;

// Magnitude table rows besides the planet numbers.
inline constexpr int Magnitude_Row_Minor = 0;
inline constexpr int Magnitude_Row_Sun = 10;

// The mean arguments of one JD. Mean longitudes are in arcseconds reduced
// into [0, 1296000), all others in radians unreduced; radians[] holds every
// argument in radians for the series terms. The shared arguments serve
// every series of that JD; each series adds its own to a copy.
struct Fundamental_Arguments {
  double jd = 0;
  double t = 0;      // days from JD 2451545.0
  double big_t = 0;  // Julian centuries from 1900.0: t / 36525 + 1
  double value[Arg_Count] = {};
  double radians[Arg_Count] = {};
};

// The shared arguments of jd. They are kept in one module-wide record and
// computed afresh only when jd differs from the last call's.
const Fundamental_Arguments& Compute_Fundamental_Arguments(double jd);

// Sets argument k of a (value and radians) from its row of Argument_Table
// at a.t.
void Set_Argument(Fundamental_Arguments& a, Series_Argument k);

// Sum of a series with the arguments a (all the arguments the terms name
// must be set): arcseconds for longitudes and latitudes, units of Radius_Unit
// for radius vectors.
double Series_Sum(std::span<const Series_Term> terms, const Fundamental_Arguments& a);

struct Planet_Place {
  std::string_view name;  // seven characters padded with blanks: "Venus  "
  double longitude = 0;   // heliocentric ecliptic longitude, degrees in [0, 360)
  double latitude = 0;    // degrees
  double radius = 0;      // AU
};

// The planet's place at jd. False (place unchanged) for a planet number
// outside 1 to 9.
bool Planet_Position(int planet, double jd, Planet_Place& place);

// The planet's seven-character name ("Mercury" ... "Pluto  "); empty for a
// number outside 1 to 9.
std::string_view Planet_Name(int planet);

struct Geocentric_Place {
  double longitude = 0;  // geocentric ecliptic longitude, degrees in [0, 360)
  double latitude = 0;   // degrees
  double distance = 0;   // AU
};

// Geocentric place of a body at heliocentric longitude and latitude
// (degrees) and radius vector r (AU) at jd. The Earth itself (distance 0)
// gets longitude 90 and latitude 90.
Geocentric_Place Geocentric_Of(double longitude, double latitude, double radius, double jd);

// Visual magnitude for magnitude table row (0 minor bodies, 1 to 9 the
// planets, 10 the Sun) at phase angle i (degrees), radius vector r and
// distance delta (AU): c0 + c1 i + c2 i^2 + c3 i^3 + c4 i^4 + 5 log10(r delta);
// the Sun's -26.8 + 5 log10(delta). r delta must be positive. A row
// outside 0 to 10 gives NaN.
double Planet_Magnitude(int row, double phase, double r, double delta);
