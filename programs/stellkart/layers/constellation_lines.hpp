#pragma once
// The constellations' figures (CL) and their IAU boundaries (CB), from the
// tables "conlines.dbf" and "conbound.dbf": one record per segment between
// two places, J2000, degrees. A figure's segment is one thin straight line
// from star to star; a boundary's is followed in pieces of at most
// Boundary_Piece degrees (the boundaries run along parallels and meridians
// of 1875, which no straight line on the map follows) and drawn dashed.
// Both are cut at the picture's edge and left out where the projection
// breaks between their ends (sky_lines.hpp).
//
// Fields read: RA_A, DE_A, RA_B, DE_B (the two ends). A missing field or a
// text that is no number counts as 0.

inline constexpr char Figures_Table[] = "conlines.dbf";
inline constexpr char Boundaries_Table[] = "conbound.dbf";
inline constexpr double Boundary_Piece = 2;

void Figures_Pass();
void Boundaries_Pass();
