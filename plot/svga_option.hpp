#pragma once
// The screen option of the graphics programs: SVGA, SVGA#, SVGA256, SVGA16,
// SVGA256:#, SVGA16:#, SVGA:#.
#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

// Reads the parameter (upper-cased, without its leading "/" or "-") into
// Plot_Settings when its first four letters are "SVGA" and returns true;
// returns false for any other parameter. A mode that is no number in the
// SVGA# form stops the program with the standard number message.
bool Read_Svga_Option(std::string_view param);

// The help lines of this option, the same in every graphics program.
inline constexpr std::array<std::string_view, 6> Svga_Help_Lines = {
    "SVGA#    or",
    "SVGA256:# Try SVGA 256-color mode # (default 4 for the 1024x768 resolution",
    "                                3 would set the 800x600 mode)",
    "SVGA16:# is a 16 color alternative for 0.5 MB cards",
    "SVGA:#   is another 256-color alternative, if you have svga.bgi",
    "  Caution, some cards lock up the computer so that just RESET helps.",
};

// A help page's own lines followed by those of this option.
inline std::vector<std::string_view> With_Svga_Help(std::initializer_list<std::string_view> lines) {
  std::vector<std::string_view> page(lines);
  page.insert(page.end(), Svga_Help_Lines.begin(), Svga_Help_Lines.end());
  return page;
}
