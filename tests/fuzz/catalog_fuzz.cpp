// libFuzzer target for the dBase reader and the text-catalogue line
// conversion; built only by tests/fuzz/run_catalog_fuzz.sh:
//   bash tests/fuzz/run_catalog_fuzz.sh [seconds]
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/catalog/catalog_fuzz_body.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Every input becomes a small file: a memory file system keeps it fast.
  static const std::string dir = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                 "/catalog_fuzz_" + std::to_string(getpid());
  static bool made = [] { return mkdir(dir.c_str(), 0700) == 0 || true; }();
  (void)made;
  if (size == 0) return 0;
  if (data[0] & 1)
    Fuzz_Dbase(dir + "/t.dbf", data + 1, size - 1);
  else
    Fuzz_Text_Line(dir + "/cat.dat", data + 1, size - 1);
  return 0;
}
