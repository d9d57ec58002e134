#pragma once
// Long lines between sky places read from the layer tables (J2000,
// degrees): minor-map outlines, constellation figures and boundaries, the
// Milky Way's outlines. A line is drawn as one straight device line where
// the projection runs on without a break between its ends, and is left out
// where it does not (across a cone's seam, round the back of a cylinder,
// across the antipode of a plane's centre); a line that merely leaves the
// picture is drawn whole and cut by the picture's edge.
#include "programs/stellkart/map/map_projection.hpp"

// The straight line between the projections of two places (as
// Project_Table_Place corrects them), drawn when the projection runs on
// unbroken from one to the other (the line is halved up to six times, its
// middles taken in right ascension and declination as given) and the line
// meets the picture. True when drawn.
bool Draw_Sky_Line(double ra1, double dec1, double ra2, double dec2);

// A line followed corner after corner (a figure, a boundary, an outline),
// each corner projected once, so that following a table's consecutive
// records costs one projection a corner: start a trace at a place, then
// trace on to the next places.
struct Sky_Trace {
  bool Started = false;
  double Ra = 0, Dec = 0;  // the latest corner, degrees (Ra in 0..360)
  Projected_Point At;      // its projection, the latest one made
};
enum class Line_Style { Solid, Dashed };
inline constexpr int Sky_Dash = 48;  // device units
inline constexpr int Sky_Gap = 32;

// Starts the trace at the place; a place that is no number, or so large
// that a turn is lost in its digits, leaves the trace not started.
void Start_Trace(Sky_Trace& trace, double ra, double dec);
// Starts the trace at the place unless it stands there already.
void Trace_From(Sky_Trace& trace, double ra, double dec);
// From the latest corner to the place, the short way round in right
// ascension, in pieces of at most `piece` degrees of right ascension and
// declination (one piece when `piece` is 0 or the line not longer), each
// drawn as Draw_Sky_Line draws it, but only where one of its ends is
// shown: on zenith maps that hide the sky below the horizon, above it.
// Dashed: each piece as dashes of Sky_Dash device units with gaps of
// Sky_Gap, starting with a dash, each drawn when it meets the picture.
// A trace not started is started at the place instead.
void Trace_To(Sky_Trace& trace, double ra, double dec, double piece, Line_Style style);
