// Altimark: annotates a text file whose lines begin with a Julian Date with
// the Sun's azimuth and height at that moment for the observer's place.
//
// Every line of the input is written again to standard output with the
// azimuth (from south through west) and the geometric height of the Sun's
// centre appended, each in width 6 with one decimal. A line whose first
// item is no number is annotated for JD 0, as the program has always done;
// an empty file gives no line. Lines of any length are written whole: they
// pass through in parts, never held whole in memory, and their JD is taken
// from their start as it goes by. They keep their bytes on every console.
#include <sys/stat.h>

#include <cctype>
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
#include "common/files.hpp"
#include "common/observing.hpp"

namespace {

// Farthest JD from J2000.0 that is computed (days).
constexpr double Farthest_Days = 1e7;

constexpr const char* Help_Lines[] = {
    "",
    "Altimark - azimuth and height of the Sun appended to the lines of a text file",
    "           that begin with a Julian Date (UT), for a place on the Earth;",
    "           the Sun from the planet series of Van Flandern and Pulkkinen (1979)",
    "",
    "writes Azimuth and Height of the Sun at the end of the line of the",
    " standard output, when the first item on the line of the input file is JD",
    "",
    "Altimark <input text file> dDD[.MM[.YYYY]] tHH[:MM[:SS] UT# l<longitude> f<latitude>",
    "",
    "D and T: initial values are taken from the system date and time,",
    "UT is the t-UTC difference / 1 h (default 1 from Nov. to March, else 2)",
    "longitude and latitude (/ 1 degree) are initially those of Velmora.",
    "",
    "(Just to correct the AirMass:)",
    "If needed, three parameters for computing refraction can be added:",
    " PR  pressure / 1013.25 kPa (default 0.97)",
    " CT  Celsius air temperature / 1 K (default 10)",
    " RH  Relative humidity of the air / 1 % (default 70)",
};

[[noreturn]] void Show_Help(int status) {
  for (const char* line : Help_Lines) Console_Line(line);
  Stop_Program(status);
}

// One option (an item beginning with "/" or "-"); false after a reader's
// complaint.
bool Apply_Option(const char* item) {
  Set_Current_Param(item);  // upper case, the "/" or "-" removed
  const std::string param = Current_Param;
  if (param.empty()) return true;
  switch (param[0]) {
    case 'D': return Read_Date();
    case 'T': return Read_T_Family();
    case 'U': return Read_Zone();
    case 'L': return Read_Longitude();
    case 'F': return Read_Latitude();
    case '-':
    case '?': Show_Help(Exit_Ok);
    default: return true;  // PR, CT, RH and other letters have no effect
  }
}

// Options begin with "/" or "-", but so does an absolute name on this
// system. An item beginning with "/" is taken as the input file name when it
// holds a further "/" and names an existing file or directory, or lies in an
// existing directory ("/tmp/log.txt"); "/L16", "/D24/12/2000" stay options.
// A letter that reads no value ("/home/x/log.txt", "/nowhere/log.txt") makes
// no option at all: such an item is a name even when it does not exist, so
// that the complaint names it.
bool Is_Absolute_Name(std::string_view item) {
  const std::size_t last = item.rfind('/');
  if (item.empty() || item[0] != '/' || last == 0) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item[1])));
  if (std::string_view("DTULF-?").find(letter) == std::string_view::npos) return true;
  struct stat info {};
  if (::stat(std::string(item).c_str(), &info) == 0) return true;
  return ::stat(std::string(item.substr(0, last)).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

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

int main(int argc, char** argv) {
  Open_Standard_Descriptors();
  Init_Observing_Setup();
  Init_Time_Scales();
  if (argc < 2) Show_Help(Exit_Ok);

  std::string input_name;
  for (int i = 1; i < argc; ++i) {
    const std::string_view item = argv[i];
    if (!item.empty() && (item[0] == '/' || item[0] == '-') && !Is_Absolute_Name(item)) {
      if (!Apply_Option(argv[i])) Show_Help(Exit_Usage);
    } else {
      input_name = item;
    }
  }

  // The air mass needs the refraction factor; PR, CT and RH are not read,
  // so it is that of the default air, computed once.
  Refract(0.0);
  Refraction.Factor_Stale = false;

  Text_File input;
  if (!Open_Found("", input, input_name)) Stop_Program(Exit_Failure);
  std::string part;
  bool complete = false;
  while (Read_Line_Start(input, part, Part_Bytes, complete)) Annotate_Line(input, part, complete);
  Close_File(input);
  Stop_Program(Exit_Ok);
}
