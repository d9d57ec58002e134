// Fuzz target: Pointsky's Bright Star Catalogue table (b5_int.dbf, found in
// the current directory): stars taken by number and by designation (a
// search over every record), their fields read as places and magnitudes,
// and the table of their heights for a fixed moment and place.
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/dbase.hpp"
#include "programs/pointsky/pointsky_core.hpp"
#include "tests/fuzz/reader_run.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Write_Bytes(Fuzz_Scratch_Dir() + "/b5_int.dbf", data, size);
  // Three runs, as a refused star ends a run: by designation (the search
  // over every record), by numbers, and one star alone.
  const std::vector<std::vector<const char*>> runs = {{"nAlp_And", "n3__Psc"}, {"HR1", "HR2"}, {"HR15"}};
  for (const auto& stars : runs)
    Fuzz_Until_Stop([&] {
      // A stop while reading leaves the table open.
      Close_Table();
      Start_Pointsky();
      Pointsky.Bsc_Path.clear();
      for (const char* item : {"D13.12.2026", "T20", "UT1"}) Pointsky_Item(item);
      for (const char* item : stars) Pointsky_Item(item);
      Finish_Points();
    });
  return 0;
}
