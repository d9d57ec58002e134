// Fuzz target: candelor's command line as main() reads it, with the help
// text and the column headings, without reading the photometric file (the
// targets ies and eulumdat read those).
#include "common/console.hpp"
#include "programs/candelor/options.hpp"
#include "programs/candelor/report.hpp"
#include "tests/fuzz/command_line.hpp"
#include "tests/fuzz/program_stop.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Fuzz_Command_Line line(data, size, "candelor");
  const Fuzz_Scratch_Work_Dir work_dir;
  Run_Until_Stop([&] {
    Candelor_Options options;
    const Option_Outcome outcome = Read_Options(line.Parameters(), options);
    if (outcome.help) {
      Console_Line(outcome.pending);
      Console_Write(Help_Text(options));
      Stop_Program(outcome.status);
    }
    if (options.one_line && options.headings) Console_Write(Column_Headings(options.sky, options.report));
  });
  return 0;
}
