#pragma once
// For targets that hand their input to a reader as a file: the input is
// written into the scratch folder, and the reader's work runs there (a help
// file the input asks for is written there too) until it comes back or
// stops the run (program_stop.hpp). Console text and standard input are
// /dev/null (Fuzz_Program_Console: a refusal prints pages of help, and a
// help page waits for a key).
#include <cstdio>
#include <string>

#include "tests/common/write_bytes.hpp"
#include "tests/fuzz/command_line.hpp"
#include "tests/fuzz/program_stop.hpp"
#include "tests/fuzz/scratch_dir.hpp"

// Runs one input's work inside the scratch folder; a stop of the run ends
// only the input. The help file the work may leave is removed after it.
template <typename Work>
void Fuzz_Until_Stop(Work work) {
  {
    const Fuzz_Scratch_Work_Dir inside;
    Run_Until_Stop(work);
  }
  std::remove((Fuzz_Scratch_Dir() + "/Stellkart.hlp").c_str());
}
