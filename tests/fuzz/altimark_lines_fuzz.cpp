// Fuzz target: altimark's lines. The input is the input file; every line
// is annotated with the Sun's place at its Julian Date for the home place
// and today's zone, as a run without options does.
#include "astro/calendar.hpp"
#include "common/files.hpp"
#include "common/observing.hpp"
#include "programs/suntables/altimark_lines.hpp"
#include "tests/fuzz/command_line.hpp"
#include "tests/fuzz/program_stop.hpp"

#include <fstream>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = Fuzz_Scratch_Dir() + "/lines.txt";
  {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Run_Until_Stop([&] {
    Init_Observing_Setup();
    Init_Time_Scales();
    Start_Annotation();
    Text_File input;
    if (!Open_Found("", input, name)) return;
    Annotate_Lines(input);
    Close_File(input);
  });
  return 0;
}
