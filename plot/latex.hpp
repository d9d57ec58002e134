#pragma once
// LaTeX picture output: a complete A4 document or, with Picture_Only, just
// the picture group. Lines use the em-driver specials, stars are characters
// of the TeX font "stars", texts are boxes turned by the package "rotate_m".
#include "plot/output_writer.hpp"

// The \makebox position of a justification letter: 1, 2, l give l; c, o, w
// give c; r gives r (without regard to case); any other letter unchanged.
char Latex_Position(char letter);
