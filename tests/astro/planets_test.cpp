#include "astro/planets.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/angles.hpp"

namespace {

constexpr double J2000 = 2451545.0;
constexpr double Arcsec = 1.0 / 3600;

// Signed difference a - b of two longitudes in degrees, in (-180, 180].
double Longitude_Difference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

Planet_Place Place_Of(int planet, double jd) {
  Planet_Place place;
  EXPECT_TRUE(Planet_Position(planet, jd, place));
  return place;
}

TEST(PlanetPosition, EarthAtJ2000) {
  // The Sun's geocentric longitude plus 180 degrees, and the Sun's distance
  // in early January.
  const Planet_Place earth = Place_Of(Planet_Earth, J2000);
  EXPECT_EQ(earth.name, "Earth  ");
  EXPECT_NEAR(earth.longitude, 100.38, 0.005);
  EXPECT_EQ(earth.latitude, 0.0);
  EXPECT_NEAR(earth.radius, 0.98327, 0.000005);
}

// Values of the published series evaluated by an independent reader of the
// published tables (listed with the tables); the series should reproduce
// them to about 1e-6 degree.
TEST(PlanetPosition, ReproducesTheTablesValues) {
  struct Case {
    int planet;
    double jd, longitude, latitude, radius;
  } cases[] = {
      {1, 2451545.0, 253.781246, -3.021425, 0.466438}, {2, 2451545.0, 182.605166, 3.263432, 0.720208},
      {3, 2451545.0, 100.377408, 0.000000, 0.983266},  {4, 2451545.0, 359.449455, -1.422288, 1.391252},
      {5, 2451545.0, 36.297920, -1.173483, 4.966318},  {6, 2451545.0, 45.718317, -2.303441, 9.180917},
      {7, 2451545.0, 316.417428, -0.684399, 19.922700}, {8, 2451545.0, 303.944967, 0.242331, 30.118836},
      {9, 2451545.0, 250.460757, 11.251703, 30.277381}, {1, 2415020.0, 199.682318, 3.242679, 0.418303},
      {2, 2415020.0, 342.342713, -3.387061, 0.727503}, {3, 2415020.0, 99.643550, 0.000000, 0.983256},
      {4, 2415020.0, 286.148216, -1.561163, 1.421719}, {5, 2415020.0, 234.500185, 0.924143, 5.384697},
      {6, 2415020.0, 266.497541, 1.104580, 10.067190}, {7, 2415020.0, 248.650063, 0.066820, 18.990929},
      {8, 2415020.0, 85.693798, -1.258046, 29.875285}, {9, 2415020.0, 75.774432, -9.579424, 47.007653},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("planet " + std::to_string(c.planet) + " at JD " + std::to_string(c.jd));
    const Planet_Place p = Place_Of(c.planet, c.jd);
    EXPECT_NEAR(p.longitude, c.longitude, 2e-6);
    EXPECT_NEAR(p.latitude, c.latitude, 2e-6);
    EXPECT_NEAR(p.radius, c.radius, 1e-6);
  }
}

TEST(PlanetPosition, NamesAndNumbers) {
  const char* names[] = {"Mercury", "Venus  ", "Earth  ", "Mars   ", "Jupiter",
                         "Saturn ", "Uranus ", "Neptune", "Pluto  "};
  for (int planet = 1; planet <= 9; ++planet) {
    EXPECT_EQ(Place_Of(planet, J2000).name, names[planet - 1]);
    EXPECT_EQ(Planet_Name(planet), names[planet - 1]);
  }
  Planet_Place untouched;
  untouched.longitude = 12.5;
  for (int bad : {0, 10, -1, 1000000}) {
    EXPECT_FALSE(Planet_Position(bad, J2000, untouched)) << bad;
    EXPECT_EQ(Planet_Name(bad), "");
  }
  EXPECT_EQ(untouched.longitude, 12.5);
}

TEST(PlanetPosition, LongitudesInRangeAndPlutosLatitudeReachesSeventeen) {
  double pluto_min = 0, pluto_max = 0;
  for (double jd = 2378496.5; jd <= 2488069.5; jd += 97.3) {
    for (int planet = 1; planet <= 9; ++planet) {
      const Planet_Place p = Place_Of(planet, jd);
      ASSERT_GE(p.longitude, 0.0) << planet << " " << jd;
      ASSERT_LT(p.longitude, 360.0) << planet << " " << jd;
      if (planet == Planet_Pluto) {
        pluto_min = std::min(pluto_min, p.latitude);
        pluto_max = std::max(pluto_max, p.latitude);
      }
    }
  }
  EXPECT_NEAR(pluto_max, 17.0, 0.5);
  EXPECT_NEAR(pluto_min, -17.0, 0.5);
}

TEST(FundamentalArguments, ComputedOncePerJd) {
  const Fundamental_Arguments& a = Compute_Fundamental_Arguments(J2000);
  EXPECT_EQ(&a, &Compute_Fundamental_Arguments(J2000 + 1));
  EXPECT_EQ(a.jd, J2000 + 1);
  EXPECT_DOUBLE_EQ(a.t, 1.0);
  EXPECT_DOUBLE_EQ(a.big_t, 1.0 + 1.0 / 36525);
  // Mean longitudes in arcseconds reduced into one turn: the Sun's is
  // 280.46592 + 0.9856473516 degrees; anomalies in radians unreduced.
  EXPECT_NEAR(a.value[Arg_Ls], (280.46592 + 0.9856473516) * 3600, 1e-6);
  EXPECT_NEAR(a.value[Arg_Ms], 2 * Pi * (0.993126 + 0.0027377785), 1e-12);
  const Fundamental_Arguments& later = Compute_Fundamental_Arguments(J2000 + 36525);
  EXPECT_GE(later.value[Arg_Lm], 0.0);
  EXPECT_LT(later.value[Arg_Lm], 1296000.0);
  EXPECT_GT(later.value[Arg_M2], 2 * Pi * 100);  // not reduced
  // Planet-own arguments are not part of the shared set.
  EXPECT_EQ(later.value[Arg_L1], 0.0);
}

TEST(GeocentricOf, EarthItselfFollowsTheDirectionRules) {
  const Planet_Place earth = Place_Of(Planet_Earth, J2000);
  const Geocentric_Place g = Geocentric_Of(earth.longitude, earth.latitude, earth.radius, J2000);
  EXPECT_EQ(g.distance, 0.0);
  EXPECT_EQ(g.longitude, 90.0);
  EXPECT_EQ(g.latitude, 90.0);
}

TEST(GeocentricOf, TheSunIsOppositeTheEarth) {
  const Planet_Place earth = Place_Of(Planet_Earth, J2000);
  const Geocentric_Place sun = Geocentric_Of(0, 0, 0, J2000);
  EXPECT_NEAR(Longitude_Difference(sun.longitude, earth.longitude + 180), 0, 1e-9);
  EXPECT_NEAR(sun.latitude, 0, 1e-12);
  EXPECT_NEAR(sun.distance, earth.radius, 1e-12);
}

TEST(GeocentricOf, LongitudeStaysInRangeStraightDownMinusY) {
  // A body straight "below" the Earth along -y: To_Spherical's own rule
  // gives -90; the caller is promised [0, 360).
  const Planet_Place earth = Place_Of(Planet_Earth, J2000);
  const double ex = earth.radius * std::cos(Deg_To_Rad(earth.longitude));
  const double ey = earth.radius * std::sin(Deg_To_Rad(earth.longitude));
  // Heliocentric place (ex, ey - 1, 0).
  const double r = std::hypot(ex, ey - 1);
  const double lon = Rad_To_Deg(std::atan2(ey - 1, ex));
  const Geocentric_Place g = Geocentric_Of(lon < 0 ? lon + 360 : lon, 0, r, J2000);
  EXPECT_GE(g.longitude, 0.0);
  EXPECT_LT(g.longitude, 360.0);
  EXPECT_NEAR(g.longitude, 270.0, 1e-9);
  EXPECT_NEAR(g.distance, 1.0, 1e-12);
}

// The reference table written by tools/planet_reference from
// astronomy-engine (VSOP87 for Mercury to Neptune, a numerical integration
// for Pluto): geometric places, mean ecliptic and equinox of date.
struct Reference_Row {
  double jd;
  int planet;
  double helio_lon, helio_lat, helio_r, geo_lon, geo_lat, geo_dist;
};

std::vector<Reference_Row> Read_Reference() {
  std::vector<Reference_Row> rows;
  std::ifstream in(std::string(SKY_SOURCE_DIR) + "/tests/astro/data/planet_reference.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Reference_Row r;
    if (s >> r.jd >> r.planet >> r.helio_lon >> r.helio_lat >> r.helio_r >> r.geo_lon >> r.geo_lat >> r.geo_dist)
      rows.push_back(r);
  }
  return rows;
}

// What the series hold against this ephemeris over 1800-2100: the largest
// heliocentric differences (longitude and latitude in arcseconds, radius
// vector in AU) that the published tables' own comparison found every 5
// days, rounded up. Mercury to Neptune stay within some 1.5 arcminutes;
// Pluto's series drifts away from its 1979 epoch to 24 arcminutes.
struct Accuracy {
  double angle;   // arcseconds
  double radius;  // AU
} const Series_Accuracy[10] = {
    {0, 0},       {40, 1e-4},    {25, 1.2e-4}, {17, 1.6e-4}, {30, 5e-4},
    {30, 1e-3},   {40, 3e-3},    {50, 3.6e-3}, {95, 9e-3},   {1420, 9e-2},
};

TEST(PlanetPosition, AgreesWithModernEphemeris) {
  const auto rows = Read_Reference();
  ASSERT_GE(rows.size(), 12u * 9) << "reference table missing or short";
  struct Largest {
    double helio_lon = 0, helio_lat = 0, helio_r = 0, geo_lon = 0, geo_lat = 0, geo_dist = 0;
  } largest[10];
  for (const Reference_Row& ref : rows) {
    SCOPED_TRACE("planet " + std::to_string(ref.planet) + " at JD " + std::to_string(ref.jd));
    const Planet_Place p = Place_Of(ref.planet, ref.jd);
    const Accuracy& tol = Series_Accuracy[ref.planet];
    Largest& big = largest[ref.planet];

    const double dlon = Longitude_Difference(p.longitude, ref.helio_lon) / Arcsec;
    const double dlat = (p.latitude - ref.helio_lat) / Arcsec;
    const double dr = p.radius - ref.helio_r;
    EXPECT_LE(std::abs(dlon), tol.angle);
    EXPECT_LE(std::abs(dlat), tol.angle);
    EXPECT_LE(std::abs(dr), tol.radius);
    big.helio_lon = std::max(big.helio_lon, std::abs(dlon));
    big.helio_lat = std::max(big.helio_lat, std::abs(dlat));
    big.helio_r = std::max(big.helio_r, std::abs(dr));

    // Geocentric: for the Earth the reference row holds the Sun.
    Geocentric_Place g;
    if (ref.planet == Planet_Earth) {
      g = Geocentric_Of(0, 0, 0, ref.jd);
    } else {
      g = Geocentric_Of(p.longitude, p.latitude, p.radius, ref.jd);
    }
    // The position errors of the planet and of the Earth (in AU: the
    // angular ones times the radius, and the radial ones) seen from the
    // planet's distance: near the Earth they grow.
    const Accuracy& earth_tol = Series_Accuracy[Planet_Earth];
    const double arcsec_per_au = 206264.8 / ref.geo_dist;
    const double planet_error =
        ref.planet == Planet_Earth ? 0 : tol.angle / 206264.8 * ref.helio_r + tol.radius;
    const double earth_error = earth_tol.angle / 206264.8 + earth_tol.radius;
    const double geo_tol = std::max(tol.angle, (planet_error + earth_error) * arcsec_per_au);
    const double glon = Longitude_Difference(g.longitude, ref.geo_lon) / Arcsec * std::cos(Deg_To_Rad(ref.geo_lat));
    const double glat = (g.latitude - ref.geo_lat) / Arcsec;
    const double gdist = g.distance - ref.geo_dist;
    EXPECT_LE(std::abs(glon), geo_tol);
    EXPECT_LE(std::abs(glat), geo_tol);
    EXPECT_LE(std::abs(gdist), tol.radius + Series_Accuracy[Planet_Earth].radius);
    big.geo_lon = std::max(big.geo_lon, std::abs(glon));
    big.geo_lat = std::max(big.geo_lat, std::abs(glat));
    big.geo_dist = std::max(big.geo_dist, std::abs(gdist));
  }
  std::printf("largest differences from astronomy-engine, %zu dates 1800-2100:\n", rows.size() / 9);
  std::printf("planet   helio dlon\" dlat\"   dr AU    geo dlon\" dlat\"  ddist AU\n");
  for (int planet = 1; planet <= 9; ++planet) {
    const Largest& b = largest[planet];
    std::printf("%s %8.1f %6.1f %9.2e %9.1f %6.1f %9.2e\n", std::string(Planet_Name(planet)).c_str(),
                b.helio_lon, b.helio_lat, b.helio_r, b.geo_lon, b.geo_lat, b.geo_dist);
  }
}

// Phase angle (degrees) at the planet between the Sun and the Earth.
double Phase_Angle(double r, double delta, double earth_r) {
  return Rad_To_Deg(std::acos((r * r + delta * delta - earth_r * earth_r) / (2 * r * delta)));
}

TEST(PlanetMagnitude, SunAtOneAu) {
  EXPECT_DOUBLE_EQ(Planet_Magnitude(Magnitude_Row_Sun, 0, 0, 1.0), -26.8);
  EXPECT_DOUBLE_EQ(Planet_Magnitude(Magnitude_Row_Sun, 123, 5, 1.0), -26.8);
  EXPECT_NEAR(Planet_Magnitude(Magnitude_Row_Sun, 0, 0, 10.0), -21.8, 1e-12);
}

TEST(PlanetMagnitude, PolynomialAndDistanceTerms) {
  // V(1,0) at unit distances and zero phase; then each coefficient shows.
  EXPECT_NEAR(Planet_Magnitude(Planet_Jupiter, 0, 1, 1), -9.40, 1e-12);
  EXPECT_NEAR(Planet_Magnitude(Planet_Jupiter, 0, 10, 10), -9.40 + 10, 1e-12);
  EXPECT_NEAR(Planet_Magnitude(Planet_Mars, 10, 1, 1), -1.52 + 0.1486, 1e-12);
  EXPECT_NEAR(Planet_Magnitude(Planet_Venus, 100, 1, 1), -4.40 + 0.09 + 2.39 - 0.65, 1e-12);
  EXPECT_NEAR(Planet_Magnitude(Magnitude_Row_Minor, 10, 1, 1), 0.38 - 0.0273 + 0.002, 1e-12);
  EXPECT_TRUE(std::isnan(Planet_Magnitude(11, 0, 1, 1)));
  EXPECT_TRUE(std::isnan(Planet_Magnitude(-1, 0, 1, 1)));
}

TEST(PlanetMagnitude, PublishedOppositionMagnitudes) {
  // Widely published magnitudes at oppositions: Mars at its close approach
  // of 2003 August 28 (-2.9), Jupiter on 2010 September 21 (-2.9).
  struct Case {
    int planet;
    double jd, published;
  } cases[] = {{Planet_Mars, 2452880.25, -2.9}, {Planet_Jupiter, 2455461.0, -2.9}};
  for (const Case& c : cases) {
    const Planet_Place p = Place_Of(c.planet, c.jd);
    const Planet_Place earth = Place_Of(Planet_Earth, c.jd);
    const Geocentric_Place g = Geocentric_Of(p.longitude, p.latitude, p.radius, c.jd);
    const double i = Phase_Angle(p.radius, g.distance, earth.radius);
    EXPECT_NEAR(Planet_Magnitude(c.planet, i, p.radius, g.distance), c.published, 0.06) << p.name;
  }
}

}  // namespace
