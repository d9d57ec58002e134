// Fuzz target: the comparison file of Horalis's exposition table (the
// reference expositions of an earlier table, E<output>:<file>), read and
// then used for the "relative" columns of the table.
#include <cstdint>
#include <string>

#include "astro/angles.hpp"
#include "common/observing.hpp"
#include "programs/horalis/dial_setup.hpp"
#include "programs/horalis/exposition.hpp"
#include "tests/fuzz/reader_run.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Fuzz_Scratch_Dir() + "/reference.txt";
  Write_Bytes(path, data, size);
  Fuzz_Until_Stop([&] {
    Dial_Setup = Dial_Setup_Record();
    Dial_Setup.Exposition = true;
    Dial_Setup.Comparison_Name = path;
    Observing_Setup.Latitude = Deg_To_Rad(Home_Latitude_Degrees);
    Start_Exposition();
    Read_Comparison(Dial_Setup.Comparison_Name);
    (void)Exposition_Table().size();
  });
  return 0;
}
