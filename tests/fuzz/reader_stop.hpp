#pragma once
// For targets whose readers may end the run: a refused value shows the help
// and calls Stop_Program, which ends the process. Such a target is linked
// with Stop_Program wrapped (its <name>_fuzz.cmake includes
// reader_stop.cmake), and the wrap below throws Fuzz_Program_Stop instead:
// the target catches it and the next input runs in the same process.
//
// The console goes to /dev/null (a refusal prints pages of help), standard
// input too (a help page waits for a key; at the end of input it goes on),
// and each input runs inside the scratch folder, where a help file the
// input asks for is written.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/console.hpp"
#include "tests/fuzz/scratch_dir.hpp"

struct Fuzz_Program_Stop {
  int status;
};

// Included by one source of the target only.
extern "C" [[noreturn]] void __wrap__Z12Stop_Programi(int status) {
  Console_Status_End();
  throw Fuzz_Program_Stop{status};
}

// The input as the file of that name.
inline void Fuzz_Write_File(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline void Fuzz_Quiet_Console() {
  if (!std::freopen("/dev/null", "w", stdout)) std::perror("fuzz: /dev/null");
  if (!std::freopen("/dev/null", "r", stdin)) std::perror("fuzz: /dev/null");
}

// The working directory is the scratch folder while it lives; the one
// before comes back after (libFuzzer and the replay name files relative
// to it).
class Fuzz_In_Scratch {
 public:
  Fuzz_In_Scratch() : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (chdir(Fuzz_Scratch_Dir().c_str()) != 0) std::perror("fuzz: scratch folder");
  }
  ~Fuzz_In_Scratch() {
    if (previous_ >= 0) {
      if (fchdir(previous_) != 0) std::perror("fuzz: working directory");
      close(previous_);
    }
  }
  Fuzz_In_Scratch(const Fuzz_In_Scratch&) = delete;
  Fuzz_In_Scratch& operator=(const Fuzz_In_Scratch&) = delete;

 private:
  int previous_;
};

// Runs one input's work; a stop of the run ends only the input. Files the
// work may leave in the scratch folder (help files) are removed after it.
template <typename Work>
void Fuzz_Until_Stop(Work work) {
  {
    const Fuzz_In_Scratch inside;
    try {
      work();
    } catch (const Fuzz_Program_Stop&) {
    }
  }
  std::remove((Fuzz_Scratch_Dir() + "/Stellkart.hlp").c_str());
}
