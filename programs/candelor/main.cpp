// Candelor: luminous-intensity files (IES, EULUMDAT) to tables per 1000 lm,
// one-line summaries, cutoff categories and sky-glow figures.
#include <string>
#include <vector>

#include "common/console.hpp"
#include "programs/candelor/options.hpp"
#include "programs/candelor/run.hpp"

int main(int argc, char** argv) {
  Open_Standard_Descriptors();
  Candelor_Options options;
  const std::vector<std::string> items(argv + 1, argv + argc);
  const Option_Outcome outcome = Read_Options(items, options);
  if (outcome.help) {
    Console_Line(outcome.pending);
    Console_Write(Help_Text(options));
    Stop_Program(outcome.status);
  }
  if (options.one_line && options.headings) {
    Console_Write(Column_Headings(options.sky, options.report));
    if (options.input.empty()) Stop_Program(Exit_Ok);
  }
  std::string out;
  const int status = Convert_File(options, out);
  Console_Write(out);
  if (status < 0) {
    Console_Line("There is no file " + options.input + " type the file name correctly!");
    Console_Write(Help_Text(options));
    Stop_Program(Exit_Failure);
  }
  Stop_Program(status);
}
