#pragma once
// Shared between the modules of the plot device; not for the programs.
#include <string_view>

// Closes the picture, writes the message and ends the run (a failed
// allocation of a screen image).
[[noreturn]] void Stop_For_Memory(std::string_view message);
