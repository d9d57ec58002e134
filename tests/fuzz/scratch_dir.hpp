#pragma once
// The folder where file readers get their fuzz inputs as files: one per
// process, on the memory file system when there is one (a million small
// files a run), made on first use and removed when the process ends.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string& Fuzz_Scratch_Dir() {
  static const std::string dir = [] {
    const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string made = base + "/sky_fuzz_" + std::to_string(getpid());
    mkdir(made.c_str(), 0700);
    return made;
  }();
  static const bool cleanup = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Fuzz_Scratch_Dir(), ignored);
    });
    return true;
  }();
  (void)cleanup;
  return dir;
}
