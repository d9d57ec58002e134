// The caption of a map: its texts for given moments and places, and the
// parameters broken into lines. The Julian Dates of the cases come from
// Python's datetime (JD 2440587.5 + seconds since 1970 / 86400), the dates
// around the Gregorian reform from the calendar's own definition (the day
// after 4 October 1582, Julian, is 15 October 1582, Gregorian).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/stellkart/map/map_caption.hpp"

namespace {

using Lines = std::vector<std::string>;

TEST(Map_Caption, KindFollowsNdAndNdp) {
  EXPECT_EQ(Caption_Kind_Of(false, false), Caption_Kind::Moment);
  EXPECT_EQ(Caption_Kind_Of(true, false), Caption_Kind::None);
  EXPECT_EQ(Caption_Kind_Of(true, true), Caption_Kind::Parameters);
}

TEST(Map_Caption, MomentAndPlace) {
  struct Case {
    Caption_Moment moment;
    Lines lines;
  };
  const Case cases[] = {
      // The default test map: Velmora, 24 December 2000, 22 h zone time.
      {{2451903.375, 1, 16.6, 49.2, 800},
       {"Zone time 2000-12-24 22:00:00 (UT+1:00)", "UT 2000-12-24 21:00:00",
        "Longitude 16.60 E, latitude 49.20 N", "Faintness limit 8.00 mag"}},
      // A half-hour zone east of UT, past midnight: the zone's next day.
      {{2460538.3333333335, 5.5, 77.2, 28.6, 650},
       {"Zone time 2024-08-16 01:30:00 (UT+5:30)", "UT 2024-08-15 20:00:00",
        "Longitude 77.20 E, latitude 28.60 N", "Faintness limit 6.50 mag"}},
      // West and south: the zone's day before; no stars drawn.
      {{2460538.625, -4, -70.4, -24.6, -1},
       {"Zone time 2024-08-15 23:00:00 (UT-4:00)", "UT 2024-08-16 03:00:00",
        "Longitude 70.40 W, latitude 24.60 S", "No stars"}},
      // 23:59:59.6 rounds to the next day's midnight.
      {{2451545.4999953704, 0, 0, 0, 0},
       {"Zone time 2000-01-02 00:00:00 (UT+0:00)", "UT 2000-01-02 00:00:00",
        "Longitude 0.00 E, latitude 0.00 N", "Faintness limit 0.00 mag"}},
      // The reform: 4 October 1582 (Julian) is followed by 15 October.
      {{2299160.5 - 0.5 / 24, 1, -0.001, 90, 1234},
       {"Zone time 1582-10-15 00:30:00 (UT+1:00)", "UT 1582-10-04 23:30:00",
        "Longitude 0.00 E, latitude 90.00 N", "Faintness limit 12.34 mag"}},
      // Years before 1000 in four digits.
      {{1721423.5 + 0.25, 2, 16.6, 49.2, 800},
       {"Zone time 0001-01-01 08:00:00 (UT+2:00)", "UT 0001-01-01 06:00:00",
        "Longitude 16.60 E, latitude 49.20 N", "Faintness limit 8.00 mag"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Moment_Caption(c.moment), c.lines) << c.lines[0];
}

TEST(Map_Caption, ParametersInLinesOfTheWidth) {
  struct Case {
    std::vector<std::string> parameters;
    std::size_t width;
    Lines lines;
  };
  const Case cases[] = {
      {{}, 40, {"Stellkart"}},
      {{"D24.12.2000", "T22", "NDP"}, 40, {"Stellkart D24.12.2000 T22 NDP"}},
      {{"D24.12.2000", "T22", "NDP"}, 21, {"Stellkart D24.12.2000", "T22 NDP"}},
      {{"D24.12.2000", "T22", "NDP"}, 20, {"Stellkart", "D24.12.2000 T22 NDP"}},
      // A word longer than a line is cut into pieces; empty items vanish.
      {{"", "wPa_very_long_name.eps", "Q"}, 10, {"Stellkart", "wPa_very_l", "ong_name.e", "ps Q"}},
      {{"NDP"}, 0, {"S", "t", "e", "l", "l", "k", "a", "r", "t", "N", "D", "P"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Parameter_Caption("Stellkart", c.parameters, c.width), c.lines) << c.width;
}

}  // namespace
