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
// The options are read in altimark_options, the lines in altimark_lines.
#include <string>

#include "astro/calendar.hpp"
#include "common/console.hpp"
#include "common/files.hpp"
#include "common/observing.hpp"
#include "programs/suntables/altimark_lines.hpp"
#include "programs/suntables/altimark_options.hpp"

int main(int argc, char** argv) {
  Open_Standard_Descriptors();
  Init_Observing_Setup();
  Init_Time_Scales();
  const std::string input_name = Read_Altimark_Parameters(argc, argv);

  // The air mass needs the refraction factor.
  Start_Annotation();

  Text_File input;
  if (!Open_Found("", input, input_name)) Stop_Program(Exit_Failure);
  Annotate_Lines(input);
  Close_File(input);
  Stop_Program(Exit_Ok);
}
