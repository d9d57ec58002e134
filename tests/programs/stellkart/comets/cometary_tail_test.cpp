// The cometary tail: the particle motion as a unit (coma time, repulsion,
// the solar wind's limit, splitting, ejection cones) and the tail pass
// driven along the orbit of 1P/Halley in March 1986 on a map of the null
// screen centred on the comet: where ejections start, at which moments the
// particles are drawn, age labels, keys, bounds and bad numbers. One
// trajectory is checked against the orbit solver's Kepler motion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/orbit.hpp"
#include "astro/planets.hpp"
#include "astro/sun.hpp"
#include "common/convert.hpp"
#include "common/keyboard.hpp"
#include "plot/plot_device.hpp"
#include "plot/star_tables.hpp"
#include "programs/stellkart/comets/cometary_tail.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/map/map_projection.hpp"
#include "programs/stellkart/comets/tail_particles.hpp"
#include "tests/programs/stellkart/comets/halley_elements.hpp"
#include "tests/programs/stellkart/layers/map_layers.hpp"

namespace {

constexpr double Display_Mjd = 46509;  // 1986-03-20 0h UT, six weeks after perihelion

double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vector3& a) { return std::sqrt(Dot(a, a)); }
Vector3 Minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// 1P/Halley with the default body and tail settings.
void Set_Halley() {
  Orbital_Elements = Halley_Elements();
  Body_Settings = Body_Settings_Record{};
  Tail_Settings = Tail_Settings_Record{};
}

Orbit_Position Halley_At(double mjd) {
  const Orbital_Elements_Record& e = Orbital_Elements;
  Orbit_Position p;
  EXPECT_TRUE(Kepler_Position(e.A, e.Q, e.E, e.I, e.AN, e.PN, e.PM, mjd, p));
  return p;
}

Vector3 Vector_Of(const Orbit_Position& p) { return {p.x, p.y, p.z}; }

// The comet's right ascension and declination (degrees) at the display moment.
void Halley_Sky(double& ra, double& dec) {
  const double tt = Display_Mjd + 2400000.5 + Delta_T_Days(Display_Mjd + 2400000.5);
  const Orbit_Position p = Halley_At(tt - 2400000.5);
  double longitude, latitude, r;
  To_Spherical_Deg(Vector_Of(p), longitude, latitude, r);
  const Geocentric_Place geo = Geocentric_Of(longitude, latitude, r, tt);
  Ecliptic_To_Equatorial(geo.longitude, geo.latitude, ra, dec);
}

// The comet's backward pass as its track runs it: k = 0 to count, step
// days apart, ending at the display moment.
void Run_Tail(double step, int count) {
  Start_Tail_Pass(step);
  for (int k = 0; k <= count; ++k) {
    const double mjd = Display_Mjd - k * step;
    const Orbit_Position p = Halley_At(mjd + Delta_T_Days(mjd + 2400000.5));
    Particle_Step({k, Vector_Of(p), p.r, mjd, Map_Projection.Pole_Sidereal});
  }
  End_Tail_Pass();
}

// A map centred on the comet, with a PostScript file when one is named.
class Tail_Test : public testing::Test {
 protected:
  void SetUp() override {
    Set_Halley();
    file_ = testing::TempDir() + "tail_" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".eps";
  }
  void TearDown() override {
    if (open_) Close_Picture();
    std::remove(file_.c_str());
  }
  void Open_Map(bool with_file) {
    double ra, dec;
    Halley_Sky(ra, dec);
    std::vector<std::string> items = {"RA" + std::to_string(ra), "DE" + std::to_string(dec)};
    if (with_file) items.push_back("wP" + file_);
    Open_Layer_Map(items);
    Init_Star_Tables();  // as the main run does before the first star image
    open_ = true;
  }
  std::string Written() {
    Close_Picture();
    open_ = false;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    return whole.str();
  }
  std::string file_;
  bool open_ = false;
};

int Count_Of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// ---- Motion ----------------------------------------------------------------

TEST(Tail_Motion, WorkingValuesPerStep) {
  Set_Halley();
  Tail_Settings.Split_Days = 5;
  const Tail_Motion m = Tail_Motion_Of(2);
  EXPECT_DOUBLE_EQ(m.Gravity, 4 * 0.0003);
  EXPECT_NEAR(std::sqrt(m.Wind_Squared), 400 * 86400000.0 * 2 / 149597870000.0, 1e-15);
  EXPECT_NEAR(m.Speed[1], 400 * 86400.0 * 2 / 149597870000.0, 1e-18);
  EXPECT_EQ(m.Split_Period, 2);  // 2.5 steps, halves to even
  // The orbit pole is the normal of the orbit plane: the comet's position
  // lies in the plane.
  EXPECT_NEAR(Dot(m.Orbit_Pole, Vector_Of(Halley_At(Display_Mjd))), 0, 1e-12);
}

// While the coma carries it (age x step up to CD) a particle feels full
// gravity whatever its beta; once CD has passed, beta = 1 leaves it on a
// straight line.
TEST(Tail_Motion, ComaTimeThenRepulsionCancelsGravity) {
  Set_Halley();
  Tail_Settings.Beta[1] = 1;
  Tail_Settings.Coma_Days[1] = 3;
  const Tail_Motion m = Tail_Motion_Of(1);
  Particle p;
  p.Position = {1, 0, 0};
  p.Velocity = {0, 0.01, 0};
  for (int step = 1; step <= 8; ++step) {
    const Vector3 before = p.Velocity;
    const int age = p.Age;
    Move_Particle(p, m);
    const double change = Length(Minus(p.Velocity, before));
    if (age * m.Step > 3)
      EXPECT_EQ(change, 0) << "age " << age;
    else
      EXPECT_NEAR(change, 0.0003, 2e-5) << "age " << age;  // GM / r^2 at r near 1 AU
  }
  EXPECT_EQ(p.Age, 9);
}

// The plasma species is pushed out until it is faster than the wind, then
// drifts with it (species 0) in a straight line.
TEST(Tail_Motion, PlasmaStopsAcceleratingAboveTheWindSpeed) {
  Set_Halley();
  Tail_Settings.Coma_Days[6] = 0;
  const Tail_Motion m = Tail_Motion_Of(1);
  Particle p;
  p.Position = {1, 0, 0};
  p.Species = 6;
  int steps = 0;
  while (p.Species == 6 && steps < 100) {
    Move_Particle(p, m);
    ++steps;
  }
  ASSERT_EQ(p.Species, 0);
  EXPECT_LT(steps, 10);
  EXPECT_GT(Dot(p.Velocity, p.Velocity), m.Wind_Squared);
  const Vector3 drift = p.Velocity, from = p.Position;
  for (int i = 1; i <= 20; ++i) Move_Particle(p, m);
  EXPECT_EQ(p.Species, 0);
  EXPECT_EQ(p.Velocity.x, drift.x);
  EXPECT_NEAR(Length(Minus(p.Position, from)), 20 * Length(drift), 1e-12);
  // A dust grain as fast is never held back by the wind.
  Particle dust;
  dust.Position = {1, 0, 0};
  dust.Velocity = {1, 0, 0};
  Move_Particle(dust, m);
  EXPECT_EQ(dust.Species, 1);
}

TEST(Tail_Motion, SplittingOfLargeDust) {
  Set_Halley();
  Tail_Settings.Split_Days = 2;
  struct Case {
    int Count, Species, Age;
    bool Splits;
    int Species_After, Fragment_Species, Fragment_Cmag;
  };
  const Case cases[] = {
      {6, 1, 2, true, 2, 3, 90},   {6, 2, 4, true, 3, 4, 90},  {6, 3, 2, false, 3, 0, 0},
      {6, 1, 3, false, 1, 0, 0},   {2, 1, 2, true, 2, 2, 60},  {1, 1, 2, false, 1, 0, 0},
      {6, 0, 2, false, 0, 0, 0},   // drifting plasma does not split
  };
  for (const Case& c : cases) {
    Tail_Settings.Species_Count = c.Count;
    const Tail_Motion m = Tail_Motion_Of(1);
    Particle p, fragment;
    p.Species = c.Species;
    p.Age = c.Age;
    p.First_Direction = true;
    p.Cmag = 0;
    EXPECT_EQ(Split_Particle(p, m, fragment), c.Splits) << c.Count << " " << c.Species;
    EXPECT_EQ(p.Species, c.Species_After);
    if (!c.Splits) continue;
    EXPECT_EQ(p.Cmag, 60);
    EXPECT_EQ(fragment.Species, c.Fragment_Species);
    EXPECT_EQ(fragment.Cmag, c.Fragment_Cmag);
    EXPECT_EQ(fragment.Age, p.Age);
    EXPECT_TRUE(fragment.First_Direction);
  }
  Tail_Settings.Split_Days = 0;
  Particle p, fragment;
  p.Age = 2;
  EXPECT_FALSE(Split_Particle(p, Tail_Motion_Of(1), fragment));
}

TEST(Tail_Motion, EjectionAlongTheAxisAndTheLastSpeciesBrighter) {
  Set_Halley();
  const Tail_Motion m = Tail_Motion_Of(1);
  const Vector3 newer = Vector_Of(Halley_At(Display_Mjd - 1)), at = Vector_Of(Halley_At(Display_Mjd - 2)),
                older = Vector_Of(Halley_At(Display_Mjd - 3));
  const std::vector<Particle> list = Eject_Particles(newer, at, older, Length(at), 123, m, 1000);
  ASSERT_EQ(list.size(), 6u);
  for (const Particle& p : list) {
    EXPECT_EQ(p.Cmag, p.Species == 6 ? 23 : 123);
    EXPECT_TRUE(p.First_Direction);
    EXPECT_EQ(p.Age, 1);
    // Ejected towards the Sun at its speed, beside the comet's own motion.
    const Vector3 v = {(newer.x - older.x) / 2, (newer.y - older.y) / 2, (newer.z - older.z) / 2};
    const double g = 0.0003 / Dot(at, at);
    const Vector3 w = Minus(p.Velocity, v);
    EXPECT_NEAR(Length(w), m.Speed[p.Species] + g, 1e-9);
    EXPECT_LT(Dot(w, at), 0);
  }
}

// Three sections at a tilt of 30 degrees: 3 x 6 particles, each section at
// 30 degrees from the axis, evenly around it; only the first section is
// flagged for age labels.
TEST(Tail_Motion, ConeSectionsAroundTheAxis) {
  Set_Halley();
  Body_Settings.Cones[0] = {Deg_To_Rad(30), 3};
  Tail_Settings.Cone_On = true;
  const Tail_Motion m = Tail_Motion_Of(1);
  EXPECT_EQ(Particles_Per_Ejection(m), 18);
  const Vector3 newer = Vector_Of(Halley_At(Display_Mjd - 1)), at = Vector_Of(Halley_At(Display_Mjd - 2)),
                older = Vector_Of(Halley_At(Display_Mjd - 3));
  const double r = Length(at);
  const std::vector<Particle> list = Eject_Particles(newer, at, older, r, 0, m, 1000);
  ASSERT_EQ(list.size(), 18u);
  const Vector3 axis = {-at.x / r, -at.y / r, -at.z / r};
  std::vector<Vector3> across;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Particle& p = list[i];
    EXPECT_EQ(p.First_Direction, i < 6) << i;
    EXPECT_EQ(p.Species, static_cast<int>(i % 6) + 1);
    if (p.Species != 1) continue;
    const double g = 0.0003 / (r * r * r);
    Vector3 e = {p.Velocity.x - (newer.x - older.x) / 2 + at.x * g, p.Velocity.y - (newer.y - older.y) / 2 + at.y * g,
                 p.Velocity.z - (newer.z - older.z) / 2 + at.z * g};
    const double len = Length(e);
    EXPECT_NEAR(len, m.Speed[1], 1e-12);
    e = {e.x / len, e.y / len, e.z / len};
    EXPECT_NEAR(Dot(e, axis), std::cos(Deg_To_Rad(30)), 1e-9);
    const double c = Dot(e, axis);
    across.push_back({e.x - c * axis.x, e.y - c * axis.y, e.z - c * axis.z});
  }
  ASSERT_EQ(across.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const Vector3& a = across[i];
    const Vector3& b = across[(i + 1) % 3];
    EXPECT_NEAR(Dot(a, b) / (Length(a) * Length(b)), -0.5, 1e-9);
  }
  // The limit cuts an ejection.
  EXPECT_EQ(Eject_Particles(newer, at, older, r, 0, m, 7).size(), 7u);
}

// The pole turn keeps the axis's length and angle from the pole and turns
// it about the pole; without a turn the axis points to the Sun.
TEST(Tail_Motion, PoleTurnTurnsTheAxisAboutThePole) {
  Set_Halley();
  const Vector3 newer = Vector_Of(Halley_At(Display_Mjd - 1)), at = Vector_Of(Halley_At(Display_Mjd - 2)),
                older = Vector_Of(Halley_At(Display_Mjd - 3));
  const double r = Length(at);
  Tail_Settings.Pole_Given = true;
  Body_Settings.Tail_Pole = Unit_Vector(Deg_To_Rad(40), Deg_To_Rad(20));
  auto direction = [&](double turn) {
    Tail_Settings.Pole_Turn = turn;
    Tail_Settings.Species_Count = 1;
    const Tail_Motion m = Tail_Motion_Of(1);
    const Particle p = Eject_Particles(newer, at, older, r, 0, m, 10).at(0);
    const double g = 0.0003 / (r * r * r);
    Vector3 e = {p.Velocity.x - (newer.x - older.x) / 2 + at.x * g, p.Velocity.y - (newer.y - older.y) / 2 + at.y * g,
                 p.Velocity.z - (newer.z - older.z) / 2 + at.z * g};
    const double len = Length(e);
    return Vector3{e.x / len, e.y / len, e.z / len};
  };
  const Vector3 sunward = direction(0), turned = direction(Deg_To_Rad(90));
  const Vector3& pole = Body_Settings.Tail_Pole;
  EXPECT_NEAR(Dot(sunward, Vector3{-at.x / r, -at.y / r, -at.z / r}), 1, 1e-12);
  EXPECT_NEAR(Dot(turned, pole), Dot(sunward, pole), 1e-9);
  const double c = Dot(sunward, pole);
  const Vector3 a = {sunward.x - c * pole.x, sunward.y - c * pole.y, sunward.z - c * pole.z};
  const Vector3 b = {turned.x - c * pole.x, turned.y - c * pole.y, turned.z - c * pole.z};
  EXPECT_NEAR(Dot(a, b), 0, 1e-9);
}

// A particle without repulsion follows Kepler's motion about a Sun of
// GM = 0.0003 AU^3/day^2. The orbit solver (Gaussian constant) gives that
// motion on a time scale stretched by sqrt(0.0003) / k.
TEST(Tail_Motion, FreeParticleFollowsKeplerMotion) {
  Set_Halley();
  Tail_Settings.Beta[1] = 0;
  const double k = 0.01720209895;
  const double scale = std::sqrt(0.0003) / k;
  const double step = 0.25, t1 = Display_Mjd;
  const Tail_Motion m = Tail_Motion_Of(step);
  const double d = 1e-3;
  const Vector3 before = Vector_Of(Halley_At(t1 - d)), after = Vector_Of(Halley_At(t1 + d));
  Particle p;
  p.Position = Vector_Of(Halley_At(t1));
  const double f = scale * step / (2 * d);
  p.Velocity = {(after.x - before.x) * f, (after.y - before.y) * f, (after.z - before.z) * f};
  const int steps = 40;  // ten days
  for (int i = 0; i < steps; ++i) Move_Particle(p, m);
  const Vector3 kepler = Vector_Of(Halley_At(t1 + scale * steps * step));
  const double difference = Length(Minus(p.Position, kepler));
  std::printf("after 10 days in steps of 0.25 day: %.3g AU from the Kepler position (r = %.3f AU)\n", difference,
              Length(kepler));
  EXPECT_LT(difference, 2e-3);
}

// ---- The pass ----------------------------------------------------------------

TEST_F(Tail_Test, NoEjectionWithTwoOrFewerTailPositions) {
  Open_Map(false);
  for (int positions : {1, 2, 3}) {
    Tail_Settings.Tail_Positions = positions;
    Tail_Settings.Tail_Module = positions;
    Run_Tail(1, positions);
    EXPECT_EQ(Tail_Statistics.Ejections, positions == 3 ? 1 : 0) << positions;
    EXPECT_EQ(Tail_Statistics.Draws, positions == 3 ? 6 : 0) << positions;
  }
  // Without TB the positions before the moment (B) count.
  Tail_Settings.Tail_Positions = 0;
  Body_Settings.Before_Count = 3;
  Run_Tail(1, 3);
  EXPECT_EQ(Tail_Statistics.Ejections, 1);
}

// With TM = 1 the particles are drawn at every moment after their
// ejection: those ejected at step k (from the position of step k - 1)
// first at step k - 2, never at k - 1 or k.
TEST_F(Tail_Test, FirstDrawnTwoStepsAfterTheEjectionStep) {
  Open_Map(false);
  const double sidereal = Map_Projection.Pole_Sidereal;
  Tail_Settings.Tail_Positions = 6;
  Tail_Settings.Tail_Module = 1;
  Run_Tail(1, 6);
  // Ejections at k = 2 to 5.
  EXPECT_EQ(Tail_Statistics.Ejections, 4);
  const std::vector<long long> wanted = {24, 18, 12, 6, 0, 0, 0};
  EXPECT_EQ(Tail_Statistics.Draws_At_Step, wanted);
  EXPECT_EQ(Tail_Statistics.Particle_Steps, 6 * (0 + 1 + 2 + 3));
  EXPECT_EQ(Map_Projection.Pole_Sidereal, sidereal);
  // TM = 2: at the display moment and two steps before it.
  Tail_Settings.Tail_Module = 2;
  Run_Tail(1, 6);
  const std::vector<long long> every_second = {24, 0, 12, 0, 0, 0, 0};
  EXPECT_EQ(Tail_Statistics.Draws_At_Step, every_second);
}

// The drawn tail on PostScript: star images of the particles, age labels of
// the first direction only, with the distances when SD is on.
TEST_F(Tail_Test, ImagesAndAgeLabelsOnPostScript) {
  Open_Map(true);
  Tail_Settings.Tail_Positions = 12;
  Tail_Settings.Tail_Module = 12;
  Body_Settings.Dust_Age_Module = 4;
  Body_Settings.Plasma_Age_Module = 2;
  Run_Tail(1, 12);
  const long long images = Tail_Statistics.Images, labels = Tail_Statistics.Labels;
  // Ejected at k = 2 to 11, drawn at age k - 1: dust labelled at age 8,
  // plasma at ages 4, 6, 8 and 10.
  EXPECT_EQ(Tail_Statistics.Ejections, 10);
  EXPECT_EQ(images, 60);
  EXPECT_EQ(labels, 5 + 4);
  // Three sections: three times the images, the same labels.
  Body_Settings.Cones[0] = {Deg_To_Rad(30), 3};
  Tail_Settings.Cone_On = true;
  Run_Tail(1, 12);
  EXPECT_EQ(Tail_Statistics.Images, 3 * images);
  EXPECT_EQ(Tail_Statistics.Labels, labels);
  Map_Options.Show_Distances = true;
  Run_Tail(1, 12);
  const std::string eps = Written();
  EXPECT_GE(Count_Of(eps, "(8d;"), 5);
  EXPECT_GE(Count_Of(eps, "(10d;"), 1);
  EXPECT_GE(Count_Of(eps, "(8)"), 10);
}

TEST(Tail_Labels, AgeInDaysAndDistances) {
  EXPECT_EQ(Age_Label_Text(10, 1, 1, 1, false), "10");
  EXPECT_EQ(Age_Label_Text(3, 0.5, 1, 1, false), "2");
  EXPECT_EQ(Age_Label_Text(1000, 1, 1, 1, false), "1000");
  EXPECT_EQ(Age_Label_Text(10, 1, 1.26, 0.5, true), "10d;" + Sig_Text(1.26, 1) + "AU;" + Sig_Text(0.5, 1) + "AU");
}

// Splitting during the pass: fragments join the ejection.
TEST_F(Tail_Test, SplitFragmentsJoinTheirEjection) {
  Open_Map(false);
  Tail_Settings.Tail_Positions = 8;
  Tail_Settings.Tail_Module = 8;
  Tail_Settings.Split_Days = 2;
  Start_Tail_Progress(8);  // nothing on the null screen, whose texts reach the console
  Run_Tail(1, 8);
  End_Tail_Progress();
  EXPECT_GT(Tail_Statistics.Fragments, 0);
  // A particle is drawn before it splits: the fragments of the last step
  // (two of the ejection at k = 3, one of that at k = 5) are not drawn.
  EXPECT_EQ(Tail_Statistics.Draws, Tail_Statistics.Particles_Ejected + Tail_Statistics.Fragments - 3);
}

// Bad numbers never reach the drawing, and the pass never stops on them.
TEST_F(Tail_Test, BadNumbersAreSkipped) {
  Open_Map(false);
  Tail_Settings.Tail_Positions = 5;
  Tail_Settings.Tail_Module = 1;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double step : {0.0, -1.0, nan}) {
    Start_Tail_Pass(step);
    for (int k = 0; k <= 5; ++k) Particle_Step({k, {1, 0, 0}, 1, Display_Mjd, 0});
    End_Tail_Pass();
    EXPECT_EQ(Tail_Statistics.Ejections, 0);
  }
  Start_Tail_Pass(1);
  for (int k = 0; k <= 5; ++k) Particle_Step({k, {nan, 0, 0}, nan, Display_Mjd - k, 0});
  End_Tail_Pass();
  EXPECT_EQ(Tail_Statistics.Draws, 0);
  // A particle in the Sun is lost, not moved on.
  Particle p;
  Move_Particle(p, Tail_Motion_Of(1));
  EXPECT_TRUE(p.Lost);
  // Far-off moments are not drawn.
  Start_Tail_Pass(1);
  for (int k = 0; k <= 5; ++k) Particle_Step({k, {1.0 + k * 0.01, 0.02 * k, 0}, 1, 1e12, 0});
  End_Tail_Pass();
  EXPECT_EQ(Tail_Statistics.Images, 0);
}

// ---- Keys ---------------------------------------------------------------------

struct Scripted_Keys {
  static inline std::string Keys;
  static inline std::size_t Next = 0;
  static inline int Reads = 0;
  static bool Pressed() { return Next < Keys.size(); }
  static int Read() {
    ++Reads;
    return Next < Keys.size() ? static_cast<unsigned char>(Keys[Next++]) : Key_End;
  }
  static void Use(const std::string& keys) {
    Keys = keys;
    Next = 0;
    Reads = 0;
  }
};
const Key_Source Script = {Scripted_Keys::Pressed, Scripted_Keys::Read};

TEST_F(Tail_Test, InterruptModuleWaitsAndRGoesOn) {
  Open_Map(false);
  Tail_Settings.Tail_Positions = 8;
  Tail_Settings.Tail_Module = 8;
  Tail_Settings.Interrupt_Module = 3;
  Scripted_Keys::Use("aR");
  Set_Key_Source(&Script);
  Run_Tail(1, 8);
  Set_Key_Source(nullptr);
  // Waited at k = 0 (a) and k = 3 (R), then ran on.
  EXPECT_EQ(Scripted_Keys::Reads, 2);
  EXPECT_EQ(Tail_Settings.Interrupt_Module, 0);
  EXPECT_EQ(Tail_Statistics.Ejections, 6);
  // Without waiting other keys are read and passed over.
  Scripted_Keys::Use("zzz");
  Set_Key_Source(&Script);
  Run_Tail(1, 8);
  Set_Key_Source(nullptr);
  EXPECT_EQ(Scripted_Keys::Reads, 3);
  EXPECT_EQ(Tail_Statistics.Ejections, 6);
}

// Q, X, Escape and an extended key end the run with the picture closed
// (the PostScript trailer written) and status 0, waiting or not.
TEST_F(Tail_Test, EndingKeysCloseThePicture) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  for (const std::string& keys : std::vector<std::string>{"q", "X", "\x1b", std::string(1, '\0'), "aq"}) {
    for (int every : {0, 1}) {
      EXPECT_EXIT(
          {
            Open_Map(true);
            Tail_Settings.Tail_Positions = 8;
            Tail_Settings.Tail_Module = 8;
            Tail_Settings.Interrupt_Module = every;
            Scripted_Keys::Use(keys);
            Set_Key_Source(&Script);
            Run_Tail(1, 8);
            std::exit(3);
          },
          testing::ExitedWithCode(0), "")
          << every;
      std::ifstream in(file_, std::ios::binary);
      std::stringstream whole;
      whole << in.rdbuf();
      EXPECT_NE(whole.str().find("%%EOF"), std::string::npos);
      std::remove(file_.c_str());
    }
  }
}

// ---- Bounds ---------------------------------------------------------------------

// 4 cone entries of 255 sections (6120 particles an ejection) over 200
// positions would take some 10^8 particle steps: the pass stops ejecting
// before the bound and says so once.
TEST_F(Tail_Test, ParticleStepsAreBounded) {
  Open_Map(false);
  for (int j = 0; j < Max_Cone_Entries; ++j) Body_Settings.Cones[j] = {Deg_To_Rad(10.0 * (j + 1)), 255};
  Tail_Settings.Cone_Count = 4;
  Tail_Settings.Cone_On = true;
  Tail_Settings.Tail_Positions = 200;
  Tail_Settings.Tail_Module = 200;
  testing::internal::CaptureStdout();
  Run_Tail(1, 200);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_LE(Tail_Statistics.Particle_Steps, Max_Pass_Particle_Steps);
  EXPECT_LE(Tail_Statistics.Draws, Max_Pass_Particle_Draws);
  EXPECT_GT(Tail_Statistics.Particle_Steps, Max_Pass_Particle_Steps / 2);
  EXPECT_GT(Tail_Statistics.Cut_At_Step, 2);
  EXPECT_EQ(Count_Of(said, "\n"), 1) << said;
  EXPECT_NE(said.find("particle steps"), std::string::npos) << said;
}

// Splitting every step: each section's six particles become nine (species
// 1 splits at ages 2 and 3, species 2 at age 2); 4 entries of 255 sections
// reach the bound of one ejection and no further.
TEST_F(Tail_Test, SplitFragmentsOfAnEjection) {
  Open_Map(false);
  Tail_Settings.Split_Days = 1;
  Tail_Settings.Tail_Positions = 6;
  Tail_Settings.Tail_Module = 6;
  EXPECT_EQ(Particles_With_Fragments(Tail_Motion_Of(1)), 9);
  Run_Tail(1, 6);
  // Ejected at k = 2 to 5, at ages 1 to 4 at the display moment.
  EXPECT_EQ(Tail_Statistics.Fragments, 0 + 2 + 3 + 3);
  for (int j = 0; j < Max_Cone_Entries; ++j) Body_Settings.Cones[j] = {Deg_To_Rad(10.0 * (j + 1)), 300};
  Tail_Settings.Cone_Count = 4;
  Tail_Settings.Cone_On = true;
  const Tail_Motion m = Tail_Motion_Of(1);
  EXPECT_EQ(Particles_Per_Ejection(m), 4 * 255 * 6);
  EXPECT_EQ(Particles_With_Fragments(m), static_cast<long long>(Max_Ejection_Particles));
  Run_Tail(1, 6);
  // Fragments of the last step are not drawn yet: 6, 6, 8 and 9 a section.
  EXPECT_EQ(Tail_Statistics.Draws, 4 * 255 * (6 + 6 + 8 + 9));
}

}  // namespace
