#include "astro/calendar.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "astro/angles.hpp"
#include "common/observing.hpp"

namespace {

struct Forcing : testing::Test {
  void TearDown() override {
    Force_Julian = false;
    Force_Gregorian = false;
  }
};

TEST(JulianDate, ReferenceValues) {
  struct Case {
    int y, m, d;
    double jd;
  } cases[] = {
      {2000, 1, 1, 2451544.5},  {1900, 1, 1, 2415020.5},  {1970, 1, 1, 2440587.5},
      {1984, 1, 1, 2445700.5},  {0, 1, 1, 1721057.5},     {-4712, 1, 1, -0.5},
      {1582, 10, 15, 2299160.5}, {1582, 10, 4, 2299159.5}, {1582, 10, 10, 2299165.5},
      {1957, 10, 4, 2436115.5},  // Meeus, Astronomical Algorithms, ex. 7.a (at 0 h)
      {333, 1, 27, 1842712.5},   // ex. 7.b, Julian calendar
      {2000, 1, 32, 2451575.5},  // day 32 of January is 1 February
      {2000, 3, 0, 2451603.5},   // day 0 is the last of February (leap year)
      {2001, 13, 1, 2452275.5},  // month 13 is January of the next year
  };
  for (const Case& c : cases)
    EXPECT_EQ(Julian_Date(c.y, c.m, c.d), c.jd) << c.y << "-" << c.m << "-" << c.d;
}

TEST_F(Forcing, ForcedCalendars) {
  Force_Gregorian = true;
  EXPECT_EQ(Julian_Date(1000, 1, 1), 2086302.5);
  Force_Gregorian = false;
  EXPECT_EQ(Julian_Date(1000, 1, 1), 2086307.5);
  Force_Julian = true;
  EXPECT_EQ(Julian_Date(2000, 1, 1), 2451557.5);
  Force_Gregorian = true;  // both: the Gregorian correction applies
  EXPECT_EQ(Julian_Date(2000, 1, 1), 2451544.5);
}

TEST(CivilDate, InvertsJulianDateAcrossTheSwitch) {
  Civil_Date d = Civil_Date_Of(2299160.5, 0);
  EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 15821015);
  d = Civil_Date_Of(2299159.5, 0);
  EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 15821004);
  // Every 37th day from 1000 to 2400 comes back.
  for (double jd = 2086302.5; jd < 2597641.5; jd += 37) {
    d = Civil_Date_Of(jd, 0);
    ASSERT_EQ(Julian_Date(d.year, d.month, d.day), jd) << jd;
  }
}

// Before JD -0.5 (year -4712) the day count must go down, not toward zero:
// the day, the hour and the weekday of the day before the count's epoch.
TEST(CivilDate, BeforeTheEpochOfTheDayCount) {
  struct Case {
    double jd;
    int ymd;
    double ut_hours;
    int weekday;
  } cases[] = {
      {-0.5, -47120101, 0, 1},       // Monday, 1 January 4713 BC
      {-0.75, -47131231, 18, 7},     // 18 h of the day before, a Sunday
      {-1.5, -47131231, 0, 7},       // its midnight
      {-365.5, -47130101, 0, 7},     // year -4713 is a common year
      {-366.5, -47141231, 0, 6},
      // 685 four-year cycles and 785 days back: 24 February of year -7450
      {-1000000.25, -74500224, 6, 7},
  };
  for (const Case& c : cases) {
    const Civil_Date d = Civil_Date_Of(c.jd, 0);
    EXPECT_EQ(d.year * 10000 + (d.year < 0 ? -1 : 1) * (d.month * 100 + d.day), c.ymd) << c.jd;
    EXPECT_EQ(Weekday_Of(c.jd, 0), c.weekday) << c.jd;
    Calendar_Date(c.jd, 0, English);
    EXPECT_EQ(Observing_Setup.Ut_Hours, c.ut_hours) << c.jd;
  }
  // JD 6 is the Sunday after the Monday of JD 0, JD 7 the next Monday.
  EXPECT_EQ(Weekday_Of(6.0, 0), 7);
  EXPECT_EQ(Weekday_Of(7.0, 0), 1);
}

TEST_F(Forcing, EveryDateComesBackOnBothSidesOfTheEpoch) {
  // Julian calendar from 10 000 BC to the switch.
  for (double jd = -2000000.5; jd < 2299160; jd += 29) {
    const Civil_Date d = Civil_Date_Of(jd, 0);
    ASSERT_EQ(Julian_Date(d.year, d.month, d.day), jd) << jd;
  }
  // The Gregorian calendar carried back to year 1.
  Force_Gregorian = true;
  for (double jd = 1721425.5; jd < 2299160; jd += 13) {
    const Civil_Date d = Civil_Date_Of(jd, 0);
    ASSERT_EQ(Julian_Date(d.year, d.month, d.day), jd) << jd;
  }
}

TEST(CivilDate, MidnightBelongsToTheNewDayInZoneTime) {
  // 23:00 UT on 31 December 1999 is 0 h of 1 January in zone UTC+1.
  const Civil_Date d = Civil_Date_Of(2451544.5 - 1.0 / 24, 1);
  EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 20000101);
}

TEST(CalendarDate, SetsTheObservingDateAndTime) {
  const std::string name = Calendar_Date(2451544.5, 1, English);
  EXPECT_EQ(name, "Saturday ");
  EXPECT_EQ(Observing_Setup.Year, 2000);
  EXPECT_EQ(Observing_Setup.Month, 1);
  EXPECT_EQ(Observing_Setup.Ut_Day, 1);
  EXPECT_EQ(Observing_Setup.Ut_Hours, 0);
  EXPECT_EQ(Observing_Setup.Hour, 1);
  EXPECT_EQ(Observing_Setup.Minute, 0);
  EXPECT_EQ(Observing_Setup.Second, 0);
  EXPECT_EQ(Observing_Setup.Time_Text, " 1: 0: 0");
  EXPECT_EQ(Calendar_Date(2451544.5 + 12.3456 / 24, 0, Czech), "Sobota ");
  EXPECT_EQ(Observing_Setup.Hour, 12);
  EXPECT_EQ(Observing_Setup.Minute, 20);
  EXPECT_EQ(Observing_Setup.Second, 44);  // 44.16 s, kept to whole seconds
  EXPECT_EQ(Observing_Setup.Hundredth, 0);
}

TEST(Weekdays, TablesAndCount) {
  EXPECT_EQ(Weekday_Of(2451544.5, 0), 6);  // Saturday
  EXPECT_EQ(Weekday_Of(2451545.5, 0), 7);
  EXPECT_EQ(Weekday_Of(2451546.5, 0), 1);
  EXPECT_EQ(Calendar_Date(2451546.5, 0, Czech), "Pond\x88l\xA1");
  EXPECT_EQ(Calendar_Date(2451546.5, 0, 3), "Monday   ");  // any other language
}

TEST(MonthStart, CommonYear) {
  const short want[12] = {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  for (int m = 0; m < 12; ++m) EXPECT_EQ(Month_Start[m], want[m]);
}

TEST(DeltaT, SamplesOfEachBranch) {
  const double j1984 = Julian_Date(1984, 1, 1);
  struct Case {
    double jd;
    double seconds;
  } cases[] = {
      {Julian_Date(1800, 1, 1), -34}, {Julian_Date(1899, 6, 1), -3},
      {Julian_Date(1950, 1, 1), 28},  {j1984 - 1, 51},
      {j1984, 51},  // J1984 itself still belongs to the second branch
      {j1984 + 1, 53},                {Julian_Date(2000, 1, 1), 65},
      {Julian_Date(2020, 1, 1), 80},  {Julian_Date(2040, 1, 1), 87},
  };
  for (const Case& c : cases) EXPECT_EQ(Delta_T(c.jd), c.seconds) << c.jd;
  // J1984 + 18000 (in 2033) already uses the third polynomial.
  EXPECT_NE(Delta_T(j1984 + 18000), Delta_T(j1984 + 17999.9));
  EXPECT_NEAR(Delta_T_Days(Julian_Date(2000, 1, 1)), 65.0 / 86400, 1e-15);
}

TEST(DeltaT, FarEpochsStayFinite) {
  EXPECT_GT(Delta_T(Julian_Date(-3000, 1, 1)), 32767);  // past 16 bits
  EXPECT_EQ(Delta_T(1e12), Delta_T(1e12));
}

TEST(SiderealTime, PublishedValues) {
  // Meeus, Astronomical Algorithms, ex. 12.a and 12.b: 1987 April 10.
  EXPECT_NEAR(Sidereal_Time_Jd(2446895.5, 0), 13 + 10 / 60.0 + 46.3668 / 3600, 0.1 / 3600);
  EXPECT_NEAR(Sidereal_Time_Jd(2446896.30625, 0), 8 + 34 / 60.0 + 57.0896 / 3600, 0.1 / 3600);
  // East longitude adds its hours.
  EXPECT_NEAR(Sidereal_Time_Jd(2446895.5, Deg_To_Rad(16.6)),
              13 + 10 / 60.0 + 46.3668 / 3600 + 16.6 / 15, 0.1 / 3600);
}

TEST(SiderealTime, FromTheObservingDate) {
  Observing_Setup.Year = 1987;
  Observing_Setup.Month = 4;
  Observing_Setup.Ut_Day = 10;
  double jd;
  const double lst = Sidereal_Time(19.35, 0, jd);
  EXPECT_NEAR(lst, 8 + 34 / 60.0 + 57.0896 / 3600, 0.1 / 3600);
  EXPECT_NEAR(jd, 2446896.30625, 1e-9);
  EXPECT_NEAR(Observing_Setup.Mjd_Moment, 46895.80625, 1e-9);
}

TEST(Obliquity, J2000AndState) {
  EXPECT_NEAR(Ecliptic_Obliquity.degrees, 23.4392911, 1e-12);
  EXPECT_NEAR(Obliquity(J2000 + 36525), 23.4392911 - 0.0130042 - 1.64e-06 + 5.39e-07, 1e-12);
  EXPECT_NEAR(Ecliptic_Obliquity.sine, std::sin(Deg_To_Rad(Ecliptic_Obliquity.degrees)), 1e-15);
  Obliquity(J2000);
  EXPECT_NEAR(Ecliptic_Obliquity.radians, Deg_To_Rad(23.4392911), 1e-15);
}

TEST(EpochYear, Centuries) {
  EXPECT_EQ(Epoch_Year(J2000), 2000);
  EXPECT_NEAR(Epoch_Year(J2000 + 36525), 2100, 1e-12);
  EXPECT_NEAR(Epoch_Year(2415020.0), 1900, 1e-9);  // B1900 is near, not equal
  EXPECT_NEAR(Epoch_Year(J2000 + 365.25), 2001, 1e-12);
}

// The observing date and zone time of a case, to the whole minute.
void Set_Zone_Time(int year, int month, int day, int hour, int minute, double zone) {
  Observing_Setup.Year = static_cast<decltype(Observing_Setup.Year)>(year);
  Observing_Setup.Month = static_cast<decltype(Observing_Setup.Month)>(month);
  Observing_Setup.Day = static_cast<decltype(Observing_Setup.Day)>(day);
  Observing_Setup.Hour = static_cast<decltype(Observing_Setup.Hour)>(hour);
  Observing_Setup.Minute = static_cast<decltype(Observing_Setup.Minute)>(minute);
  Observing_Setup.Second = 0;
  Observing_Setup.Hundredth = 0;
  Observing_Setup.Zone_Offset = zone;
}

TEST(UtMoment, HalfPastMidnightInZoneTwoOnTheFirst) {
  Set_Zone_Time(2024, 3, 1, 0, 30, 2);
  Observing_Setup.Longitude = 0;
  Ut_Moment();
  EXPECT_EQ(Observing_Setup.Ut_Day, 0);
  EXPECT_DOUBLE_EQ(Observing_Setup.Ut_Hours, 22.5);
  // Day 0 of March 2024 is 29 February.
  EXPECT_DOUBLE_EQ(Observing_Setup.Jd_Moment, Julian_Date(2024, 2, 29) + 22.5 / 24);
  EXPECT_DOUBLE_EQ(Observing_Setup.Mjd_Moment, Observing_Setup.Jd_Moment - Mjd_Offset);
  EXPECT_NEAR(Observing_Setup.Local_Sidereal,
              Sidereal_Time_Jd(Observing_Setup.Jd_Moment, 0), 1e-6);
}

TEST(UtMoment, LateZoneTimeWestOfGreenwich) {
  Set_Zone_Time(2024, 12, 31, 23, 0, -5);
  Ut_Moment();
  EXPECT_EQ(Observing_Setup.Ut_Day, 32);
  EXPECT_DOUBLE_EQ(Observing_Setup.Ut_Hours, 4);
  EXPECT_DOUBLE_EQ(Observing_Setup.Jd_Moment, Julian_Date(2025, 1, 1) + 4.0 / 24);
}

TEST(TerrestrialTime, ModelUnlessGiven) {
  Observing_Setup.Jd_Moment = Julian_Date(2000, 1, 1);
  Observing_Setup.Tt_Given = false;
  EXPECT_DOUBLE_EQ(Terrestrial_Time(), Observing_Setup.Jd_Moment + 65.0 / 86400);
  Observing_Setup.Tt_Given = true;
  Observing_Setup.Tt_Minus_Ut = 1.0 / 24;
  EXPECT_DOUBLE_EQ(Terrestrial_Time(), Observing_Setup.Jd_Moment + 1.0 / 24);
  Observing_Setup.Tt_Given = false;
}

}  // namespace
