#pragma once
// Nights' command line: the run's options, the reading of its items and the
// help page.
#include <string>

// Largest accepted N and I: a bound on the run (some 2700 years of dates).
constexpr long Nights_Most_Days = 999999;

struct Nights_Options {
  double night_height = -6;   // h, degrees
  long span_days = 2;         // N: further dates after the first
  long step_days = 1;         // I
  bool write_file = false;    // W
  std::string file_name = "Nights.txk";  // as typed
};

// The help page on the console; ends the run with the status.
[[noreturn]] void Nights_Help(int status);

// Applies the items argv[1] .. argv[argc - 1] in order: the date, zone and
// place to Observing_Setup, the rest to the options. "?" and "-" end the
// run with the help and Exit_Ok; a bad value ends it with its complaint,
// the help and Exit_Usage. Letters of no option are ignored.
void Read_Nights_Parameters(int argc, char** argv, Nights_Options& options);
