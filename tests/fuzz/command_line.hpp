#pragma once
// A fuzz input as a program's command line, and the console of a process
// that runs programs' front ends as fuzz targets.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/scratch_dir.hpp"

// The input split at line feeds into items, the program name first, as
// main() receives them (an empty input: the name alone): at most Most_Items items after the name (the rest
// is dropped), each cut at its first NUL byte (argv cannot hold one).
//
// Names in items could reach files anywhere: "@/etc/x", "W/tmp/y", and
// "\" (made "/" when the file system is asked) or a drive letter. So every
// "/" and "\" after an item's first character becomes "_"; a leading "/"
// stays, as the options' prefix, and an item "/x" names no directory. With
// the working directory the scratch folder (Fuzz_Scratch_Work_Dir), the
// runs read and write only there.
class Fuzz_Command_Line {
 public:
  static constexpr std::size_t Most_Items = 40;

  Fuzz_Command_Line(const uint8_t* data, std::size_t size, const char* program) {
    items_.emplace_back(program);
    std::string item;
    bool cut = false;
    for (std::size_t i = 0; size > 0 && i <= size; ++i) {
      if (i == size || data[i] == '\n') {
        if (items_.size() > Most_Items) break;
        items_.push_back(item);
        item.clear();
        cut = false;
        continue;
      }
      char c = static_cast<char>(data[i]);
      if (c == '\0') cut = true;
      if (cut) continue;
      if ((c == '/' || c == '\\') && !item.empty()) c = '_';
      item.push_back(c);
    }
    for (std::string& each : items_) argv_.push_back(each.data());
    argv_.push_back(nullptr);
  }

  int Argc() const { return static_cast<int>(items_.size()); }
  char** Argv() { return argv_.data(); }
  // The items after the program name.
  std::vector<std::string> Parameters() const { return {items_.begin() + 1, items_.end()}; }

 private:
  std::vector<std::string> items_;
  std::vector<char*> argv_;
};

// Once per process: standard input at its end (a wait for a key counts as
// any other key) and the console text into /dev/null (help pages are
// long).
inline void Fuzz_Program_Console() {
  const int null_in = open("/dev/null", O_RDONLY);
  const int null_out = open("/dev/null", O_WRONLY);
  if (null_in < 0 || null_out < 0 || dup2(null_in, STDIN_FILENO) < 0 ||
      dup2(null_out, STDOUT_FILENO) < 0)
    _exit(1);
  close(null_in);
  close(null_out);
}

// The working directory of one run: the scratch folder while the object
// lives (help files and the like are written there), then the one before,
// where libFuzzer reads its corpus and writes its findings.
class Fuzz_Scratch_Work_Dir {
 public:
  Fuzz_Scratch_Work_Dir() : saved_(open(".", O_RDONLY | O_DIRECTORY)) {
    if (saved_ < 0 || chdir(Fuzz_Scratch_Dir().c_str()) != 0) _exit(1);
  }
  ~Fuzz_Scratch_Work_Dir() {
    if (fchdir(saved_) != 0) _exit(1);
    close(saved_);
  }
  Fuzz_Scratch_Work_Dir(const Fuzz_Scratch_Work_Dir&) = delete;
  Fuzz_Scratch_Work_Dir& operator=(const Fuzz_Scratch_Work_Dir&) = delete;

 private:
  int saved_;
};
