#pragma once
// Altimark's lines: every line of the input written again to standard
// output with the Sun's azimuth (from south through west) and geometric
// height at the line's Julian Date (UT) appended, each in width 6 with one
// decimal, for the place and TT - UT of Observing_Setup.
//
// A line whose first item is no number (or one beyond ten million days of
// J2000.0) is annotated for JD 0; an empty file gives no line. Lines of any
// length pass in parts, never held whole in memory, and keep their bytes
// on every console.
#include "common/files.hpp"

// Once before the lines: the refraction factor of the default air, which
// the air mass needs.
void Start_Annotation();

// Reads the open input to its end, writing every line annotated. A read
// error stops the run with the run-time error.
void Annotate_Lines(Text_File& input);
