#include "programs/suntables/nights_options.hpp"

#include <cmath>
#include <string>

#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/observing.hpp"

namespace {

// A whole count for N or I: a number (else the stop message of Param_Real),
// truncated, within [lowest, Nights_Most_Days].
long Read_Count(const std::string& param, long lowest, const char* long_name) {
  const double value = std::trunc(Param_Real(param));
  if (!(value >= lowest && value <= Nights_Most_Days)) {
    Report_Bad("The " + param.substr(0, 1) + " parameter (" + long_name + ") is not in the <" +
               std::to_string(lowest) + "," + std::to_string(Nights_Most_Days) + "> interval.");
    Nights_Help(Exit_Usage);
  }
  return static_cast<long>(value);
}

}  // namespace

void Nights_Help(int status) {
  static const char* const lines[] = {
      "",
      "Ends and starts of nights and further data on Sun motion in the sky:",
      "",
      "Nights dDD[.MM[.YY]]  N#  I#  UT#  h#  L<longitude> F<latitude>",
      "      W[<output file>]",
      "",
      "                                                       default values:",
      " d :  starting date                                    today",
      " N :  how many further dates are to be computed        2",
      " I :  at what interval                                 1 day",
      " UT:  difference of the used time from the UTC         1 Nov.-March, else 2",
      " h :  height of Sun (/ 1 degree) as a night limit     -6 (citizen night)",
      " L :  geographical longitude of the place / 1 degree   16.60  (Velmora)",
      " F :               latitude                            49.20  (Velmora)",
      " W :  write to file as well                            Nights.txk",
      "",
      " If no parameter is given, the programme shows the next three days",
      "  for Velmora and the output goes just to the screen.",
      " The parameters may begin as usually with / or -.",
      "",
  };
  for (const char* line : lines) Console_Line(line);
  Stop_Program(status);
}

void Read_Nights_Parameters(int argc, char** argv, Nights_Options& options) {
  for (int i = 1; i < argc; ++i) {
    Set_Current_Param(argv[i]);  // upper case, one leading "/" or "-" removed
    const std::string param = Current_Param;
    if (param.empty()) continue;
    switch (param[0]) {
      case 'D':
        if (!Read_Date()) Nights_Help(Exit_Usage);
        break;
      case 'N':
        options.span_days = Read_Count(param, 0, "how many further dates");
        break;
      case 'I':
        options.step_days = Read_Count(param, 1, "interval of dates");
        break;
      case 'U':
        if (!Read_Zone()) Nights_Help(Exit_Usage);
        break;
      case 'H':
        options.night_height = Param_Real(param);
        break;
      case 'L':
        if (!Read_Longitude()) Nights_Help(Exit_Usage);
        break;
      case 'F':
        if (!Read_Latitude()) Nights_Help(Exit_Usage);
        break;
      case 'W':
        // The name as typed: only the letter is upper-cased for the decision.
        options.write_file = true;
        if (param.size() > 1) options.file_name = Param_As_Typed(argv[i]).substr(1);
        break;
      case '-':
      case '?':
        Nights_Help(Exit_Ok);
      default:
        break;  // other letters are ignored
    }
  }
}
