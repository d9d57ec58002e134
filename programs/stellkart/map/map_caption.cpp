#include "programs/stellkart/map/map_caption.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "astro/calendar.hpp"
#include "common/convert.hpp"
#include "common/datetext.hpp"
#include "plot/plot_device.hpp"

namespace {

// The Julian Date of 1970-01-01 0 h UT, where the clock's instants count
// from.
constexpr double Unix_Epoch_Jd = 2440587.5;
constexpr double Seconds_Per_Day = 86400;
// Some 30 million years either way, as the clock's instants reach.
constexpr double Seconds_Reach = 1e15;

constexpr char Moment_Block[] =
    "\r\n% Caption, the moment and place of the map:\r\n% [ Format is:\r\n"
    "% x  y  x-shift  y-shift  angle  (string) justification_procedure ]";
constexpr char Parameters_Block[] =
    "\r\n% Caption, the parameters of the map:\r\n% [ Format is:\r\n"
    "% x  y  x-shift  y-shift  angle  (string) justification_procedure ]";
constexpr char Block_End[] = " (end of Caption)";

// The instant of a Julian Date (UT), to the whole second.
Utc_Instant Instant_Of(double jd) {
  const double seconds = std::clamp((jd - Unix_Epoch_Jd) * Seconds_Per_Day, -Seconds_Reach, Seconds_Reach);
  return Utc_Instant{std::llround(std::isfinite(seconds) ? seconds : 0), 0};
}

std::string Two_Digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Year_Text(int year) {
  std::string digits = std::to_string(std::abs(year));
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return (year < 0 ? "-" : "") + digits;
}

// "2000-12-24 22:00:00": the instant in the zone UT + offset. The time of
// day comes from the clock's arithmetic; the date is that of the noon of
// the same day in the map's calendar, so no rounding near midnight can
// move it to a neighbouring day.
std::string Date_Time_Text(Utc_Instant instant, double offset) {
  const Zone_Date_Time t = Zone_Time_Of(instant, offset);
  const double second_of_day = t.Hour * 3600.0 + t.Minute * 60.0 + t.Second;
  const double zone_seconds = static_cast<double>(instant.Seconds) + offset * 3600;
  const double noon = Unix_Epoch_Jd + (zone_seconds - second_of_day) / Seconds_Per_Day + 0.5;
  const Civil_Date day = Civil_Date_Of(noon, 0);
  return Year_Text(day.year) + "-" + Two_Digits(day.month) + "-" + Two_Digits(day.day) + " " +
         Two_Digits(t.Hour) + ":" + Two_Digits(t.Minute) + ":" + Two_Digits(t.Second);
}

// "UT+1:00", "UT-4:00", "UT+5:30".
std::string Offset_Text(double offset) {
  const long long minutes = std::llround(std::clamp(std::isfinite(offset) ? offset : 0, -48.0, 48.0) * 60);
  const long long size = std::llabs(minutes);
  return std::string("UT") + (minutes < 0 ? "-" : "+") + std::to_string(size / 60) + ":" +
         Two_Digits(static_cast<int>(size % 60));
}

// "16.60 E": degrees with two decimals and the letter of the side.
std::string Side_Text(double degrees, char positive, char negative) {
  const bool below = Round_Nearest(degrees * 100) < 0;
  return Real_Text(std::fabs(degrees), 1, 2) + " " + (below ? negative : positive);
}

}  // namespace

Caption_Kind Caption_Kind_Of(bool no_date, bool print_parameters) {
  if (print_parameters) return Caption_Kind::Parameters;
  return no_date ? Caption_Kind::None : Caption_Kind::Moment;
}

std::vector<std::string> Moment_Caption(const Caption_Moment& m) {
  const Utc_Instant instant = Instant_Of(m.Jd);
  return {
      "Zone time " + Date_Time_Text(instant, m.Zone_Offset) + " (" + Offset_Text(m.Zone_Offset) + ")",
      "UT " + Date_Time_Text(instant, 0),
      "Longitude " + Side_Text(m.Longitude, 'E', 'W') + ", latitude " + Side_Text(m.Latitude, 'N', 'S'),
      m.Limit < 0 ? std::string("No stars") : "Faintness limit " + Real_Text(m.Limit / 100.0, 1, 2) + " mag",
  };
}

std::vector<std::string> Parameter_Caption(std::string_view program,
                                           const std::vector<std::string>& parameters,
                                           std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  std::vector<std::string> words = {std::string(program)};
  words.insert(words.end(), parameters.begin(), parameters.end());
  std::vector<std::string> lines;
  std::string line;
  for (std::string_view word : words) {
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() <= width) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    while (word.size() > width) {
      lines.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    line.assign(word);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::size_t Caption_Width() {
  const double margin = Caption_Margin_Mm / Plot_Picture.Unit_Mm;
  const double across = (Plot_Picture.Picture_Width - 2 * margin) * Plot_Picture.Unit_Mm;
  return static_cast<std::size_t>(std::max(across / Caption_Char_Mm, 1.0));
}

void Draw_Caption(Caption_Kind kind, const std::vector<std::string>& lines) {
  if (kind == Caption_Kind::None || lines.empty()) return;
  Write_Comment(kind == Caption_Kind::Moment ? Moment_Block : Parameters_Block);
  const double unit = Plot_Picture.Unit_Mm;
  const std::int32_t x = Round_Nearest(Caption_Margin_Mm / unit);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::int32_t y = Round_Nearest((Caption_Top_Mm + static_cast<double>(i) * Caption_Line_Mm) / unit);
    Draw_Text(x, y, lines[i], 'l', 0);
  }
  Write_Comment(Block_End);
}
