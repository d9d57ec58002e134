#pragma once
// HPGL output: a pen-plotter star plot that receives circles, filled
// circles and stars only.
#include <cstdint>

#include "plot/output_writer.hpp"

struct Plotter_Point {
  std::int64_t X, Y;
};

// Plotter coordinates of a device point (Y not turned: it grows downward).
Plotter_Point Hpgl_Point(std::int32_t x, std::int32_t y);
// A device length in plotter units, rounded.
std::int64_t Hpgl_Length(std::int32_t r);
