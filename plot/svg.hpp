#pragma once
// SVG 1.1 output: one drawing in device units under a viewBox, sized in
// millimetres as the EPS page of the same picture. Lines, circles, discs,
// ellipse arcs, stars and texts become elements; the programs' PostScript
// fragments (clip paths, dashes, gray levels, fonts, stereo colours) are
// read by plot/svg_postscript.hpp and set the state the elements are drawn
// with; comments become XML comments with the layer names of the EPS file.
#include "plot/output_writer.hpp"
