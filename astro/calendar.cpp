#include "astro/calendar.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

#include "astro/angles.hpp"
#include "common/convert.hpp"
#include "common/observing.hpp"

bool Force_Julian = false;
bool Force_Gregorian = false;

namespace {

// The switch of calendars: 1582-10-15 is the first Gregorian day, day
// number 2299161 in Calendar_Date's count.
constexpr int Switch_Day_Number = 2299161;

// 0.0657098221 h is what sidereal time gains on mean time in one day; the
// JD-based form carries it as 24.065709823 h per mean day.
constexpr double Sidereal_Hours_Per_Day = 24.065709823;
constexpr double Sidereal_Rate = 1.0027379093;

constexpr int Month_Length[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

double Trunc(double x) { return std::trunc(x); }

// The whole day count and the fraction of the day below it: the same as
// trunc and frac for the JDs of the calendar range, and still the right day
// before JD -0.5 (year -4712), where cutting toward zero would step a day
// forward and give the hour a minus sign.
double Floor(double x) { return std::floor(x); }
double Day_Fraction(double x) { return x - std::floor(x); }

// A whole number as int, held at the int range (dates far outside the
// calendar give meaningless but harmless values, no overflow).
int Saturated_Int(double x) {
  if (!(x > -2147483647.0)) return -2147483647;
  if (x > 2147483647.0) return 2147483647;
  return static_cast<int>(x);
}
double Frac(double x) { return x - std::trunc(x); }

// Greenwich mean sidereal time at 0 h UT, hours, T in Julian centuries
// from J2000.0 (the 1982 polynomial).
double Sidereal_At_Midnight(double t) {
  return 6.697374558 + t * (2400.05133691 + t * (2.58622e-05 - 1.7e-09 * t));
}

Obliquity_State Obliquity_Of(double jd) {
  const double t = (jd - J2000) / 36525;
  const double degrees = 23.4392911 + t * (-0.0130042 + t * (-1.64e-06 + t * 5.39e-07));
  const double radians = Deg_To_Rad(degrees);
  return {radians, std::sin(radians), std::cos(radians), degrees};
}

// Hour, minute and second of the observing setup from a text of hours,
// minutes and seconds joined by colons; the hundredth becomes 0.
void Set_Time_From_Text(const std::string& text) {
  long parts[3] = {0, 0, 0};
  const char* p = text.c_str();
  for (long& part : parts) {
    char* end;
    part = std::strtol(p, &end, 10);
    if (*end != ':') break;
    p = end + 1;
  }
  Observing_Setup.Hour = static_cast<decltype(Observing_Setup.Hour)>(parts[0]);
  Observing_Setup.Minute = static_cast<decltype(Observing_Setup.Minute)>(parts[1]);
  Observing_Setup.Second = static_cast<decltype(Observing_Setup.Second)>(parts[2]);
  Observing_Setup.Hundredth = 0;
}

// Whole seconds by the system's rounding rule, for any size.
double Whole_Seconds(double x) {
  if (std::fabs(x) < 2e9) return Round_Nearest(x);
  return std::floor(x + 0.5);
}

}  // namespace

Obliquity_State Ecliptic_Obliquity = Obliquity_Of(J2000);

namespace {
// Built from the month lengths: the day of the year each month begins.
constexpr std::array<short, 12> Build_Month_Start() {
  std::array<short, 12> start{};
  short day = 1;
  for (int m = 0; m < 12; ++m) {
    start[m] = day;
    day = static_cast<short>(day + Month_Length[m]);
  }
  return start;
}
}  // namespace

const std::array<short, 12> Month_Start = Build_Month_Start();

double Julian_Date(int year, int month, int day) {
  double y = year, m = month;
  if (month == 1 || month == 2) {
    y -= 1;
    m += 12;
  }
  const bool after_switch =
      year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day > 14)));
  double b = 0;
  if ((!Force_Julian && after_switch) || Force_Gregorian) {
    const double a = Trunc(y / 100);
    b = 2 - a + Trunc(a / 4);
  }
  const double c = y >= 0 ? Trunc(365.25 * y) : Trunc(365.25 * y - 0.75);
  return day + Trunc(30.6001 * (m + 1)) + 1720994.5 + b + c;
}

Civil_Date Civil_Date_Of(double jd, double zone_offset) {
  // 0.50001 puts an instant that falls exactly on midnight into the new day.
  const double z = Floor(jd + zone_offset / 24 + 0.50001);
  double b;
  if ((z < Switch_Day_Number && !Force_Gregorian) || Force_Julian) {
    b = z + 1524;
  } else {
    const double alpha = Floor((z - 1867216.25) / 36524.25);
    b = z + alpha - Floor(alpha / 4) + 1525;
  }
  const double c = Floor((b - 122.1) / 365.25);
  const double d = Floor(365.25 * c);
  const double e = Floor((b - d) / 30.6001);
  Civil_Date date;
  date.day = Saturated_Int(b - d - Floor(30.6001 * e));
  date.month = Saturated_Int(e <= 13 ? e - 1 : e - 13);
  date.year = Saturated_Int(date.month >= 3 ? c - 4716 : c - 4715);
  return date;
}

int Weekday_Of(double jd, double zone_offset) {
  // Whole days counted down and a true remainder, so that dates before
  // JD 7 count on as well.
  const double n = Floor(jd + zone_offset / 24 - 6.49999);
  const double r = n - 7 * std::floor(n / 7);
  return static_cast<int>(r) + 1;
}

std::string Calendar_Date(double jd, double zone_offset, int language) {
  const int weekday = Weekday_Of(jd, zone_offset);
  const Civil_Date date = Civil_Date_Of(jd, zone_offset);
  Observing_Setup.Year = static_cast<decltype(Observing_Setup.Year)>(date.year);
  Observing_Setup.Month = static_cast<decltype(Observing_Setup.Month)>(date.month);
  Observing_Setup.Ut_Day = static_cast<decltype(Observing_Setup.Ut_Day)>(date.day);
  Observing_Setup.Ut_Hours = Day_Fraction(jd + 0.5) * 24;
  // The zone time goes through its text, so it is kept to whole seconds.
  const double zone_hours = Day_Fraction(jd + zone_offset / 24 + 0.5) * 24;
  Observing_Setup.Time_Text = Hours_Text(zone_hours);
  Set_Time_From_Text(Observing_Setup.Time_Text);
  return std::string(language == Czech ? Weekday_Czech[weekday - 1] : Weekday_English[weekday - 1]);
}

double Delta_T(double jd) {
  static const double j1984 = Julian_Date(1984, 1, 1);
  static const double j1970 = Julian_Date(1970, 1, 1);
  static const double j1900 = Julian_Date(1900, 1, 1);
  static const double j0 = Julian_Date(0, 1, 1);
  double seconds;
  if (j1984 < jd && jd < j1984 + 18000) {
    seconds = 41.9 + 0.77 * (jd - j1970) / 365.25;
  } else if (j1900 < jd && jd <= j1984) {
    const double t = (jd - j1900) / 365.25;
    seconds = -7.18 + t * (2.44 + t * (-0.0745 + t * (0.00102 + t * -4.53e-06)));
  } else {
    const double t = (jd - j0) / 365.25;
    seconds = 13940 +
              t * (-20.5 + t * (0.009323 + t * (-7.594e-07 + t * (-4.107e-10 + t * 7.723e-14))));
  }
  return Whole_Seconds(seconds);
}

double Delta_T_Days(double jd) { return Delta_T(jd) / 3600 / 24; }

double Sidereal_Time(double ut_hours, double longitude, double& jd) {
  const double jd0 =
      Julian_Date(Observing_Setup.Year, Observing_Setup.Month, Observing_Setup.Ut_Day);
  const double t = (jd0 - J2000) / 36525;
  Observing_Setup.Mjd_Moment = jd0 - Mjd_Offset + ut_hours / 24;
  jd = Observing_Setup.Mjd_Moment + Mjd_Offset;
  const double lst =
      Sidereal_At_Midnight(t) + Sidereal_Rate * ut_hours + Rad_To_Deg(longitude) / 15;
  return Bas_Int(lst, 24);
}

double Sidereal_Time_Jd(double jd, double longitude) {
  const double days = Trunc(jd + 0.5) - J2000;
  const double t = (days - 0.5) / 36525;
  const double lst = Sidereal_At_Midnight(t) + Frac(jd + 0.5) * Sidereal_Hours_Per_Day +
                     Rad_To_Deg(longitude) / 15;
  return Bas_Int(lst, 24);
}

double Obliquity(double jd) {
  Ecliptic_Obliquity = Obliquity_Of(jd);
  return Ecliptic_Obliquity.degrees;
}

double Epoch_Year(double jd) { return 2000 + (jd - J2000) * 100 / 36525; }

void Ut_Moment() {
  Observing_Record& s = Observing_Setup;
  const double zone_hours =
      ((s.Hundredth / 100.0 + s.Second) / 60 + s.Minute) / 60 + s.Hour;
  const double u = zone_hours - s.Zone_Offset;
  s.Ut_Day = s.Day;
  if (u < 0) s.Ut_Day = static_cast<decltype(s.Ut_Day)>(s.Day - 1);
  if (u >= 24) s.Ut_Day = static_cast<decltype(s.Ut_Day)>(s.Day + 1);
  s.Ut_Hours = Bas_Int(u, 24);
  double jd;
  s.Local_Sidereal = Sidereal_Time(s.Ut_Hours, s.Longitude, jd);
  s.Jd_Moment = jd;
}

void Init_Time_Scales() {
  Obliquity(J2000);
  Ut_Moment();
}

double Terrestrial_Time() {
  if (!Observing_Setup.Tt_Given) Observing_Setup.Tt_Minus_Ut = Delta_T_Days(Observing_Setup.Jd_Moment);
  return Observing_Setup.Jd_Moment + Observing_Setup.Tt_Minus_Ut;
}
