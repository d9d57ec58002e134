// Fuzz target: Candelor's EULUMDAT reader and what a read file feeds.
#include "tests/fuzz/photometry_body.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return Fuzz_Photometric(Photometric_Reader::Eulumdat, data, size);
}
