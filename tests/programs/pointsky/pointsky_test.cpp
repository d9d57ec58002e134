#include "programs/pointsky/pointsky_core.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/precession.hpp"
#include "common/console.hpp"
#include "common/keyboard.hpp"
#include "common/observing.hpp"

namespace {

// Sets the moment and place as the command line would.
void Set_Moment(const std::string& date, const std::string& time, const std::string& lon, const std::string& lat) {
  for (std::string item : {"D" + date, "T" + time, std::string("UT0"), "L" + lon, "F" + lat}) {
    Set_Current_Param(item);
    bool ok = item[0] == 'D' ? Read_Date() : item[0] == 'T' ? Read_Time() : item[0] == 'U' ? Read_Zone()
              : item[0] == 'L' ? Read_Longitude() : Read_Latitude();
    ASSERT_TRUE(ok) << item;
  }
  Ut_Moment();
}

double Azimuth_Difference(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

// Geometric heights and azimuths against astropy and PyEphem (written by
// tests/programs/pointsky/pointsky_reference.py), within 0.01 degree on the
// sky: an azimuth difference counts as the arc it makes at that height (near
// the zenith a tiny shift turns the azimuth a lot).
TEST(Pointsky, HeightsAndAzimuthsAgreeWithAstropyAndPyEphem) {
  std::ifstream in(SKY_SOURCE_DIR "/tests/programs/pointsky/pointsky_reference.txt");
  ASSERT_TRUE(in);
  std::string line;
  int rows = 0;
  double worst = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    std::string place, star, utc;
    double ra, de, lon, lat, h1, a1, h2, a2;
    s >> place >> star >> ra >> de >> utc >> lon >> lat >> h1 >> a1 >> h2 >> a2;
    Start_Pointsky();
    // 2026-12-13T19:00:00 -> D13.12.2026 T19:00:00
    std::string date = utc.substr(8, 2) + "." + utc.substr(5, 2) + "." + utc.substr(0, 4);
    Set_Moment(date, utc.substr(11), std::to_string(lon), std::to_string(lat));
    Prepare_Precession(2000.0, Epoch_Year(Observing_Setup.Jd_Moment));
    Sky_Point p;
    p.Ra = ra;
    p.De = de;
    Point_Values v = Compute_Point(p);
    for (double h : {h1, h2}) EXPECT_NEAR(v.Geometric_Height, h, 0.01) << place << " " << star;
    double arc = std::cos(Deg_To_Rad(v.Geometric_Height));
    for (double a : {a1, a2}) EXPECT_LT(Azimuth_Difference(v.Azimuth, a) * arc, 0.01) << place << " " << star;
    worst = std::max({worst, std::fabs(v.Geometric_Height - h1), Azimuth_Difference(v.Azimuth, a1) * arc});
    ++rows;
  }
  EXPECT_EQ(rows, 10);
  std::printf("largest difference from astropy: %.4f degree\n", worst);
}

// A point on the equator at the hour angle that gives the wanted geometric
// height at the home place.
Sky_Point Point_At_Height(double height) {
  double phi = Home_Latitude_Degrees;
  double h = std::acos(std::sin(Deg_To_Rad(height)) / std::cos(Deg_To_Rad(phi)));
  Sky_Point p;
  p.De = 0;
  p.Ra = Bas_Int(Observing_Setup.Local_Sidereal * 15.0 - Rad_To_Deg(h), 360);
  return p;
}

TEST(Pointsky, RefractionOnlyAboveMinusOneTenthDegree) {
  Start_Pointsky();
  Set_Moment("13.12.2026", "19:00", "16.6", "49.2");
  Prepare_Precession(2000.0, 2000.0);  // places as given
  Point_Values near = Compute_Point(Point_At_Height(-0.05));
  EXPECT_NEAR(near.Geometric_Height, -0.05, 1e-9);
  EXPECT_TRUE(near.Refracted);
  EXPECT_GT(near.Height, 0.3);  // about half a degree of refraction at the horizon
  Point_Values low = Compute_Point(Point_At_Height(-0.2));
  EXPECT_NEAR(low.Geometric_Height, -0.2, 1e-9);
  EXPECT_FALSE(low.Refracted);
  EXPECT_DOUBLE_EQ(low.Height, low.Geometric_Height);
}

TEST(Pointsky, DesignationsFromTheTable) {
  Start_Pointsky();
  Console_Force_Terminal(0, false);
  testing::internal::CaptureStdout();
  Pointsky_Item("nAlp_Cas");
  Pointsky_Item("n42_Eri");
  Pointsky_Item("HR2491");
  std::string shown = testing::internal::GetCapturedStdout();
  ASSERT_EQ(Pointsky.Count, 3);
  EXPECT_EQ(Pointsky.Points[0].Designation, "NALP_CAS");
  EXPECT_NEAR(Pointsky.Points[0].Ra, (0 + 40 / 60.0 + 30.5 / 3600) * 15, 1e-9);  // Schedar 0 40 30.5
  EXPECT_NEAR(Pointsky.Points[1].De, -(3 + 44 / 60.0 + 44 / 3600.0), 1e-9);      // 42 Xi Eri -3 44 44
  EXPECT_NEAR(Pointsky.Points[2].De, -(16 + 42 / 60.0 + 58 / 3600.0), 1e-9);     // Sirius
  EXPECT_EQ(Pointsky.Points[2].V, -1460);
  EXPECT_NE(shown.find("The whole record No.168 is"), std::string::npos);
  EXPECT_NE(shown.find("The whole record No.1383 is"), std::string::npos);
  std::string not_found;
  EXPECT_EQ(Find_Designation("Zet_Xyz", not_found), 0);
  EXPECT_EQ(not_found, "Zet_Xyz  not found");
  EXPECT_EQ(Find_Designation("Alp9Ori", not_found), 0);
  EXPECT_EQ(not_found, "Alp9Ori  not found");
  EXPECT_EQ(Find_Designation("Alp Ori", not_found), 2061);  // superscript blank compared
  // Two-letter Greek abbreviations with a superscript: Mu1 and Mu2 Sco.
  EXPECT_EQ(Find_Designation("Mu1Sco", not_found), 6247);
  EXPECT_EQ(Find_Designation("Mu2Sco", not_found), 6252);
  EXPECT_EQ(Find_Designation("Pi3Ori", not_found), 1543);
  EXPECT_EQ(Find_Designation("Mu9Sco", not_found), 0);
  EXPECT_EQ(not_found, "Mu9Sco  not found");
  Console_Force_Terminal(-1, false);
}

// The 14 entries removed from the catalogue (novae, clusters) keep their
// numbers with a blank place: naming one is refused, never a point at RA 0,
// Dec 0.
TEST(Pointsky_Death, EntriesWithoutPlaceAreRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int removed[] = {92, 95, 182, 1057, 1841, 2472, 2496, 3515, 3671, 6309, 6515, 7189, 7539, 8296};
  // The help pages that follow the message read no key from a terminal.
  static const Key_Source no_keys = {[] { return false; }, [] { return Key_End; }};
  for (int hr : removed) {
    const std::string item = "HR" + std::to_string(hr);
    EXPECT_EXIT(
        {
          Start_Pointsky();
          Console_Force_Terminal(0, false);
          Set_Key_Source(&no_keys);
          Pointsky_Item(item);
        },
        testing::ExitedWithCode(Exit_Usage), "")
        << item;
  }
  // The stars around them are points.
  Start_Pointsky();
  Console_Force_Terminal(0, false);
  testing::internal::CaptureStdout();
  for (const char* item : {"HR91", "HR93", "HR8297"}) Pointsky_Item(item);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Pointsky.Count, 3);
  EXPECT_EQ(shown.find("There is no place"), std::string::npos);
  Console_Force_Terminal(-1, false);
}

}  // namespace
