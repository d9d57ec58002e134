#pragma once
// The caption of a map: what a printed map shows of how it was made. By
// default its moment and place, with ND nothing, with NDP the program's
// parameters instead. It stands in the top left corner of the picture,
// which no reference line or mark uses, one line below the other, and is
// drawn through the device layer: the screen and every output that takes
// texts receive it (the HPGL star plot takes none).
//
// Layout (device units are those of the open picture, Plot_Picture):
// left-justified at Caption_Margin_Mm from the left edge, the first line
// centred Caption_Top_Mm below the top edge, each next line
// Caption_Line_Mm lower; all in millimetres on the printed map.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr double Caption_Margin_Mm = 2;
inline constexpr double Caption_Top_Mm = 3;
inline constexpr double Caption_Line_Mm = 4;
// The width allowed for one character of the caption when its lines are
// cut to the picture's width: more than the average width of the files'
// fonts (8 bp Times in PostScript, 9 pt Computer Modern in LaTeX), so the
// lines fit.
inline constexpr double Caption_Char_Mm = 2;

enum class Caption_Kind { Moment, Parameters, None };

// ND leaves the caption out; NDP puts the parameters in place of the moment.
Caption_Kind Caption_Kind_Of(bool no_date, bool print_parameters);

// What the moment caption tells.
struct Caption_Moment {
  double Jd = 0;           // the map's moment, Julian Date (UT)
  double Zone_Offset = 0;  // hours, zone time minus UT
  double Longitude = 0;    // degrees, east positive
  double Latitude = 0;     // degrees, north positive
  int Limit = 0;           // faintness limit M, cmag; negative: no stars
};

// The lines of the moment caption, for example
//   "Zone time 2000-12-24 22:00:00 (UT+1:00)"
//   "UT 2000-12-24 21:00:00"
//   "Longitude 16.60 E, latitude 49.20 N"
//   "Faintness limit 8.00 mag"            ("No stars" for a negative limit)
// Times are rounded to the whole second; dates follow the map's calendar
// (Julian before the Gregorian reform unless forced, astro/calendar.hpp),
// years in at least four digits.
std::vector<std::string> Moment_Caption(const Caption_Moment& moment);

// The program's name and its parameters separated by blanks, in lines of
// at most width characters (at least 1), broken at blanks; a word longer
// than a line is cut into pieces.
std::vector<std::string> Parameter_Caption(std::string_view program,
                                           const std::vector<std::string>& parameters,
                                           std::size_t width);

// The characters of one caption line that fit across the open picture.
std::size_t Caption_Width();

// Writes the caption's comment block (naming it, and the format of its
// lines) and its lines. Nothing for no lines.
void Draw_Caption(Caption_Kind kind, const std::vector<std::string>& lines);
