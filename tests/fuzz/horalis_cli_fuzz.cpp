// Fuzz target: the sun dial's command line as main() reads it, item by
// item, with the help pages and the help file "H" writes (into the scratch
// folder), without the dial. The batch build shares this front end.
#include "common/observing.hpp"
#include "plot/plot_device.hpp"
#include "programs/horalis/dial_setup.hpp"
#include "tests/fuzz/command_line.hpp"
#include "tests/fuzz/program_stop.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Fuzz_Command_Line line(data, size, "horalis");
  const Fuzz_Scratch_Work_Dir work_dir;
  Run_Until_Stop([&] {
    Plot_Settings = Plot_Settings_Record();
    Init_Dial_Setup();
    for (const std::string& item : line.Parameters()) Read_Dial_Option(item);
  });
  return 0;
}
