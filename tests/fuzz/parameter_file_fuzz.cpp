// Fuzz target: a parameter file of the star map ("@file"): its words
// through the map's option dispatch and the derived settings, the map's
// moment taken (with its twilight search), then the bodies its "$" items
// give (at most four), each read, completed and placed. Nothing is drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "programs/stellkart/frame/map_run.hpp"
#include "tests/fuzz/orbit_body.hpp"
#include "tests/fuzz/reader_run.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Write_Bytes(Fuzz_Scratch_Dir() + "/p.cnf", data, size);
  Fuzz_Until_Stop([] {
    Fuzz_Fresh_Map("");
    Read_Map_Parameters({"@p"});
    Take_Map_Moment();
    Body_Defaults();
    const Observing_Record map_moment = Observing_Setup;
    for (int drawn = 0; drawn < 4 && Find_Next_Body(drawn); ++drawn) {
      Apply_Body_Params(drawn);
      Fuzz_Place_Body();
      Observing_Setup = map_moment;
    }
  });
  return 0;
}
