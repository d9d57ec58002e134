// The Moon's geocentric place (the lunar series) for a run of moments one
// hour apart, as the star map's series computes them: prints the count and
// the seconds taken, and a checksum so the work is not optimised away.
//   moon_bench JD COUNT
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "astro/calendar.hpp"
#include "astro/moon.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: moon_bench JD COUNT\n");
    return 2;
  }
  const double first = std::atof(argv[1]);
  const long count = std::atol(argv[2]);
  double sum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long k = 0; k < count; ++k) {
    const double jd = first + k / 24.0;
    const Moon_Place p = Moon_Position(jd + Delta_T_Days(jd));
    sum += p.longitude + p.latitude + p.distance;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%ld %.6f %.3f\n", count, took.count(), sum);
  return 0;
}
