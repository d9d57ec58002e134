#pragma once
// The star map's help: twelve pages on the console, one page at a time, or
// the same texts written into the file "Stellkart.hlp".
#include <string>
#include <string_view>
#include <vector>

// The help texts, page by page, as the console and the help file show them.
const std::vector<std::vector<std::string_view>>& Help_Pages();

// Shows the help and ends the run. A message that is not empty comes first
// (an empty line, the message in high intensity, an empty line) with a page
// prompt. After each page but the last a prompt waits for a key: Q or q
// ends the run at once, any other key shows the next page. The run ends
// with the given status (Exit_Ok when the help was asked for). The graphics
// screen, if open, is closed first.
[[noreturn]] void Show_Help(std::string_view message, int status);

// Writes the help pages, without prompts, into "Stellkart.hlp" in the
// current directory (created anew, lines ending with CR LF) and ends the
// run. When the file cannot be created, the complaint of the file module is
// followed by the help on the console and the run ends with the failure
// status.
[[noreturn]] void Write_Help_File();
