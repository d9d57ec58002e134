#include "astro/precession.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "astro/calendar.hpp"

namespace {

// Angular distance in degrees between two places given in degrees.
double Separation(double ra1, double de1, double ra2, double de2) {
  // Chord between the unit vectors: exact also for tiny distances.
  double r = Pi / 180;
  double dx = std::cos(de1 * r) * std::cos(ra1 * r) - std::cos(de2 * r) * std::cos(ra2 * r);
  double dy = std::cos(de1 * r) * std::sin(ra1 * r) - std::cos(de2 * r) * std::sin(ra2 * r);
  double dz = std::sin(de1 * r) - std::sin(de2 * r);
  return 2 * std::asin(std::sqrt(dx * dx + dy * dy + dz * dz) / 2) / r;
}

TEST(Precession, AnglesForOneCentury) {
  Precession_Angles_Deg a = Precession_Angles(1.0);
  EXPECT_NEAR(a.Zeta, 0.6407050, 5e-8);
  EXPECT_NEAR(a.Z, 0.6409253, 5e-8);
  EXPECT_NEAR(a.Theta, 0.5566229, 5e-8);
}

TEST(Precession, MatrixIsIdentityAtJ2000AndOrthogonalElsewhere) {
  Square_Matrix m;
  Precession_Matrix(0.0, m);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m[r][c], r == c ? 1.0 : 0.0);
  Precession_Matrix(-1.0, m);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double dot = m[r][0] * m[c][0] + m[r][1] * m[c][1] + m[r][2] * m[c][2];
      EXPECT_NEAR(dot, r == c ? 1.0 : 0.0, 1e-14);
    }
}

TEST(Precession, SameEpochLeavesThePlace) {
  EXPECT_FALSE(Prepare_Precession(1950.0, 1950.0));
  double de = 38.783689, ra = 279.234735;
  Precess_Place(de, ra);
  EXPECT_NEAR(de, 38.783689, 1e-10);
  EXPECT_NEAR(ra, 279.234735, 1e-10);
}

TEST(Precession, OriginMovesToSmallPositiveRightAscension) {
  EXPECT_TRUE(Prepare_Precession(2000.0, 2100.0));
  double de = 0, ra = 0;
  Precess_Place(de, ra);
  EXPECT_GT(ra, 0.0);
  EXPECT_LT(ra, 2.0);
  // Backward it wraps below 360, never negative.
  Prepare_Precession(2000.0, 1900.0);
  de = 0, ra = 0;
  Precess_Place(de, ra);
  EXPECT_GT(ra, 358.0);
  EXPECT_LT(ra, 360.0);
}

TEST(Precession, ATinyNegativeDirectionAngleStaysBelow360) {
  Prepare_Precession(2000.0, 2000.0);
  for (double start : {-1e-13, -1e-15, 360.0 - 1e-14}) {
    double de = 10, ra = start;
    Precess_Place(de, ra);
    EXPECT_GE(ra, 0.0) << start;
    EXPECT_LT(ra, 360.0) << start;
  }
}

TEST(Precession, PolesGiveRightAscension360) {
  Prepare_Precession(2000.0, 2000.0);
  double de = 90, ra = 123;
  Precess_Place(de, ra);
  EXPECT_EQ(de, 90.0);
  EXPECT_EQ(ra, 360.0);
  de = -90, ra = 45;
  Precess_Place(de, ra);
  EXPECT_EQ(de, -90.0);
  EXPECT_EQ(ra, 360.0);
}

TEST(Precession, LuSolvesGeneralSystems) {
  // 4 x 4 with a zero in the first pivot place: row pivoting is needed.
  Square_Matrix a{};
  double rows[4][4] = {{0, 2, 1, 3}, {4, 1, 0, 2}, {1, 3, 5, 1}, {2, 0, 1, 6}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) a[r][c] = rows[r][c];
  double x[4] = {1, -2, 3, 0.5};
  Lu_Vector b{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) b[r] += rows[r][c] * x[c];
  Square_Matrix lu;
  Pivot_Order p;
  LU_Decompose(4, a, lu, p);
  LU_Solve(4, lu, b, p);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i], x[i], 1e-12);
  // One by one: the single element divides.
  Square_Matrix one{};
  one[0][0] = 4;
  LU_Decompose(1, one, lu, p);
  Lu_Vector v{};
  v[0] = 10;
  LU_Solve(1, lu, v, p);
  EXPECT_DOUBLE_EQ(v[0], 2.5);
}

// Three unknowns (every star's place) give the bits of the general loops:
// the same system solved with a fourth, separate unknown (x4 = b4) goes
// through them with the same operations for the first three.
TEST(Precession, LuOfThreeSameBitsAsTheGeneralLoops) {
  std::uint64_t state = 987654321;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0 * 2 - 1;  // [-1, 1)
  };
  for (int trial = 0; trial < 2000; ++trial) {
    Square_Matrix a3{}, a4{};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) a3[r][c] = a4[r][c] = next();
    if (trial == 0) a3[0][0] = a4[0][0] = 0;  // pivoting needed
    a4[3][3] = 1;
    Lu_Vector b3{}, b4{};
    for (int r = 0; r < 3; ++r) b3[r] = b4[r] = next();
    b4[3] = 1;
    Square_Matrix lu3, lu4;
    Pivot_Order p3, p4;
    LU_Decompose(3, a3, lu3, p3);
    LU_Decompose(4, a4, lu4, p4);
    LU_Solve(3, lu3, b3, p3);
    LU_Solve(4, lu4, b4, p4);
    for (int r = 0; r < 3; ++r) ASSERT_EQ(std::bit_cast<std::uint64_t>(b3[r]), std::bit_cast<std::uint64_t>(b4[r])) << trial;
  }
}

struct Reference_Row {
  std::string Name;
  double Ra, De, Epoch, Ra_Iau, De_Iau, Ra_Fk5, De_Fk5;
};

// Places from ERFA's IAU 1976 precession matrix and astropy's FK5 frame,
// written by tests/astro/precession_reference.py.
TEST(Precession, AgreesWithErfaAndAstropy) {
  std::ifstream in(SKY_SOURCE_DIR "/tests/astro/data/precession_reference.txt");
  ASSERT_TRUE(in) << "reference table missing";
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Reference_Row r;
    s >> r.Name >> r.Ra >> r.De >> r.Epoch >> r.Ra_Iau >> r.De_Iau >> r.Ra_Fk5 >> r.De_Fk5;
    Prepare_Precession(2000.0, r.Epoch);
    double de = r.De, ra = r.Ra;
    Precess_Place(de, ra);
    EXPECT_LT(Separation(ra, de, r.Ra_Iau, r.De_Iau), 2e-7) << r.Name << " " << r.Epoch;
    EXPECT_LT(Separation(ra, de, r.Ra_Fk5, r.De_Fk5), 2e-4) << r.Name << " " << r.Epoch;
    // And back from that equinox to J2000.0 through the LU route.
    Prepare_Precession(r.Epoch, 2000.0);
    Precess_Place(de, ra);
    EXPECT_LT(Separation(ra, de, r.Ra, r.De), 1e-9) << r.Name << " " << r.Epoch;
    ++rows;
  }
  EXPECT_GE(rows, 20);
}

TEST(Precession, From1900To2100MatchesTheTwoLegs) {
  // Sirius: 1900 place to 2100 directly equals the 2100 place from J2000.
  Prepare_Precession(1900.0, 2100.0);
  double de = -16.612452594, ra = 100.170075982;
  Precess_Place(de, ra);
  EXPECT_LT(Separation(ra, de, 102.404585996, -16.830379289), 2e-7);
}

}  // namespace

// Meeus, Astronomical Algorithms (2nd ed.), example 21.c: Venus at
// longitude 149.48194 and latitude +1.76549 degrees of J2000.0 stands at
// 118.704 and +1.615 of the ecliptic and equinox of -214 June 30.0
// (JD 1643074.5); the values are given to 0.001 degree.
TEST(Precession, EclipticMeeusExample21c) {
  const Vector3 venus = From_Spherical_Deg(1, 149.48194, 1.76549);
  const Vector3 moved = Precess_Ecliptic(venus, J2000, 1643074.5);
  double longitude, latitude, radius;
  To_Spherical_Deg(moved, longitude, latitude, radius);
  EXPECT_NEAR(longitude, 118.704, 0.0006);
  EXPECT_NEAR(latitude, 1.615, 0.0006);
  EXPECT_NEAR(radius, 1, 1e-14);
}

// Carried forth and back between two epochs (here 1950 and 2100) a vector
// comes home: within 1e-9 of its 2.5 AU (some 0.0001"), as Lieske's angles
// are cut series, not an exact inverse; no span leaves it as it is.
TEST(Precession, EclipticThereAndBack) {
  const Vector3 v = From_Spherical_Deg(2.5, 300.25, -12.5);
  const double jd1950 = 2433282.4235, jd2100 = 2488070.0;
  const Vector3 there = Precess_Ecliptic(v, jd1950, jd2100);
  const Vector3 back = Precess_Ecliptic(there, jd2100, jd1950);
  EXPECT_NEAR(back.x, v.x, 1e-9);
  EXPECT_NEAR(back.y, v.y, 1e-9);
  EXPECT_NEAR(back.z, v.z, 1e-9);
  const Vector3 same = Precess_Ecliptic(v, jd2100, jd2100);
  EXPECT_EQ(same.x, v.x);
  EXPECT_EQ(same.z, v.z);
}
