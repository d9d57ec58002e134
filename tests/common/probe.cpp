// A small driver for the tests of the common modules: runs one routine in a
// process of its own, under faketime or with a parameter that may stop it.
//   sky_common_probe clock
//   sky_common_probe read <reader> <parameter>
#include <cstdio>
#include <string>

#include "common/console.hpp"
#include "common/datetext.hpp"

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "clock") {
    std::int16_t y, m, d;
    int weekday = 0;
    std::uint16_t h, mi, s, c;
    std::string date = Today_Text(y, m, d, weekday);
    std::string time = Now_Text(h, mi, s, c);
    Console_Line(date + " " + std::to_string(weekday) + " |" + time);
    Console_Flush();
    return 0;
  }
  return 1;
}
