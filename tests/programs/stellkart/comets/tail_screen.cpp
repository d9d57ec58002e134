// On the screen the tail pass keeps its progress line on the status line:
// the label and "done / total" appear when the pass starts, are refreshed
// at every step and leave the status line as they found it at the end.
#include <gtest/gtest.h>

#include <vector>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/orbit.hpp"
#include "plot/graph/graph.hpp"
#include "plot/plot_device.hpp"
#include "plot/star_tables.hpp"
#include "programs/stellkart/comets/cometary_tail.hpp"
#include "tests/programs/stellkart/comets/halley_elements.hpp"
#include "tests/programs/stellkart/layers/map_layers.hpp"

namespace {

std::vector<int> Status_Line() {
  std::vector<int> pixels;
  for (int y = Graph_Max_Y() - 20; y <= Graph_Max_Y(); ++y)
    for (int x = 0; x <= 400; ++x) pixels.push_back(Graph_Get_Pixel(x, y));
  return pixels;
}

TEST(Tail_Screen, ProgressLineComesAndGoes) {
  Open_Layer_Map({});
  Init_Star_Tables();
  Orbital_Elements = Halley_Elements();
  Tail_Settings.Tail_Positions = 6;
  Tail_Settings.Tail_Module = 6;
  const std::vector<int> before = Status_Line();
  Start_Tail_Progress(6);
  const std::vector<int> shown = Status_Line();
  EXPECT_NE(shown, before);
  Start_Tail_Pass(1);
  std::vector<int> last = shown;
  for (int k = 0; k <= 6; ++k) {
    Orbit_Position p;
    const double mjd = 46509 - k;
    const Orbital_Elements_Record& e = Orbital_Elements;
    ASSERT_TRUE(Kepler_Position(e.A, e.Q, e.E, e.I, e.AN, e.PN, e.PM, mjd, p));
    Particle_Step({k, {p.x, p.y, p.z}, p.r, mjd, 0});
    const std::vector<int> now = Status_Line();
    EXPECT_NE(now, last) << k;  // done counted up
    last = now;
  }
  End_Tail_Pass();
  End_Tail_Progress();
  EXPECT_EQ(Status_Line(), before);
  Close_Picture();
}

}  // namespace
