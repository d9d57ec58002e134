#include "programs/suntables/altimark_options.hpp"

#include <sys/stat.h>

#include <cctype>
#include <string>
#include <string_view>

#include "common/console.hpp"
#include "common/observing.hpp"

namespace {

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
    case '?': Altimark_Help(Exit_Ok);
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

}  // namespace

void Altimark_Help(int status) {
  for (const char* line : Help_Lines) Console_Line(line);
  Stop_Program(status);
}

std::string Read_Altimark_Parameters(int argc, char** argv) {
  if (argc < 2) Altimark_Help(Exit_Ok);
  std::string input_name;
  for (int i = 1; i < argc; ++i) {
    const std::string_view item = argv[i];
    if (!item.empty() && (item[0] == '/' || item[0] == '-') && !Is_Absolute_Name(item)) {
      if (!Apply_Option(argv[i])) Altimark_Help(Exit_Usage);
    } else {
      input_name = item;
    }
  }
  return input_name;
}
