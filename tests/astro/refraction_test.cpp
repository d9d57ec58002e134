#include "astro/refraction.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "astro/angles.hpp"
#include "common/observing.hpp"

namespace {

// The default air of the observing parameters: 0.97, 10 C, 70 %.
constexpr double Default_Factor = 0.9340;

class Refraction_Test : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = Observing_Setup;
    Refraction = Refraction_State{};
    Set_Latitude(50.0);
  }
  void TearDown() override {
    Observing_Setup = saved_;
    Refraction = Refraction_State{};
  }
  static void Set_Latitude(double degrees) {
    Observing_Setup.Latitude = Deg_To_Rad(degrees);
    Observing_Setup.Sin_Latitude = std::sin(Observing_Setup.Latitude);
    Observing_Setup.Cos_Latitude = std::cos(Observing_Setup.Latitude);
  }
  Observing_Record saved_;
};

TEST(Standard_Refraction, BranchesAndTheirLimits) {
  struct Case {
    double h, r;
  } cases[] = {
      {90.0, 0.0},
      {45.0, (60.236 - 0.07) / 3600.0},
      {6.5, 0.13336},        // polynomial side of the meeting point
      {6.5000001, 0.13371},  // cotangent side
      {0.0, 0.50528},
      {-1.0, 0.69136},
      {-1.5, 0.81361},
      {-1.9999999, 0.95943},
      {-2.0, 0.0},
      {-3.0, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(Standard_Refraction(c.h), c.r, 5e-6) << c.h;
}

TEST(Atmosphere_Factor, DefaultAirAndNoAir) {
  EXPECT_NEAR(Atmosphere_Factor_Of(0.97, 10.0, 70.0), Default_Factor, 5e-5);
  EXPECT_EQ(Atmosphere_Factor_Of(0.0, 10.0, 70.0), 0.0);
  EXPECT_NEAR(Atmosphere_Factor_Of(1.0, 0.0, 0.0), 1.0, 1e-15);
}

TEST_F(Refraction_Test, RefractScalesByTheFactorOfTheObserver) {
  EXPECT_EQ(Refract(90.0), 90.0);
  EXPECT_NEAR(Refract(45.0), 45.0 + (60.236 - 0.07) / 3600.0 * Default_Factor, 1e-6);
  EXPECT_NEAR(Refract(0.0), 0.50528 * Default_Factor, 1e-4);
  EXPECT_EQ(Refract(-3.0), -3.0);
  EXPECT_NEAR(Refraction.Atmosphere_Factor, Default_Factor, 5e-5);
}

TEST_F(Refraction_Test, FactorFollowsTheAirOnlyWhileStale) {
  Observing_Setup.Pressure = 0.0;
  EXPECT_EQ(Refract(10.0), 10.0);
  Refraction.Factor_Stale = false;
  Observing_Setup.Pressure = 0.97;
  EXPECT_EQ(Refract(10.0), 10.0);  // the factor is kept
  Refraction.Factor_Stale = true;
  EXPECT_GT(Refract(10.0), 10.08);
}

TEST_F(Refraction_Test, ZenithAndNadir) {
  double a = -1, h = -1, q = -1, x = -1;
  Apparent_Horizontal(3.0, 45.0, 50.0, a, h, q, x);
  EXPECT_EQ(h, 90.0);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(q, 0.0);
  EXPECT_EQ(x, 1.0);
  Apparent_Horizontal(15.0, 45.0, -50.0, a, h, q, x);
  EXPECT_EQ(h, -90.0);
}

TEST_F(Refraction_Test, MeridianSouthOfTheZenithIsAzimuthZero) {
  double a = -1, h = -1;
  Apparent_Horizontal(6.0, 90.0, 20.0, a, h);
  EXPECT_EQ(a, 0.0);
  EXPECT_NEAR(h, 60.0, 1e-12);
  // Two hours west: south-west, 0 < A < 90.
  Apparent_Horizontal(8.0, 90.0, 0.0, a, h);
  EXPECT_GT(a, 0.0);
  EXPECT_LT(a, 90.0);
  // North on the meridian below the pole.
  Apparent_Horizontal(18.0, 90.0, 60.0, a, h);
  EXPECT_NEAR(a, 180.0, 1e-9);
  EXPECT_NEAR(h, 20.0, 1e-9);
}

TEST_F(Refraction_Test, LowObjectsAndTheAirMassLimit) {
  Refraction.Refraction_On = true;
  double a, h, x;
  // On the meridian at latitude 50 a declination of -41 is 1 degree below
  // the horizon: sin h = -0.0175 is above -0.02, so it is refracted.
  Apparent_Horizontal(0.0, 0.0, -41.0, a, h, x);
  EXPECT_NEAR(h, -1.0 + 0.69136 * Default_Factor, 1e-4);
  const double s = std::sin(Deg_To_Rad(h));
  EXPECT_NEAR(x, 1.0 / (s + 0.025 * std::exp(-11.0 * s)), 1e-9);
  // -1.5 degrees: sin h < -0.02, geometric height and no air mass.
  Apparent_Horizontal(0.0, 0.0, -41.5, a, h, x);
  EXPECT_NEAR(h, -1.5, 1e-9);
  EXPECT_EQ(x, 0.0);
  // Without the air-mass request it is refracted.
  Apparent_Horizontal(0.0, 0.0, -41.5, a, h);
  EXPECT_NEAR(h, -1.5 + 0.81361 * Default_Factor, 1e-4);
}

TEST_F(Refraction_Test, WithoutRefractionTheHeightStaysGeometric) {
  double a, h, q, x;
  Apparent_Horizontal(0.0, 0.0, 10.0, a, h, q, x);  // height 50
  EXPECT_NEAR(h, 50.0, 1e-9);
  const double s = std::sin(Deg_To_Rad(Refract(50.0)));
  EXPECT_NEAR(x, 1.0 / (s + 0.025 * std::exp(-11.0 * s)), 1e-12);
  EXPECT_NEAR(x, 1.305, 1e-3);
  EXPECT_EQ(q, 0.0);  // on the meridian
}

TEST_F(Refraction_Test, ParallacticAngleWestOfTheMeridian) {
  // Hour angle 6 h on the equator seen from latitude 50: q = atan2(cos phi, sin phi).
  double a, h, q, x;
  Apparent_Horizontal(6.0, 0.0, 0.0, a, h, q, x);
  EXPECT_NEAR(q, 40.0, 1e-9);
  EXPECT_NEAR(a, 90.0, 1e-9);
  EXPECT_NEAR(h, 0.0, 1e-9);
}

TEST_F(Refraction_Test, ExtinctionOnlyWithRefraction) {
  EXPECT_EQ(Extinction_Cmag(20.0, 1.5), 0);
  Refraction.Refraction_On = true;
  EXPECT_EQ(Extinction_Cmag(20.0, 1.5), 30);
  EXPECT_EQ(Extinction_Cmag(20.0, 1.525), 31);
  EXPECT_EQ(Extinction_Cmag(15.0, 0.0), 0);
}

}  // namespace

TEST_F(Refraction_Test, AirMassAloneIsTheOneWithThePlace) {
  Refraction.Refraction_On = true;
  struct Case { double sidereal, ra, dec; };
  for (auto [t, ra, dec] : std::vector<Case>{{0.0, 0.0, 10.0}, {3.5, 120.25, -41.0}, {21.0, 300.0, 89.9},
                                             {12.0, 10.0, -41.5}, {6.0, 359.99, 45.0}}) {
    double a, h, x;
    Apparent_Horizontal(t, ra, dec, a, h, x);
    EXPECT_EQ(Air_Mass_Of(t, ra, dec), x) << ra << " " << dec;
  }
}

namespace {

// The extinction of a place through the rough air mass is the one of the
// exact air mass, over random places, latitudes, airs and zenith
// extinctions, and along a fine run of declinations that crosses many
// rounding edges; 0 without refraction.
TEST_F(Refraction_Test, ExtinctionAtAPlaceIsTheExactAirMassOwn) {
  EXPECT_EQ(Extinction_Cmag_At(20.0, 3.0, 40.0, 50.0), 0);
  Refraction.Refraction_On = true;
  std::uint64_t state = 2026;
  const auto unit = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  const double airs[][3] = {{0.97, 10, 70}, {1.05, -30, 0}, {0.6, 40, 100}, {0, 10, 70}};
  for (int i = 0; i < 400000; ++i) {
    if (i % 1000 == 0) {
      Set_Latitude(unit() * 180 - 90);
      const double* air = airs[(i / 1000) % 4];
      Observing_Setup.Pressure = air[0];
      Observing_Setup.Temperature = air[1];
      Observing_Setup.Humidity = air[2];
    }
    const double z = 15 + std::floor(unit() * 100), st = unit() * 24, ra = unit() * 360;
    const double de = unit() * 180 - 90;
    ASSERT_EQ(Extinction_Cmag_At(z, st, ra, de), Extinction_Cmag(z, Air_Mass_Of(st, ra, de)))
        << z << ' ' << st << ' ' << ra << ' ' << de;
  }
  Set_Latitude(50.0);
  Observing_Setup.Pressure = 0.97;
  for (double de = -10; de < 90; de += 0.0007)
    ASSERT_EQ(Extinction_Cmag_At(37, 5, 20, de), Extinction_Cmag(37, Air_Mass_Of(5, 20, de))) << de;
}

}  // namespace
