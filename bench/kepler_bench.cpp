// Places from orbital elements: Kepler_Position for one comet (1P/Halley,
// the 1986 apparition, e = 0.9673) at evenly spaced moments over a whole
// period, and for a hyperbolic and a near-parabolic orbit; prints solutions
// per second.
//   kepler_bench [SOLUTIONS]   (default 1000000 per orbit)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/angles.hpp"
#include "astro/orbit.hpp"

namespace {

struct Orbit {
  const char* name;
  double q, e, incl, node, peri;
  double span;  // days covered by the moments
};

constexpr double Perihelion = 46470.46;  // 1986 February 9.46, modified JD

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  const Orbit orbits[] = {{"1P/Halley e=0.9673", 0.587, 0.9673, 162.24, 58.86, 111.87, 27600},
                          {"near-parabolic e=0.999999", 1.2, 0.999999, 45, 80, 120, 2000},
                          {"hyperbolic e=1.5", 2.0, 1.5, 20, 30, 40, 4000}};
  for (const Orbit& o : orbits) {
    const double a = o.e < 1 ? o.q / (1 - o.e) : 0;
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
      Orbit_Position p;
      const double t = Perihelion - o.span / 2 + o.span * static_cast<double>(i) / count;
      if (Kepler_Position(a, o.q, o.e, Deg_To_Rad(o.incl), Deg_To_Rad(o.node), Deg_To_Rad(o.peri), Perihelion, t, p))
        sum += p.r;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-28s %9ld solutions in %6.3f s: %10.0f per second (mean r %.3f AU)\n", o.name, count, seconds,
                count / seconds, sum / count);
  }
  return 0;
}
