// Fuzz target: an XEphem catalogue file (elliptic, hyperbolic and
// parabolic records) read by the star map's catalogue reader, through to
// the places of the bodies it gives.
#include "tests/fuzz/catalogue_lines_body.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Catalogue_Lines("c.edb", data, size);
  return 0;
}
