#include "astro/moon.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/planets.hpp"

namespace {

constexpr double J2000 = 2451545.0;
constexpr double Arcsec = 1.0 / 3600;
constexpr double Synodic_Month = 29.53059;

// Signed difference a - b of two longitudes in degrees, in (-180, 180].
double Longitude_Difference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Values of the published series evaluated by an independent reader of the
// published tables (listed with the tables); the series should reproduce
// them to about 1e-6 degree.
TEST(MoonPosition, ReproducesTheTablesValues) {
  struct Case {
    double jd, longitude, latitude, distance;
  } cases[] = {{2451545.0, 223.316216, 5.171013, 63.092369}, {2415020.0, 265.294504, 0.461749, 58.089510}};
  for (const Case& c : cases) {
    SCOPED_TRACE("JD " + std::to_string(c.jd));
    const Moon_Place m = Moon_Position(c.jd);
    EXPECT_NEAR(m.longitude, c.longitude, 2e-6);
    EXPECT_NEAR(m.latitude, c.latitude, 2e-6);
    EXPECT_NEAR(m.distance, c.distance, 2e-6);
  }
}

// What the series hold over 1800-2100 against a full lunar theory (the
// published tables' own comparison with ELP/MPP02 every 10 days found
// 45.9", 17.7" and 0.0081 Earth radii at most).
constexpr double Longitude_Accuracy = 46;  // arcseconds
constexpr double Latitude_Accuracy = 18;   // arcseconds
constexpr double Distance_Accuracy = 0.01; // Earth radii

TEST(MoonPosition, PublishedExample) {
  // Meeus, Astronomical Algorithms, example 47.a: 1992 April 12.0 TD,
  // geometric longitude 133.162655, latitude -3.229126 (mean equinox of
  // date), distance 368409.7 km.
  const Moon_Place m = Moon_Position(2448724.5);
  EXPECT_LE(std::abs(Longitude_Difference(m.longitude, 133.162655)) / Arcsec, Longitude_Accuracy);
  EXPECT_LE(std::abs(m.latitude + 3.229126) / Arcsec, Latitude_Accuracy);
  EXPECT_NEAR(m.distance, 368409.7 / 6378.14, Distance_Accuracy);
}

// tests/astro/data/moon_reference.txt, written by moon_reference.py beside
// this test: PyEphem (Moshier's lunar theory, within 0.5" of JPL DE404) and
// ERFA's moon98 (Meeus' ELP2000-82 truncation, a few arcseconds).
struct Reference_Row {
  double jd;
  double lon, lat, dist;                 // PyEphem
  double erfa_lon, erfa_lat, erfa_dist;  // ERFA moon98
};

std::vector<Reference_Row> Read_Reference() {
  std::vector<Reference_Row> rows;
  std::ifstream in(std::string(SKY_SOURCE_DIR) + "/tests/astro/data/moon_reference.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Reference_Row r;
    if (s >> r.jd >> r.lon >> r.lat >> r.dist >> r.erfa_lon >> r.erfa_lat >> r.erfa_dist) rows.push_back(r);
  }
  return rows;
}

TEST(MoonPosition, AgreesWithIndependentEphemerides) {
  const auto rows = Read_Reference();
  ASSERT_GE(rows.size(), 200u) << "reference table missing or short";
  double big_lon = 0, big_lat = 0, big_dist = 0, big_lon_jd = 0;
  for (const Reference_Row& ref : rows) {
    SCOPED_TRACE("JD " + std::to_string(ref.jd));
    // The two references agree with each other within moon98's accuracy,
    // which shows the table's time scale and frame are the series'.
    EXPECT_LE(std::abs(Longitude_Difference(ref.lon, ref.erfa_lon)) / Arcsec, 10);
    EXPECT_LE(std::abs(ref.lat - ref.erfa_lat) / Arcsec, 5);
    EXPECT_LE(std::abs(ref.dist - ref.erfa_dist), 0.002);

    const Moon_Place m = Moon_Position(ref.jd);
    const double dlon = Longitude_Difference(m.longitude, ref.lon) / Arcsec;
    const double dlat = (m.latitude - ref.lat) / Arcsec;
    const double ddist = m.distance - ref.dist;
    EXPECT_LE(std::abs(dlon), Longitude_Accuracy);
    EXPECT_LE(std::abs(dlat), Latitude_Accuracy);
    EXPECT_LE(std::abs(ddist), Distance_Accuracy);
    if (std::abs(dlon) > big_lon) big_lon = std::abs(dlon), big_lon_jd = ref.jd;
    big_lat = std::max(big_lat, std::abs(dlat));
    big_dist = std::max(big_dist, std::abs(ddist));
  }
  std::printf("largest differences from PyEphem, %zu dates 1800-2100: longitude %.1f\" (JD %.2f), "
              "latitude %.1f\", distance %.4f Earth radii\n",
              rows.size(), big_lon, big_lon_jd, big_lat, big_dist);
}

TEST(MoonPosition, RangesOverThreeCenturies) {
  // Longitude in [0, 360); latitude within the orbit's inclination of
  // about 5.3 degrees; distance between perigee and apogee, about 55.9 to
  // 63.8 Earth radii, both reached in the course of the months.
  double lat_min = 90, lat_max = -90, dist_min = 100, dist_max = 0;
  for (double jd = 2378496.5; jd <= 2488433.5; jd += 1.37) {
    const Moon_Place m = Moon_Position(jd);
    ASSERT_GE(m.longitude, 0.0) << jd;
    ASSERT_LT(m.longitude, 360.0) << jd;
    lat_min = std::min(lat_min, m.latitude);
    lat_max = std::max(lat_max, m.latitude);
    dist_min = std::min(dist_min, m.distance);
    dist_max = std::max(dist_max, m.distance);
  }
  std::printf("latitude %.4f to %.4f deg, distance %.4f to %.4f Earth radii\n", lat_min, lat_max, dist_min,
              dist_max);
  EXPECT_NEAR(lat_max, 5.3, 0.05);
  EXPECT_NEAR(lat_min, -5.3, 0.05);
  EXPECT_NEAR(dist_min, 55.9, 0.1);
  EXPECT_NEAR(dist_max, 63.8, 0.1);
}

TEST(MoonPosition, OneMonthSpansPerigeeToApogee) {
  // 2000 January: perigee on the 19th at 22.75h TT by PyEphem (56.34
  // Earth radii), apogee near the 4th.
  double dist_min = 100, dist_max = 0, jd_min = 0;
  for (double jd = 2451544.5; jd < 2451544.5 + 27.6; jd += 1.0 / 24) {
    const Moon_Place m = Moon_Position(jd);
    if (m.distance < dist_min) dist_min = m.distance, jd_min = jd;
    dist_max = std::max(dist_max, m.distance);
  }
  EXPECT_GT(dist_min, 55.9);
  EXPECT_LT(dist_min, 56.5);
  EXPECT_GT(dist_max, 63.3);
  EXPECT_LT(dist_max, 63.8);
  EXPECT_NEAR(jd_min, 2451563.448, 0.25);
}

TEST(MoonPosition, LunationFractionAdvancesAndWraps) {
  // frac(frac((JD - 1721088.5) / 29.53059) + 0.25)
  EXPECT_NEAR(Moon_Position(1721088.5).lunation, 0.25, 1e-12);
  const double wrapped = Moon_Position(1721088.5 + 0.75 * Synodic_Month).lunation;
  EXPECT_NEAR(std::min(wrapped, 1 - wrapped), 0.0, 1e-9);
  int wraps = 0;
  double previous = Moon_Position(J2000).lunation;
  for (int day = 1; day <= 120; ++day) {
    const double f = Moon_Position(J2000 + day).lunation;
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    double step = f - previous;
    if (step < 0) {
      // From just below 1 to just above 0.
      ++wraps;
      EXPECT_GT(previous, 1 - 1 / Synodic_Month);
      EXPECT_LT(f, 1 / Synodic_Month);
      step += 1;
    }
    EXPECT_NEAR(step, 1 / Synodic_Month, 1e-9) << day;
    previous = f;
  }
  EXPECT_EQ(wraps, 4);
}

TEST(MoonPosition, LunationFractionBeforeTheEpochStaysInRange) {
  // Dates before JD 1721088.5 make the quotient negative; a cut toward zero
  // would give negative fractions there.
  for (double jd : {1721088.0, 1700000.3, 1000000.7, 0.0, -500000.25}) {
    const double f = Moon_Position(jd).lunation;
    EXPECT_GE(f, 0.0) << jd;
    EXPECT_LT(f, 1.0) << jd;
    const double later = Moon_Position(jd + 1).lunation;
    EXPECT_NEAR(std::fmod(later - f + 1, 1.0), 1 / Synodic_Month, 1e-9) << jd;
  }
  // Half a day before the epoch: 0.25 less 0.5 / 29.53059.
  EXPECT_NEAR(Moon_Position(1721088.0).lunation, 0.25 - 0.5 / Synodic_Month, 1e-12);
}

TEST(MoonPosition, SharesTheArgumentsOfItsJd) {
  // The Moon takes the shared arguments of its JD (a planet series of the
  // same JD reuses them) and keeps its own ones out of the shared record.
  const Moon_Place m = Moon_Position(J2000 + 0.5);
  const Fundamental_Arguments& a = Compute_Fundamental_Arguments(J2000 + 0.5);
  EXPECT_EQ(a.jd, J2000 + 0.5);
  for (Series_Argument k : {Arg_Mm, Arg_Fm, Arg_D, Arg_Om}) EXPECT_EQ(a.value[k], 0.0) << Argument_Table[k].symbol;
  const Moon_Place again = Moon_Position(J2000 + 0.5);
  EXPECT_EQ(again.longitude, m.longitude);
  EXPECT_EQ(again.latitude, m.latitude);
  EXPECT_EQ(again.distance, m.distance);
}

}  // namespace
