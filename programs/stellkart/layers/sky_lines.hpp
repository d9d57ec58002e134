#pragma once
// Long lines between sky places read from the layer tables (J2000,
// degrees): minor-map outlines, constellation figures and boundaries, the
// Milky Way's outlines. A line is drawn as one straight device line where
// the projection runs on without a break between its ends, and is left out
// where it does not (across a cone's seam, round the back of a cylinder,
// across the antipode of a plane's centre); a line that merely leaves the
// picture is drawn whole and cut by the picture's edge.

// The straight line between the projections of two places (as
// Project_Table_Place corrects them), drawn when the projection runs on
// unbroken from one to the other (the line is halved up to six times, its
// middles taken in right ascension and declination as given) and the line
// meets the picture. True when drawn.
bool Draw_Sky_Line(double ra1, double dec1, double ra2, double dec2);

// A line along the sky from the first place to the second, the short way
// round in right ascension, in pieces of at most `piece` degrees of right
// ascension and declination (one piece when it is not shorter), each drawn
// as Draw_Sky_Line draws it, but only where one of its ends is shown: on
// zenith maps that hide the sky below the horizon, above it. Dashed: each
// piece as dashes of Sky_Dash device units with gaps of Sky_Gap, starting
// with a dash, each dash drawn when it meets the picture.
enum class Line_Style { Solid, Dashed };
inline constexpr int Sky_Dash = 48;
inline constexpr int Sky_Gap = 32;
void Draw_Sky_Path(double ra1, double dec1, double ra2, double dec2, double piece, Line_Style style);

// The second right ascension moved by whole turns to within half a turn of
// the first (degrees).
double Near_Right_Ascension(double ra1, double ra2);
