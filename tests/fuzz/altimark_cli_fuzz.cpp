// Fuzz target: the command line of altimark as main() reads it (options,
// absolute names, the input name), without reading the input file (the
// target altimark_lines reads lines).
#include "astro/calendar.hpp"
#include "common/observing.hpp"
#include "programs/suntables/altimark_options.hpp"
#include "tests/fuzz/command_line.hpp"
#include "tests/fuzz/program_stop.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Command_Line line(data, size, "altimark");
  const Fuzz_Scratch_Work_Dir work_dir;
  Run_Until_Stop([&] {
    Init_Observing_Setup();
    Init_Time_Scales();
    Read_Altimark_Parameters(line.Argc(), line.Argv());
  });
  return 0;
}
