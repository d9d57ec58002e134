#pragma once
// The constellation tables of the star map, built from the data of the npm
// package d3-celestial (all places J2000, degrees, right ascension as a
// longitude from -180 to 180 that the tables bring into 0..360):
//   conlines.dbf  the figures: one record per line segment between two
//                 stars, from data/constellations.lines.json;
//   connames.dbf  one record per constellation (two for Serpens) with its
//                 abbreviation, Latin name and genitive at the label place
//                 of data/constellations.json;
//   conbound.dbf  the IAU boundaries: records of pieces of the boundary
//                 segments with the two constellations each separates, from
//                 data/constellations.bounds.json (each segment appears in
//                 the outlines of both constellations and is kept once; it
//                 is cut into pieces of at most a degree in the right
//                 ascension and declination of 1875, along which the
//                 boundaries were drawn, brought to J2000);
//   milkyway.dbf  the outlines of the Milky Way in five steps of
//                 brightness, from data/mw.json, one record per corner.
#include <string>

#include "tools/dbf_writer/dbf_writer.hpp"
#include "tools/map_data/json.hpp"

inline constexpr char Figure_Table_Name[] = "conlines.dbf";
inline constexpr char Name_Table_Name[] = "connames.dbf";
inline constexpr char Boundary_Table_Name[] = "conbound.dbf";
inline constexpr char Milky_Way_Table_Name[] = "milkyway.dbf";

// Corners of a Milky Way outline closer than this to the line through
// their neighbours kept are left out (degrees on the sky): the source's
// corners lie some 0.1 degree apart, and the outlines are rough sketches.
constexpr double Milky_Way_Tolerance = 0.1;

// Each builder returns false with a message when the source is no feature
// collection of the expected geometry.
bool Figure_Table(const Json_Value& lines, Dbf_Table& table, std::string& error);
bool Name_Table(const Json_Value& names, Dbf_Table& table, std::string& error);
// Fails also when a segment appears in more than two outlines; one that
// appears in one only (a trimmed source) gets a blank CON2.
bool Boundary_Table(const Json_Value& bounds, Dbf_Table& table, std::string& error);
bool Milky_Way_Table(const Json_Value& milky_way, Dbf_Table& table, std::string& error);
