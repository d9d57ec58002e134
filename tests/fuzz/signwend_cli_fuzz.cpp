// Fuzz target: the command line of signwend as main() reads it, with the
// check of the last year, without the table (up to 32767 years).
#include "astro/calendar.hpp"
#include "common/observing.hpp"
#include "programs/suntables/signwend_options.hpp"
#include "tests/fuzz/command_line.hpp"
#include "tests/fuzz/program_stop.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Command_Line line(data, size, "signwend");
  const Fuzz_Scratch_Work_Dir work_dir;
  Run_Until_Stop([&] {
    Init_Observing_Setup();
    Init_Time_Scales();
    Sign_Table table;
    table.year = Observing_Setup.Year;
    Read_Signwend_Parameters(line.Argc(), line.Argv(), table);
  });
  return 0;
}
