// Fuzz target: an element file of the star map ("$@file"), read as the
// comet pass reads a body (its parameters and catalogue references, then
// the body's items), its elements completed and placed.
#include <cstdint>
#include <string>

#include "tests/fuzz/orbit_body.hpp"
#include "tests/fuzz/reader_run.hpp"

namespace {

// Catalogues beside the element file for its "!" references: a line of
// each kind (XEphem's default file, and one named "mpc").
constexpr char Xephem_Lines[] =
    "C/1995 O1 (Hale-Bopp),e,89.4397,282.3793,130.5313,178.9199,0.0004118,0.99493492,0.0000,"
    "03/31.2852/1997,2000,g -2.0,4.0\n"
    "C/2005 L3 (McNaught),h,01/16.9857/2008,139.4260,288.8090,47.2004,1.001314,5.591441,2000,4.0,4.0\n"
    "C/2009 K3 (Beshore),p,01/09.266/2011,146.680,251.413,3.90156,0.032,2000,8.5,4.0\n";
constexpr char Mpc_Lines[] =
    "    PJ96R020  2019 02 12.0502  2.588283  0.314339  333.3366   40.0157    2.6006  20211016  11.5  4.0  "
    "P/1996 R2 (Lagerkvist)                                   NK   1615\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  Write_Bytes(Fuzz_Scratch_Dir() + "/xephem.dat", Xephem_Lines);
  Write_Bytes(Fuzz_Scratch_Dir() + "/mpc.txt", Mpc_Lines);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Write_Bytes(Fuzz_Scratch_Dir() + "/b.elm", data, size);
  Fuzz_Until_Stop([] {
    Fuzz_Fresh_Map("");
    Map_Options.Comet_Items = {{"$@b", true}};
    if (!Find_Next_Body(0)) return;
    Apply_Body_Params(0);
    Fuzz_Place_Body();
  });
  return 0;
}
