// Nights: for a run of dates, when the Sun's centre reaches a given height
// below the horizon in the morning and in the evening, with twilight,
// declination, equation of time, night length and the azimuth of the
// evening moment, and their averages; on the console and, with W, in a file.
//
// Every date is taken at local mean noon: the Sun's declination and the
// equation of time of that moment give both times by one step.
#include <cmath>
#include <string>
#include <string_view>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/sun.hpp"
#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/files.hpp"
#include "common/observing.hpp"
#include "programs/suntables/nights_options.hpp"

namespace {

const char Degree[] = "\xF8";

// What sidereal time gains on mean time per day, hours.
constexpr double Sidereal_Gain_Per_Day = 0.0657098221;
// The height of the Sun's centre at which twilight is counted from.
constexpr double Twilight_Start = -0.8;
struct Nights_Sums {
  long dates = 0, with_times = 0, with_twilight = 0;
  double morning = 0, evening = 0, twilight = 0, declination = 0, equation = 0, night = 0,
         west_departure = 0;
};

// The output: the console always, the table file with W (its lines end
// with CR LF).
struct Nights_Output {
  Text_File file;
  bool to_file = false;

  void Both(const std::string& line) {
    Console_Line(line);
    File(line);
  }
  void File(const std::string& line) {
    if (to_file) Write_Line(file, line);
  }
};

// Hours as whole hours (truncated) and minutes rounded, a rounded 60
// carried into the hour.
std::string Clock_Text(double hours, int hour_width) {
  long whole = static_cast<long>(std::trunc(hours));
  long minutes = Round_Nearest((hours - static_cast<double>(whole)) * 60);
  if (minutes == 60) {
    minutes = 0;
    ++whole;
  }
  return Int_Text(whole, hour_width) + ":" + Int_Text(minutes, 2);
}

std::string Figures_Text(double morning, double evening, bool has_twilight, double twilight,
                         double declination, double equation_minutes, double night,
                         double west_departure) {
  return Clock_Text(morning, 3) + Clock_Text(evening, 4) +
         (has_twilight ? Real_Text(twilight, 7, 1) : std::string(7, ' ')) +
         Real_Text(declination, 8, 2) + Real_Text(equation_minutes, 8, 1) +
         Real_Text(night, 7, 2) + Real_Text(west_departure, 7, 1);
}

const char Units_Line[] = "                       h:min     / 1 min   /1\xF8   /1min   /1h    /1\xF8";

void Write_Heading(Nights_Output& out, const Nights_Options& options) {
  const double longitude = Rad_To_Deg(Observing_Setup.Longitude);
  const double latitude = Rad_To_Deg(Observing_Setup.Latitude);
  if (out.to_file) {
    out.File("");
    out.File("Nights - ends and starts of nights, twilight and the Sun's motion");
    out.File("         computed at local mean noon of each date");
    out.File("");
  }
  out.Both("");
  out.Both("The centre of Sun is at a place with coordinates [Lambda=" +
           Real_Text(longitude, 4, 1) + Degree + ", Phi=" + Real_Text(latitude, 3, 1) + Degree +
           "]");
  out.Both(" in an angular height of h =" + Real_Text(options.night_height, 4, 1) + Degree);
  out.Both(" in the following morning and evening moments (given in UTC+" +
           Real_Text(Observing_Setup.Zone_Offset, 2, 0) + "h):");
  out.Both("");
  out.Both(" year-month-day  morning evening twilight decl.  >mean  night   A-W");
  out.Both(Units_Line);
  out.Both("");
}

void Write_Explanation(Nights_Output& out, bool to_console) {
  static const char* const lines[] = {
      "",
      "Meaning of remaining columns:",
      " Twilight    is an interval to/from h=-0.8\xF8",
      " Declination of Sun is given for the moment of local mean noon,",
      " >Mean       says how much is the Sun ahead of the mean time,",
      " Night       is the time the Sun travels below h,",
      " A-W         is departure of solar azimuth from the west when at h afternoon.",
      "",
  };
  for (const char* line : lines) {
    if (to_console)
      Console_Line(line);
    else
      out.File(line);
  }
}

// The averages block: "Average for" the days, "from" the values and the
// averages in the row layout.
std::string Average_Lines(const Nights_Options& options, const Nights_Sums& sums,
                          std::string& second_line) {
  const double n = static_cast<double>(sums.with_times);
  const bool has_twilight = sums.with_twilight > 0;
  second_line =
      "from" + Int_Text(sums.with_times, 4) + " values is" +
      Figures_Text(sums.morning / n, sums.evening / n, has_twilight,
                   has_twilight ? sums.twilight / static_cast<double>(sums.with_twilight) : 0,
                   sums.declination / n, sums.equation / n, sums.night / n,
                   sums.west_departure / n);
  return "Average for" + Int_Text(options.span_days + 1, 4) + " days";
}

void Write_Averages(Nights_Output& out, const Nights_Options& options, const Nights_Sums& sums) {
  std::string from_line;
  const std::string days_line = Average_Lines(options, sums, from_line);
  if (sums.with_times > 5) {
    Console_Line();
    Console_Line(" year-month-day  morning evening twilight decl.  >Mean \"night\"  A-W");
    Console_Line(Units_Line);
    Console_Line();
  }
  Console_Line(days_line);
  Console_Line(from_line);
  Write_Explanation(out, true);
  if (out.to_file) {
    out.File("");
    out.File(" year-month-day  morning evening twilight decl.  > EuT \"night\"  A-W");
    out.File(Units_Line);
    out.File("");
    out.File(days_line);
    out.File(from_line);
    Write_Explanation(out, false);
  }
}

void Open_Output(Nights_Output& out, const Nights_Options& options) {
  if (!options.write_file) return;
  if (!Create_Output(out.file, options.file_name)) Stop_Program(Exit_Failure);
  out.to_file = true;
}

// Labels of the first row of a month and of a new year; blanks otherwise.
struct Row_Labels {
  int last_month = 0;
  int largest_year = 0;
  std::string year = "     ", month = "   ";

  void Update(int year_now, int month_now, long step_days) {
    if (month_now != last_month || step_days > 335) {
      month = Int_Text(month_now, 2) + "-";
      last_month = month_now;
      if (year_now >= 0 && year_now > largest_year) {
        year = Int_Text(year_now, 4) + "-";
        largest_year = year_now;
      }
    }
  }
  void Blank() {
    year = "     ";
    month = "   ";
  }
};

void Write_Rows(Nights_Output& out, const Nights_Options& options, double noon_ut,
                double noon_sidereal, double jd, Nights_Sums& sums) {
  const double zone = Observing_Setup.Zone_Offset;
  Row_Labels labels;
  jd -= static_cast<double>(options.step_days);
  for (long k = 0; k <= options.span_days; k += options.step_days) {
    ++sums.dates;
    jd += static_cast<double>(options.step_days);
    double alpha, delta;
    Sun_Equatorial(Sun_Longitude(jd), alpha, delta);
    // Equation of time, hours: positive when the Sun is ahead of mean time.
    double equation =
        Bas_Int(noon_sidereal + static_cast<double>(k) * Sidereal_Gain_Per_Day - alpha / 15, 24);
    if (equation > 12) equation -= 24;
    const std::string weekday = Calendar_Date(jd, zone, English).substr(0, 7);
    labels.Update(Observing_Setup.Year, Observing_Setup.Month, options.step_days);
    const std::string date_part =
        labels.year + labels.month + Int_Text(Observing_Setup.Ut_Day, 2) + " " + weekday;
    double t, azimuth;
    std::string refusal;
    if (!Semi_Arc(options.night_height, delta, t, azimuth, refusal)) {
      out.Both(date_part + " The Sun centre is " + refusal + " than the given height");
    } else {
      ++sums.with_times;
      const double morning = noon_ut + zone - t - equation;
      const double evening = noon_ut + zone + t - equation;
      double t_start, azimuth_start;
      const bool has_twilight =
          Semi_Arc(Twilight_Start, delta, t_start, azimuth_start, refusal);
      const double twilight = has_twilight ? (t - t_start) * 60 : 0;
      if (has_twilight) {
        ++sums.with_twilight;
        sums.twilight += twilight;
      }
      const double night = 24 - 2 * t;
      const double west_departure = azimuth - 90;
      sums.morning += morning;
      sums.evening += evening;
      sums.declination += delta;
      sums.equation += 60 * equation;
      sums.night += night;
      sums.west_departure += west_departure;
      out.Both(date_part + Figures_Text(morning, evening, has_twilight, twilight, delta,
                                        60 * equation, night, west_departure));
    }
    if (sums.dates % 3 == 0) out.Both("");
    labels.Blank();
  }
}

}  // namespace

int main(int argc, char** argv) {
  Open_Standard_Descriptors();
  Init_Observing_Setup();
  Init_Time_Scales();
  Nights_Options options;
  Read_Nights_Parameters(argc, argv, options);
  Nights_Output out;
  Open_Output(out, options);

  // Local mean noon of the starting date, in UT; the UT date may be the
  // day before or after.
  double noon_ut = 12 - Rad_To_Deg(Observing_Setup.Longitude) / 15;
  int day = Observing_Setup.Day;
  if (noon_ut < 0) --day;
  if (noon_ut > 24) ++day;
  noon_ut = Bas_Int(noon_ut, 24);
  Observing_Setup.Ut_Day = static_cast<decltype(Observing_Setup.Ut_Day)>(day);
  double noon_jd;
  const double noon_sidereal = Sidereal_Time(noon_ut, Observing_Setup.Longitude, noon_jd);

  Write_Heading(out, options);
  Nights_Sums sums;
  Write_Rows(out, options, noon_ut, noon_sidereal, noon_jd, sums);
  if (sums.with_times >= 2) Write_Averages(out, options, sums);
  Close_File(out.file);
  Stop_Program(Exit_Ok);
}
