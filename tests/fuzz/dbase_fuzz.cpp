// Fuzz target: the dBase table reader (header, field look-up, every record
// the file holds).
#include "tests/catalog/catalog_fuzz_body.hpp"
#include "tests/fuzz/scratch_dir.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Dbase(Fuzz_Scratch_Dir() + "/t.dbf", data, size);
  return 0;
}
