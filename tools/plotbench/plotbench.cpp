// Draws a given number of mixed calls (lines, stars with comments, texts)
// into one Encapsulated PostScript file through the batch build of the plot
// device and reports the rate.
//
//   plotbench FILE [CALLS]
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/console.hpp"
#include "plot/plot_device.hpp"
#include "plot/star_tables.hpp"

namespace {

// A fixed sequence of pseudo-random numbers, the same in every run.
std::uint32_t Next(std::uint32_t& state) {
  // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence repeatable; the shift drops
  // the low bits, which vary least in such a generator, and leaves 0 to 16777215.
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

}  // namespace

int main(int argc, char** argv) {
  Open_Standard_Descriptors();
  if (argc < 2) {
    Console_Line("usage: plotbench FILE [CALLS]");
    Stop_Program(Exit_Usage);
  }
  // An argument that does not start with a number gives 0, and the loop then draws nothing.
  const long calls = argc > 2 ? std::atol(argv[2]) : 1000000;
  Plot_Settings.Output_Kind = Output_File_Kind::Eps;
  Plot_Settings.Output_Name = argv[1];
  Plot_Settings.Program_Name = "Plotbench";

  // The measured time includes opening the picture and setting up the star tables.
  const auto start = std::chrono::steady_clock::now();
  Open_Picture(100, 100);
  Init_Star_Tables();
  std::uint32_t state = 12345;
  std::string comment;
  for (long i = 0; i < calls; ++i) {
    // The cast comes before the subtraction so that x can go negative: it runs from -800 to 11199.
    const auto x = static_cast<std::int32_t>(Next(state) % 12000) - 800;
    const auto y = static_cast<std::int32_t>(Next(state) % 9000) - 600;
    switch (i % 4) {
      case 0:
      case 1:
        Draw_Line(x, y, x + static_cast<std::int32_t>(Next(state) % 2000) - 1000,
                  y + static_cast<std::int32_t>(Next(state) % 2000) - 1000);
        break;
      case 2: {
        const auto star_class = static_cast<std::int16_t>(Next(state) % 110);
        // Only i = 2, 6, 10 and so on get here, so the first comment is "HR 3".
        comment = "HR " + std::to_string(i % 9110 + 1);
        // Bit 64 of i flips every 64 calls, giving 16 stars in a row the same flag.
        Draw_Star(x, y, star_class, static_cast<std::int16_t>(Star_Radius(static_cast<std::uint8_t>(star_class))),
                  static_cast<std::int16_t>(i % 45), (i & 64) != 0, comment);
        break;
      }
      default:
        // Dividing by 4 first steps through the letters: i = 3, 7, 11, 15 give l, c, r, o.
        Draw_Text(x, y, "alf Ori", "lcro"[(i / 4) % 4], static_cast<std::int16_t>(i % 360));
        break;
    }
  }
  // Closing comes before the clock is read, so its cost counts in the rate.
  Close_Picture();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double megabytes = static_cast<double>(std::filesystem::file_size(argv[1])) / 1e6;
  Console_Line("calls      " + std::to_string(calls));
  Console_Line("seconds    " + std::to_string(seconds));
  Console_Line("calls/s    " + std::to_string(static_cast<long>(calls / seconds)));
  Console_Line("MB written " + std::to_string(megabytes));
  Console_Line("MB/s       " + std::to_string(megabytes / seconds));
  return Exit_Ok;
}
