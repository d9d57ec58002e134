#pragma once
// The screen option of the graphics programs: SVGA, SVGA#, SVGA256, SVGA16,
// SVGA256:#, SVGA16:#, SVGA:#.
#include <string_view>

// Reads the parameter (upper-cased, without its leading "/" or "-") into
// Plot_Settings when its first four letters are "SVGA" and returns true;
// returns false for any other parameter. A mode that is no number in the
// SVGA# form stops the program with the standard number message.
bool Read_Svga_Option(std::string_view param);
