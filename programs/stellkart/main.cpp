// Stellkart: a star map on the screen, written at the same time as
// Encapsulated PostScript, a LaTeX picture or HPGL. The same source makes
// the screen build (graphics window) and the batch build (null screen).
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "astro/calendar.hpp"
#include "astro/refraction.hpp"
#include "common/observing.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/map_options.hpp"
#include "programs/stellkart/map_run.hpp"

namespace {

// Descriptors 0, 1 and 2 closed at the start would be taken by the first
// files opened: they are opened on /dev/null first.
void Keep_Standard_Descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Keep_Standard_Descriptors();
  Report_Bad_Bold = true;
  Init_Observing_Setup();
  Init_Time_Scales();
  Refraction.Factor_Stale = true;
  Plot_Settings.Program_Name = "Stellkart";
  std::vector<std::string> items(argv + 1, argv + argc);
  Plot_Settings.Parameters = items;
  Read_Map_Parameters(items);
  Run_Map();
}
