#include "programs/suntables/altimark_lines.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/planets.hpp"
#include "astro/refraction.hpp"
#include "astro/sun.hpp"
#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/observing.hpp"

namespace {

// Farthest JD from J2000.0 that is computed (days).
constexpr double Farthest_Days = 1e7;

// The azimuth and height appended to a line whose JD (UT) is jd.
std::string Sun_Annotation(double jd) {
  const double tt_minus_ut = Observing_Setup.Tt_Given ? Observing_Setup.Tt_Minus_Ut : Delta_T_Days(jd);
  const double sidereal = Sidereal_Time_Jd(jd, Observing_Setup.Longitude);
  Planet_Place earth;
  Planet_Position(Planet_Earth, jd + tt_minus_ut, earth);
  const double sun_longitude = Bas_Int(earth.longitude + 180.0, 360);
  double right_ascension = 0, declination = 0;
  Sun_Equatorial(sun_longitude, right_ascension, declination);
  double azimuth = 0, height = 0, parallactic = 0, air_mass = 0;
  Apparent_Horizontal(sidereal, right_ascension, declination, azimuth, height, parallactic,
                      air_mass);
  return Real_Text(azimuth, 6, 1) + Real_Text(height, 6, 1);
}

// Bytes of a line read and written at a time.
constexpr std::size_t Part_Bytes = 65536;

// The first item of a line as Word_At(1) gives it (blanks before it
// skipped, ended by a blank or a tab, cut at 255 characters), gathered from
// the parts of the line as they pass.
struct First_Item {
  std::string text;
  bool begun = false, ended = false;

  void Take(std::string_view part) {
    for (const char c : part) {
      if (ended) return;
      if (!begun && c == ' ') continue;
      begun = true;
      if (c == ' ' || c == '\t' || text.size() == Text_Limit) {
        ended = true;
        return;
      }
      text.push_back(c);
    }
  }
};

// The JD of a line: its first item, or 0 when that is no number. A number
// beyond ten million days of J2000.0 (some 27000 years, far past what the
// series and the TT - UT model serve) would make the angles run away and end
// the run, losing the lines behind it; it counts as no number as well.
double Line_Jd(const First_Item& item) {
  const double jd = Text_Real(item.text);
  return std::fabs(jd - J2000) <= Farthest_Days ? jd : 0.0;
}

// Writes the line again as it passes and appends the Sun's azimuth and
// height for its JD.
void Annotate_Line(Text_File& input, std::string& part, bool complete) {
  First_Item item;
  while (true) {
    item.Take(part);
    Console_Write_User(part);
    if (complete) break;
    Read_Line_More(input, part, Part_Bytes, complete);
  }
  Console_Line(Sun_Annotation(Line_Jd(item)));
}

}  // namespace

void Start_Annotation() {
  // PR, CT and RH are not read: the factor is that of the default air,
  // computed once.
  Refract(0.0);
  Refraction.Factor_Stale = false;
}

void Annotate_Lines(Text_File& input) {
  std::string part;
  bool complete = false;
  while (Read_Line_Start(input, part, Part_Bytes, complete)) Annotate_Line(input, part, complete);
}
