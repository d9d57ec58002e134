// Fuzz target: Hipparcos and Tycho catalogue lines, read and converted in
// full and for labels, then corrected for precession. The first three bytes
// choose the marking and label columns.
#include "tests/catalog/catalog_fuzz_body.hpp"
#include "tests/fuzz/scratch_dir.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Text_Line(Fuzz_Scratch_Dir() + "/cat.dat", data, size);
  return 0;
}
