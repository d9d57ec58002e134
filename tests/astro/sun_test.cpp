#include "astro/sun.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"

namespace {

TEST(SunLongitude, J2000) {
  EXPECT_NEAR(Sun_Longitude(2451545.0), 280.3817, 0.00005);
  // Meeus, ex. 25.a: 1992 October 13.0 TD, apparent longitude 199.90895
  // (the short series lacks nutation and aberration, about 0.006 degree).
  EXPECT_NEAR(Sun_Longitude(2448908.5), 199.909, 0.02);
}

TEST(SunEquatorial, Cardinal) {
  Obliquity(J2000);
  const double eps = Ecliptic_Obliquity.degrees;
  struct Case {
    double lambda, alpha, delta;
  } cases[] = {{90, 90, eps}, {270, 270, -eps}, {0, 0, 0}, {180, 180, 0}};
  for (const Case& c : cases) {
    double a, d;
    Sun_Equatorial(c.lambda, a, d);
    EXPECT_NEAR(a, c.alpha, 1e-9) << c.lambda;
    EXPECT_NEAR(d, c.delta, 1e-9) << c.lambda;
  }
  double a, d;
  Sun_Equatorial(359, a, d);
  EXPECT_LT(a, 360);
  EXPECT_GT(a, 359);
  EXPECT_LT(d, 0);
}

TEST(EclipticToEquatorial, AgreesWithTheSunForm) {
  double a1, d1, a2, d2;
  Sun_Equatorial(123.4, a1, d1);
  Ecliptic_To_Equatorial(123.4, 0, a2, d2);
  EXPECT_NEAR(a1, a2, 1e-9);
  EXPECT_NEAR(d1, d2, 1e-9);
  Ecliptic_To_Equatorial(0, 90, a2, d2);  // ecliptic north pole
  EXPECT_NEAR(a2, 270, 1e-9);
  EXPECT_NEAR(d2, 90 - Ecliptic_Obliquity.degrees, 1e-9);
}

TEST(SemiArc, RefusalsAndLimits) {
  struct Case {
    double latitude, h0, delta;
    const char* refusal;
  } cases[] = {
      {49.2, -18, 23.4, "always higher"},  // lower culmination at -17.4
      {49.2, -17, 23.4, ""},
      {70, 0, -23.4, "always lower"},
      {-33, 0, -80, "always higher"},  // southern sign of the test
      {-33, 0, 80, "always lower"},
      {60, -18, 23.4, "always higher"},
  };
  for (const Case& c : cases) {
    double t = -1, a = -1;
    std::string refusal = "x";
    const bool ok = Semi_Arc_At(Deg_To_Rad(c.latitude), c.h0, c.delta, t, a, refusal);
    EXPECT_EQ(ok, *c.refusal == 0) << c.latitude << " " << c.h0 << " " << c.delta;
    EXPECT_EQ(refusal, c.refusal);
  }
}

TEST(SemiArc, EquatorialBodyOnTheHorizon) {
  for (double latitude : {30.0, -45.0, 0.0}) {
    double t, a;
    std::string refusal;
    ASSERT_TRUE(Semi_Arc_At(Deg_To_Rad(latitude), 0, 0, t, a, refusal));
    EXPECT_NEAR(t, 6, 1e-12) << latitude;
    EXPECT_NEAR(a, 90, 1e-9) << latitude;  // on the equator x is 0: due west
  }
}

TEST(SemiArc, AgreesWithTheCosineRule) {
  const double phi = 49.2, delta = 15.0, h0 = -6;
  double t, a;
  std::string refusal;
  ASSERT_TRUE(Semi_Arc_At(Deg_To_Rad(phi), h0, delta, t, a, refusal));
  const double cos_t = (std::sin(Deg_To_Rad(h0)) -
                        std::sin(Deg_To_Rad(phi)) * std::sin(Deg_To_Rad(delta))) /
                       (std::cos(Deg_To_Rad(phi)) * std::cos(Deg_To_Rad(delta)));
  EXPECT_NEAR(t, Rad_To_Deg(std::acos(cos_t)) / 15, 1e-12);
  // The azimuth at +t agrees with Horizontal_Of.
  double ha = Deg_To_Rad(t * 15), d = Deg_To_Rad(delta);
  Horizontal_Of(Deg_To_Rad(90 - phi), ha, d);
  EXPECT_NEAR(Rad_To_Deg(d), h0, 1e-9);
  EXPECT_NEAR(a, Rad_To_Deg(ha), 1e-9);
  EXPECT_GT(a, 90);  // sets north of west in summer
}

TEST(SemiArc, LinearFormNearRightAngle) {
  // |cos t| < 0.01 uses t = (1 - cos t 2/pi) 90: within 1e-6 degree there.
  double t, a;
  std::string refusal;
  ASSERT_TRUE(Semi_Arc_At(Deg_To_Rad(49.2), -0.3, 0, t, a, refusal));
  const double cos_t = std::sin(Deg_To_Rad(-0.3)) / std::cos(Deg_To_Rad(49.2));
  EXPECT_NEAR(t * 15, Rad_To_Deg(std::acos(cos_t)), 1e-5);
}

TEST(SunCrossing, EveningAndMorningOfTheDate) {
  // Velmora, 21 June 2000: sunset near 19:10 UT... keep to the structure:
  const double lon = Deg_To_Rad(16.6), lat = Deg_To_Rad(49.2);
  const double day = Julian_Date(2000, 6, 21) - Mjd_Offset;
  double evening = day + 0.3, morning = day + 0.9;
  ASSERT_TRUE(Sun_Crossing_At(lon, lat, 'E', -0.833, evening));
  ASSERT_TRUE(Sun_Crossing_At(lon, lat, 'M', -0.833, morning));
  EXPECT_GT(evening, day + 0.5);
  EXPECT_LT(evening, day + 1);
  EXPECT_GT(morning, day);
  EXPECT_LT(morning, day + 0.5);
  // Day length about 16 h at 49.2 N at midsummer.
  EXPECT_NEAR((evening - morning) * 24, 16.1, 0.2);
  double never = day;
  EXPECT_FALSE(Sun_Crossing_At(lon, lat, 'E', -18, never));
  EXPECT_EQ(never, day);
}

TEST(SunCrossing, NegativeModifiedJulianDates) {
  // MJD -10.3 lies on the civil date that starts at MJD -11.
  const double lon = 0, lat = Deg_To_Rad(45);
  double m = -10.3;
  ASSERT_TRUE(Sun_Crossing_At(lon, lat, 'M', -6, m));
  EXPECT_GT(m, -11);
  EXPECT_LT(m, -10.5);
}

}  // namespace
