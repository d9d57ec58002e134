#pragma once
// The time axis of every computation: Julian Dates (UT unless TT is said),
// civil dates and back with the Julian/Gregorian switch of 1582, TT - UT
// from a built-in model, sidereal time and the obliquity of the ecliptic.
#include <array>
#include <string>

#include "common/datetext.hpp"

// JD - MJD.
inline constexpr double Mjd_Offset = 2400000.5;
// JD of J2000.0.
inline constexpr double J2000 = 2451545.0;

// Calendar forcing (the star map's FJ and FG); both false at start. With
// both set, Julian_Date applies the Gregorian correction and Calendar_Date
// the Julian rule.
extern bool Force_Julian;
extern bool Force_Gregorian;

// The mean obliquity of the ecliptic in force: set for J2000.0 at start,
// again by Obliquity() for another date.
struct Obliquity_State {
  double radians;
  double sine;
  double cosine;
  double degrees;
};
extern Obliquity_State Ecliptic_Obliquity;

// The weekday and month names (English and Czech) are those of the date
// text module, common/datetext.hpp.
// Day of the year on which each month begins in a common year.
extern const std::array<short, 12> Month_Start;

enum Language { English = 1, Czech = 2 };

// JD of 0 h UT of the given day. Months and days outside their ranges count
// on arithmetically (day 0 is the last day of the month before).
double Julian_Date(int year, int month, int day);

// The civil date of a JD in zone time (zone offset in hours), without any
// side effects.
struct Civil_Date {
  int year;
  int month;
  int day;
};
Civil_Date Civil_Date_Of(double jd, double zone_offset);

// Weekday name of jd in the given language; sets Year, Month and Ut_Day of
// the observing setup to the calendar date in zone time (Day keeps its
// value), Ut_Hours, and the zone time of day with its text.
std::string Calendar_Date(double jd, double zone_offset, int language);

// 1 (Monday) to 7 (Sunday).
int Weekday_Of(double jd, double zone_offset);

// TT - UT in whole seconds, and in days.
double Delta_T(double jd);
double Delta_T_Days(double jd);

// Local sidereal time (hours) at ut_hours of the UT date Year, Month,
// Ut_Day of the observing setup, longitude in radians. Sets Mjd_Moment and
// gives the JD of the moment.
double Sidereal_Time(double ut_hours, double longitude, double& jd);
// Local sidereal time (hours) of jd, longitude in radians.
double Sidereal_Time_Jd(double jd, double longitude);

// Mean obliquity of jd in degrees; sets Ecliptic_Obliquity.
double Obliquity(double jd);

// 2000 + (jd - J2000) / 365.25.
double Epoch_Year(double jd);

// Start-up after Init_Observing_Setup: the obliquity for J2000.0 and the
// UT moment of the clock defaults.
void Init_Time_Scales();

// Terrestrial Time of the observing moment (JD): Jd_Moment + Tt_Minus_Ut,
// which the TT - UT model supplies first when no TT parameter was given.
double Terrestrial_Time();

// Derives the UT day and hours, JD, MJD and local sidereal time of the
// observing setup from its zone date and time.
void Ut_Moment();
