// One comet's tail (1P/Halley, 20 March 1986) on a star map of the null
// screen written as Encapsulated PostScript: the backward pass over POSITIONS
// moments one day apart with the default six species, drawn every MODULE
// steps, REPEATS times. Prints the particle steps, the particles handed to
// the drawing, the seconds and the particles moved per second.
//   tails_bench [POSITIONS [MODULE [REPEATS [SECTIONS]]]]   (100 100 5 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/orbit.hpp"
#include "astro/planets.hpp"
#include "astro/sun.hpp"
#include "common/observing.hpp"
#include "plot/plot_device.hpp"
#include "plot/star_tables.hpp"
#include "programs/stellkart/comets/cometary_tail.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/map/map_projection.hpp"
#include "programs/stellkart/frame/map_run.hpp"
#include "tests/programs/stellkart/comets/halley_elements.hpp"

namespace {

constexpr double Display_Mjd = 46509;

Orbit_Position Halley_At(double mjd) {
  const Orbital_Elements_Record& e = Orbital_Elements;
  Orbit_Position p;
  Kepler_Position(e.A, e.Q, e.E, e.I, e.AN, e.PN, e.PM, mjd + Delta_T_Days(mjd + 2400000.5), p);
  return p;
}

void Set_Halley(int positions, int module, int sections) {
  Orbital_Elements = Halley_Elements();
  Tail_Settings.Tail_Positions = positions;
  Tail_Settings.Tail_Module = module;
  if (sections > 1) {
    Body_Settings.Cones[0] = {Deg_To_Rad(30), sections};
    Tail_Settings.Cone_On = true;
  }
}

// A map centred on the comet's place at the display moment.
void Open_Map(const std::string& file) {
  const Orbit_Position p = Halley_At(Display_Mjd);
  double longitude, latitude, r, ra, dec;
  To_Spherical_Deg({p.x, p.y, p.z}, longitude, latitude, r);
  const double tt = Display_Mjd + 2400000.5 + Delta_T_Days(Display_Mjd + 2400000.5);
  const Geocentric_Place geo = Geocentric_Of(longitude, latitude, r, tt);
  Ecliptic_To_Equatorial(geo.longitude, geo.latitude, ra, dec);
  Reset_Map_Options();
  Read_Map_Parameters({"D20.3.1986", "T0", "UT0", "NR", "NP", "RA" + std::to_string(ra), "DE" + std::to_string(dec),
                       "wP" + file});
  Take_Map_Moment();
  Map_Projection.Pole_Latitude = Observing_Setup.Latitude;
  Open_Picture(100, 100);
  Init_Star_Tables();
  Projection_Context context;
  context.Local_Sidereal = Observing_Setup.Local_Sidereal;
  context.Place_Latitude = Observing_Setup.Latitude;
  context.Obliquity = Obliquity(Observing_Setup.Jd_Moment);
  Setup_Projection(context);
}

}  // namespace

int main(int argc, char** argv) {
  const int positions = argc > 1 ? std::atoi(argv[1]) : 100;
  const int module = argc > 2 ? std::atoi(argv[2]) : positions;
  const int repeats = argc > 3 ? std::atoi(argv[3]) : 5;
  const int sections = argc > 4 ? std::atoi(argv[4]) : 1;
  Init_Observing_Setup();
  Init_Time_Scales();
  Set_Halley(positions, module, sections);
  Open_Map("bench/out/tails.eps");
  long long steps = 0, draws = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < repeats; ++n) {
    Start_Tail_Pass(1);
    for (int k = 0; k <= positions; ++k) {
      const double mjd = Display_Mjd - k;
      const Orbit_Position p = Halley_At(mjd);
      Particle_Step({k, {p.x, p.y, p.z}, p.r, mjd, Map_Projection.Pole_Sidereal});
    }
    End_Tail_Pass();
    steps += Tail_Statistics.Particle_Steps;
    draws += Tail_Statistics.Draws;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  Close_Picture();
  std::printf("TB%d TM%d sections %d: %d passes, %lld particle steps, %lld drawn, %.3f s, %.0f particles moved per second\n",
              positions, module, sections, repeats, steps, draws, took.count(), steps / took.count());
  return 0;
}
