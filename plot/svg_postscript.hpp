#pragma once
// The programs' own PostScript fragments (Write_Raw: dashes, gray levels,
// line widths, fonts, clip paths, the Moon's phase, the colours of a stereo
// pair) speak the small vocabulary of the EPS prologue. An SVG file cannot
// carry them, so this reader runs them against a graphics state of its own:
// the writer (plot/svg.cpp) draws every element with that state, and paths
// the fragments fill or stroke come back to it through a painter.
//
// Coordinates: PostScript user space as the fragments write it (device units,
// Y upward from the picture's foot), mapped to the picture's device units
// with Y downward. Words outside the vocabulary are skipped, as are the
// procedures they would need.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An affine map: x' = A x + C y + E, y' = B x + D y + F.
struct Svg_Matrix {
  double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;
};

// The linear scale of a map (square root of its determinant's size), for
// line widths and dashes.
double Svg_Scale(const Svg_Matrix& m);

struct Svg_Graphics_State {
  double Red = 0, Green = 0, Blue = 0;
  double Line_Width = 0;              // user units
  std::vector<double> Dashes;         // user units; empty: solid
  double Dash_Offset = 0;
  int Font = 2;                       // index into Svg_Fonts
  std::vector<int> Clips;             // clip paths in force, outermost first
  Svg_Matrix Ctm;
  std::string Path;                   // the current path, SVG path data
  bool Has_Point = false;
  double Point_X = 0, Point_Y = 0;    // current point, picture units
};

// The prologue's fonts: its procedure name, the family and style for SVG,
// and the divisor of the base size H (the font is 4 H / divisor large).
struct Svg_Font {
  std::string_view Name;
  std::string_view Family;
  bool Italic;
  bool Symbol;
  int Divisor;
};
extern const Svg_Font Svg_Fonts[8];

// What a fragment paints: the state holds the path (picture units).
struct Svg_Painter {
  void (*paint)(const Svg_Graphics_State& state, bool fill);
  // A new clip path with its number, path data in picture units.
  void (*define_clip)(int id, std::string_view path);
};

// Starts a picture: unit = one device unit in points, height = the picture
// height in device units, line width and clip half-width in device units.
void Svg_Reader_Start(double unit_points, std::int32_t picture_height, double line_width,
                      double clip_half_width);
// Runs one fragment. Returns true when the state that elements are drawn
// with (colour, line, dashes, font, clips) may have changed.
bool Svg_Read_Fragment(std::string_view text, const Svg_Painter& painter);
// True after a fragment that ended inside a "%" comment: in PostScript the
// next line the writer appends belongs to that comment.
bool Svg_Comment_Open();
void Svg_Close_Comment();

const Svg_Graphics_State& Svg_State();
// Sets the colour to that of the star procedure "pc" (black unless a
// stereo pair redefined it), as the prologue's star procedures do; true
// when it changed.
bool Svg_Use_Star_Colour();
// Sets the font by its prologue name ("r" after a two-word label).
void Svg_Select_Font(std::string_view name);
// The base size H (10 points) and the star separation "sep" (0.48 points)
// in device units.
double Svg_Base_Size();
double Svg_Star_Separation();
