#pragma once
// The outlines of the Milky Way (MW#) from the table "milkyway.dbf": five
// steps of brightness, 1 the faint outer edge to 5 the brightest clouds,
// each a set of closed outlines given corner by corner. The steps 1 to #
// are drawn, each outline as lines from corner to corner (followed in
// pieces of at most Milky_Way_Piece degrees, cut as sky_lines.hpp cuts).
//
// Fields read: LEVEL (the step), RING (the outline's number: consecutive
// records of one number are joined), RA2 and DE2 (the corner, J2000,
// degrees). A missing field or a text that is no number counts as 0.

inline constexpr char Milky_Way_Table[] = "milkyway.dbf";
inline constexpr int Milky_Way_Steps = 5;
inline constexpr double Milky_Way_Piece = 2;

// Draws the outlines of the steps 1 to `steps` (nothing for 0).
void Milky_Way_Pass(int steps);
