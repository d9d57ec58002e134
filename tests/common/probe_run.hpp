#pragma once
// Runs the probe of the common modules (probe.cpp) with the system clock
// fixed by faketime and returns what it wrote.
#include <cstdio>
#include <string>

inline std::string Probe_At(const std::string& when, const std::string& mode) {
  const std::string command = "ASAN_OPTIONS=verify_asan_link_order=0 TZ=UTC faketime -f '" + when +
                              "' " + SKY_BIN_DIR + "/sky_common_probe " + mode;
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    pclose(pipe);
  }
  return out;
}
