// Fuzz target: the command line of pointsky as main() reads it (items split
// at blanks also inside one argument, stars looked up in the Bright Star
// Catalogue tables when installed), and the report of the points: a table
// of at most 20 points on the console.
#include "astro/refraction.hpp"
#include "catalog/dbase.hpp"
#include "common/convert.hpp"
#include "programs/pointsky/pointsky_core.hpp"
#include "tests/fuzz/command_line.hpp"
#include "tests/fuzz/program_stop.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Command_Line line(data, size, "pointsky");
  // A run stopped inside a lookup leaves the table open.
  if (Pointsky.Table_Open) Close_Table();
  const Fuzz_Scratch_Work_Dir work_dir;
  Run_Until_Stop([&] {
    Refraction = Refraction_State();
    Start_Pointsky();
    if (line.Argc() < 2) Pointsky_Help("", Exit_Ok);
    for (int a = 1; a < line.Argc(); ++a) {
      const std::string text = Cut_Text(line.Argv()[a]);
      const int count = Word_Count(text);
      for (int k = 1; k <= count; ++k) {
        const std::string item = Word_At(k, text);
        if (!item.empty()) Pointsky_Item(item);
      }
    }
    Finish_Points();
  });
  return 0;
}
