#pragma once
// Fuzz targets run a program's own code up to its end: the programs end
// through Stop_Program (common/console), which calls std::exit, and a fuzz
// target must come back. Every target is linked with
// -Wl,--wrap=_Z12Stop_Programi (CMakeLists.txt of this folder), so each
// call of Stop_Program from another object file reaches the wrap in
// program_stop.cpp, which throws Program_Stopped for the target to catch.
// console.cpp itself, whose calls the linker cannot redirect, never calls
// Stop_Program. A target that does not catch it ends on the uncaught
// exception: the fuzzer reports the input.
#include <cstdio>
#include <cstdlib>

#include "common/console.hpp"

struct Program_Stopped {
  int status;
};

// Runs body (a program's work up to its end); the status it stopped with,
// or -1 when it came back. A status other than the three the programs use
// is a fault: the target aborts, so that the fuzzer reports the input.
template <class Body>
int Run_Until_Stop(Body&& body) {
  int status = -1;
  try {
    body();
  } catch (const Program_Stopped& stop) {
    status = stop.status;
  }
  if (status != -1 && status != Exit_Ok && status != Exit_Failure && status != Exit_Usage) {
    std::fprintf(stderr, "the run stopped with status %d\n", status);
    std::abort();
  }
  return status;
}
