#pragma once
// One output language of the plot device: the routines that turn drawing
// calls into lines of the output file. The device layer clips, reduces
// angles and cuts texts before it calls them; coordinates arrive in device
// units (64-bit where a clipped or shifted line may leave the 32-bit range).
// A routine left null writes nothing for that call.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The moment written into the file headers.
struct Clock_Stamp {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

struct Output_Writer {
  void (*header)(const Clock_Stamp& now, std::uint8_t y_percent);
  void (*trailer)();
  void (*line)(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  void (*disc)(std::int32_t x, std::int32_t y, std::uint16_t r);
  void (*circle)(std::int32_t x, std::int32_t y, std::uint16_t r);
  // from and to reduced into [0, 360] and rounded; turn as given.
  void (*ellipse)(std::int32_t x, std::int32_t y, double turn, double from, double to,
                  std::uint16_t a, std::uint16_t b);
  void (*star)(std::int32_t x, std::int32_t y, std::int16_t star_class, std::int16_t radius,
               std::int16_t angle, bool variable, std::string_view comment);
  void (*text)(std::int32_t x, std::int32_t y, std::string_view text, char letter,
               std::int16_t angle);
  void (*label)(std::int32_t x, std::int32_t y, std::string_view prefix, std::string_view text,
                std::string_view suffix, char letter, std::int16_t angle, std::int16_t dx,
                std::int16_t dy);
  void (*comment)(std::string_view text);
  void (*raw)(std::string_view text);
};

extern const Output_Writer Postscript_Writer;
extern const Output_Writer Latex_Writer;
extern const Output_Writer Hpgl_Writer;
extern const Output_Writer Svg_Writer;

// Helpers shared by the writers.

// n in decimal, right-aligned with blanks in at least `width` characters.
void Append_Int(std::string& out, std::int64_t n, int width = 0);
// n right-aligned in `width` columns directly behind another number: when
// it fills its column it gets a blank in front all the same, so that the
// two numbers never run together (radii and turns far beyond the usual).
void Append_Column(std::string& out, std::int64_t n, int width);
// The same for a real with the given decimals.
void Append_Real_Column(std::string& out, double x, int width, int decimals);
// Numbers in decimal with the separator between them ("10 20 30").
void Append_Ints(std::string& out, std::initializer_list<std::int64_t> numbers, std::string_view separator = " ");
// A device y counted from the picture's top as the files count it, from
// its bottom.
std::int64_t Flipped_Y(std::int64_t y);
// The line of the program's name and parameters in the PostScript and
// LaTeX headers: lead, then as a comment text the name, between, and each
// parameter followed by a blank. Nothing when the run has no parameters.
void Write_Parameters_Line(std::string_view lead, std::string_view between);
// One "% " comment line of the PostScript and LaTeX files (the text as
// Append_Comment_Text writes it).
void Write_Comment_Line(std::string_view text);
// The creation stamp "1999- 3- 7 14: 5: 9": year in 4 columns, month and
// day in 2, hour in 3, minute and second in 2, blank-filled.
std::string Stamp_Text(const Clock_Stamp& now);
// Halves rounded upward, as Round_Nearest, for values that may lie outside
// the 32-bit range (shifted lines, plotter coordinates of far points).
std::int64_t Round_Nearest_Wide(double x);
// An angle in degrees reduced into [0, 360) and rounded to whole degrees.
std::int32_t Whole_Degrees(double angle);

// Text from outside (parameters, file names, catalogue and table fields)
// reaches the file only through one escaping routine of its language, so
// that it never becomes drawing code: Append_Ps_String (postscript.hpp),
// Append_Latex_Text (latex.hpp) and, for the comments of both, this one;
// SVG has Append_Xml_Text and Append_Xml_Comment_Text (svg_fragments.hpp).
// HPGL receives no texts at all.
//
// A "%" comment: every line break (CR LF, CR or LF) becomes CR LF, and a
// line that follows one begins with "% " unless it is a comment already
// (its first non-blank character "%", but not "%%" at its start, which would
// make it a document structuring line); any other control character (tab
// excepted) becomes a blank, since a form feed ends a PostScript comment as
// well.
void Append_Comment_Text(std::string& out, std::string_view text);
// True for the bytes that are control characters in the files (below
// blank, and DEL).
bool Is_Control_Byte(char c);
