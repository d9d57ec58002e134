#include "astro/angles.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double Tight = 1e-12;

TEST(BasInt, ReducesIntoRange) {
  struct Case {
    double x;
    int n;
    double want;
  } cases[] = {
      {-30, 360, 330}, {360, 360, 0},     {-360, 360, 0}, {23.99, 24, 23.99},
      {725.5, 360, 5.5}, {-0.25, 24, 23.75}, {0, 24, 0},    {2147483646.5, 360, 2147483646.5 - 5965232 * 360.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(Bas_Int(c.x, c.n), c.want, 1e-9) << c.x << " mod " << c.n;
}

TEST(BasInt, TinyNegativeMayRoundToTheLimit) {
  // The documented quirk: -1e-17 + 360 is 360 in double precision.
  EXPECT_EQ(Bas_Int(-1e-17, 360), 360.0);
}

TEST(BasIntDeathTest, RunawayArgumentStopsWithMessage) {
  // The message goes to standard output; sent to standard error here so the
  // death test can read it.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        Bas_Int(3e9, 24);
      },
      testing::ExitedWithCode(1),
      "^an argument of Bas_Int was outside -2147483647 to 2147483647 limit:  "
      "3\\.00000000000000E\\+0009\n$");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        Bas_Int(-1.25e-300 - 4e12, 360);
      },
      testing::ExitedWithCode(1), "limit: -4\\.00000000000000E\\+0012\n$");
}

TEST(BasIntDeathTest, LimitsAndNonNumbersStop) {
  EXPECT_EXIT(Bas_Int(2147483647.0, 360), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(Bas_Int(-2147483647.0, 360), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(Bas_Int(INFINITY, 360), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(Bas_Int(NAN, 360), testing::ExitedWithCode(1), "");
}

TEST(AngleOf, QuadrantsAndAxes) {
  EXPECT_NEAR(Angle_Of(1, 0), 0, Tight);
  EXPECT_NEAR(Angle_Of(0, 1), Pi / 2, Tight);
  EXPECT_NEAR(Angle_Of(-1, 0), Pi, Tight);
  EXPECT_NEAR(Angle_Of(0, -1), 3 * Pi / 2, Tight);
  EXPECT_NEAR(Angle_Of(1, -1), 7 * Pi / 4, Tight);
  EXPECT_NEAR(Angle_Of(-1, -1), 5 * Pi / 4, Tight);
  EXPECT_NEAR(Angle_Of_Deg(-1, 1), 135, 1e-10);
  EXPECT_NEAR(Angle_Of(0, 0), Pi / 2, Tight);
}

TEST(Polar, RoundTrip) {
  double r, a, x, y;
  To_Polar(-3, 4, r, a);
  EXPECT_NEAR(r, 5, Tight);
  EXPECT_NEAR(a, 180 - Rad_To_Deg(std::atan(4.0 / 3)), 1e-10);
  From_Polar_Deg(r, a, x, y);
  EXPECT_NEAR(x, -3, 1e-12);
  EXPECT_NEAR(y, 4, 1e-12);
}

TEST(Spherical, SpecialCases) {
  double lon, lat, r;
  To_Spherical({0, -1, 0}, lon, lat, r);
  EXPECT_NEAR(lon, -Pi / 2, Tight);  // unlike Angle_Of(0, -1)
  To_Spherical({0, 0, 0}, lon, lat, r);
  EXPECT_NEAR(lon, Pi / 2, Tight);
  EXPECT_NEAR(lat, Pi / 2, Tight);
  EXPECT_EQ(r, 0);
  To_Spherical({0, 0, -2}, lon, lat, r);
  EXPECT_NEAR(lat, -Pi / 2, Tight);
  EXPECT_NEAR(r, 2, Tight);
}

TEST(Spherical, RoundTripInDegrees) {
  const Vector3 v = From_Spherical_Deg(2.5, 250, -35);
  double lon, lat, r;
  To_Spherical_Deg(v, lon, lat, r);
  EXPECT_NEAR(lon, 250, 1e-10);
  EXPECT_NEAR(lat, -35, 1e-10);
  EXPECT_NEAR(r, 2.5, 1e-12);
}

TEST(Rotation, FrameRotationsAboutEachAxis) {
  const double t = 0.3, c = std::cos(t), s = std::sin(t);
  Vector3 v{1, 0, 0};
  Rotate(Axis_Rotation(3, t), v);
  EXPECT_NEAR(v.x, c, Tight);
  EXPECT_NEAR(v.y, -s, Tight);
  EXPECT_NEAR(v.z, 0, Tight);
  const Matrix3 x = Axis_Rotation(1, t), y = Axis_Rotation(2, t);
  EXPECT_NEAR(x.At(2, 3), s, Tight);
  EXPECT_NEAR(x.At(3, 2), -s, Tight);
  EXPECT_NEAR(y.At(1, 3), -s, Tight);
  EXPECT_NEAR(y.At(3, 1), s, Tight);
  EXPECT_EQ(y.At(2, 2), 1);
}

TEST(Rotation, ComposeMultipliesOnTheLeft) {
  Matrix3 b = Axis_Rotation(3, 0.2);
  Compose(Axis_Rotation(3, 0.5), b);
  const Matrix3 want = Axis_Rotation(3, 0.7);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_NEAR(b.At(r, c), want.At(r, c), Tight);
  // Order matters for different axes: A B applied to v is A (B v).
  Matrix3 ab = Axis_Rotation(2, 0.4);
  Compose(Axis_Rotation(1, 0.9), ab);
  Vector3 v1{0.3, -0.5, 0.8}, v2 = v1;
  Rotate(ab, v1);
  Rotate(Axis_Rotation(2, 0.4), v2);
  Rotate(Axis_Rotation(1, 0.9), v2);
  EXPECT_NEAR(v1.x, v2.x, Tight);
  EXPECT_NEAR(v1.y, v2.y, Tight);
  EXPECT_NEAR(v1.z, v2.z, Tight);
}

TEST(PoleFrame, TakesPoleToZAndReferenceToLongitudeZero) {
  const Vector3 p = From_Spherical_Deg(1, 40, 25), q = From_Spherical_Deg(1, 100, -10);
  const Matrix3 m = Pole_Frame(p, q);
  Vector3 pp = p, qq = q;
  Rotate(m, pp);
  Rotate(m, qq);
  EXPECT_NEAR(pp.z, 1, 1e-12);
  EXPECT_NEAR(qq.y, 0, 1e-12);
  EXPECT_GT(qq.x, 0);
  // The inverse is the transpose.
  const Matrix3 inv = Inverse_Pole_Frame(p, q);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_NEAR(inv.At(r, c), m.At(c, r), 1e-12);
}

TEST(TurnAboutX, EquatorToEclipticAndBack) {
  const double eps = Deg_To_Rad(23.4392911);
  // The vernal-equinox colure: RA 90, Dec eps is ecliptic longitude 90, latitude 0.
  double lon = Deg_To_Rad(90), lat = eps;
  Turn_About_X(eps, lon, lat);
  EXPECT_NEAR(Rad_To_Deg(lon), 90, 1e-10);
  EXPECT_NEAR(Rad_To_Deg(lat), 0, 1e-10);
  Turn_About_X(-eps, lon, lat);
  EXPECT_NEAR(Rad_To_Deg(lat), 23.4392911, 1e-10);
}

TEST(HorizontalOf, MeridianAndWestSide) {
  const double colat = Deg_To_Rad(40);  // latitude 50
  double a = 0, h = Deg_To_Rad(20);
  Horizontal_Of(colat, a, h);
  EXPECT_NEAR(Rad_To_Deg(h), 60, 1e-10);
  EXPECT_NEAR(a, 2 * Pi, 1e-12);  // south on the meridian is 2 pi, not 0
  a = Deg_To_Rad(60);
  h = 0;
  Horizontal_Of(colat, a, h);
  EXPECT_GT(a, 0);
  EXPECT_LT(a, Pi / 2);
  EXPECT_LT(Rad_To_Deg(h), 45);
  EXPECT_GT(h, 0);
}

TEST(HorizontalOf, AgreesWithTheCosineRule) {
  // cos z = sin phi sin delta + cos phi cos delta cos H
  const double phi = 49.2, delta = -12.5, H = 37.0;
  const double want =
      Rad_To_Deg(std::acos(std::sin(Deg_To_Rad(phi)) * std::sin(Deg_To_Rad(delta)) +
                           std::cos(Deg_To_Rad(phi)) * std::cos(Deg_To_Rad(delta)) *
                               std::cos(Deg_To_Rad(H))));
  EXPECT_NEAR(Zenith_Distance_Of(100.0, phi, 100.0 + H, delta), want, 1e-10);
}

TEST(HorizontalPair, AzimuthDifferenceAndZenithDistance) {
  double z, da;
  // Point 1 on the meridian at the zenith-distance 30, point 2 an hour angle west.
  Horizontal_Pair(200, 200, 19.2, 49.2, 170, 19.2, z, da);
  EXPECT_NEAR(z, 30, 1e-10);
  EXPECT_GT(da, 270);  // point 2 lies west of south: its azimuth is the larger
  double a2 = Deg_To_Rad(30), h2 = Deg_To_Rad(19.2);
  Horizontal_Of(Deg_To_Rad(40.8), a2, h2);
  EXPECT_NEAR(da, 360 - Rad_To_Deg(a2), 1e-9);
}

TEST(GreatCirclePole, EquatorAndColure) {
  double lon, lat;
  Great_Circle_Pole(0, 0, 90, 0, lon, lat);
  EXPECT_NEAR(lat, 90, 1e-10);
  Great_Circle_Pole(0, 0, 0, 45, lon, lat);  // the meridian of longitude 0
  EXPECT_NEAR(lat, 0, 1e-10);
  EXPECT_NEAR(lon, -90, 1e-10);  // x = 0 rule of To_Spherical
}

// The rough sine and cosine against the library's, on the quarter turns and
// the eighths where the reduction switches, either side of them, and on a
// spread of angles up to the bound (the library's own values carry the
// rounding of the radians there); beyond it and for no number they are the
// library's own.
TEST(RoughSinCos, WithinTheBoundOfTheLibrary) {
  std::vector<double> angles;
  for (int k = -16; k <= 16; ++k)
    for (const double d : {0.0, 1e-9, -1e-9, 1e-3, -1e-3}) angles.push_back(45.0 * k + d);
  for (const double big : {360.0 * 1e6 + 45, -999999999.5, 123456789.123}) angles.push_back(big);
  std::uint64_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    angles.push_back((unit - 0.5) * (i % 2 ? 720 : 2e7));
  }
  for (const double a : angles) {
    double s, c;
    Rough_Sin_Cos_Deg(a, s, c);
    const double bound = 1e-11 + 4e-16 * std::fabs(Deg_To_Rad(a));
    ASSERT_NEAR(s, std::sin(Deg_To_Rad(a)), bound) << a;
    ASSERT_NEAR(c, std::cos(Deg_To_Rad(a)), bound) << a;
  }
  for (const double a : {1e9, -3e12, std::nan("")}) {
    double s, c;
    Rough_Sin_Cos_Deg(a, s, c);
    EXPECT_EQ(std::isnan(s), std::isnan(a));
    if (!std::isnan(a)) {
      EXPECT_EQ(s, std::sin(Deg_To_Rad(a)));
      EXPECT_EQ(c, std::cos(Deg_To_Rad(a)));
    }
  }
}

}  // namespace
