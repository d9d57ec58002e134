// Stop_Program as the fuzz targets link it (see program_stop.hpp).
#include "tests/fuzz/program_stop.hpp"

extern "C" [[noreturn]] void __wrap__Z12Stop_Programi(int status) {
  Console_Status_End();  // as Stop_Program does before it exits
  throw Program_Stopped{status};
}
