// Fuzz target: the command line of nights as main() reads it, without the
// table (whose W file it would write).
#include "astro/calendar.hpp"
#include "common/observing.hpp"
#include "programs/suntables/nights_options.hpp"
#include "tests/fuzz/command_line.hpp"
#include "tests/fuzz/program_stop.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Command_Line line(data, size, "nights");
  const Fuzz_Scratch_Work_Dir work_dir;
  Run_Until_Stop([&] {
    Init_Observing_Setup();
    Init_Time_Scales();
    Nights_Options options;
    Read_Nights_Parameters(line.Argc(), line.Argv(), options);
  });
  return 0;
}
