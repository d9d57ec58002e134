// A small driver for the tests of the common modules: runs one routine in a
// process of its own, under faketime.
//   sky_common_probe clock
//   sky_common_probe setup    (start values set again by Init_Observing_Setup)
//   sky_common_probe start    (start values as the run begins)
#include <cstdio>
#include <string>

#include "common/console.hpp"
#include "common/datetext.hpp"
#include "common/observing.hpp"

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
  if (mode == "setup" || mode == "start") {
    if (mode == "setup") Init_Observing_Setup();
    const auto& o = Observing_Setup;
    Console_Line(o.Date_Text + "|" + o.Time_Text.substr(0, 8) + "|" + std::to_string(o.Zone_Offset) +
                 "|" + std::to_string(o.Year) + " " + std::to_string(o.Month) + " " +
                 std::to_string(o.Day) + " " + std::to_string(o.Hour) + " " + std::to_string(o.Minute));
    Console_Flush();
    return 0;
  }
  return 1;
}
