#pragma once
// Altimark's command line: the options (date, time, zone, place), the name
// of the input file among them, and the help page.
#include <string>

// The help page on the console; ends the run with the status.
[[noreturn]] void Altimark_Help(int status);

// Reads the items argv[1] .. argv[argc - 1]: options (beginning with "/"
// or "-") set Observing_Setup, any other item (and an absolute file name)
// is the input file; the last one given is returned, empty when there is
// none. No items, "?" or "-" end the run with the help and Exit_Ok; a bad
// value ends it with its complaint, the help and Exit_Usage.
std::string Read_Altimark_Parameters(int argc, char** argv);
