#pragma once
// The paper the dial's picture is written on.
//
// Without G the picture has the screen's scale: R1 is 800 device units,
// 19.2 mm. With G (R in millimetres) it is at true size, R mm on paper, and
// the same picture (XS and YS per cent of the screen) needs a page of its
// own size; or it is cut into tiles, pages of the size the picture has at
// the screen's scale, that overlap by Tile_Overlap_Mm so that they can be
// glued together along the dashed lines drawn in the middle of each overlap.
// Tiles are numbered row by row from the top left.
#include <cstdint>
#include <string>
#include <string_view>

// Device units per unit of R (50 screen pixels).
inline constexpr double Device_Per_R = 800;
inline constexpr double Tile_Overlap_Mm = 10;

struct Dial_Paper_Record {
  double Unit_Mm = 0;                         // paper mm per device unit; 0: the screen's
  std::int32_t Whole_Width = 0, Whole_Height = 0;  // the whole picture, device units
  int Rows = 1, Columns = 1;                  // tiles; one: the whole picture on one page
  std::int32_t Tile_Width = 0, Tile_Height = 0;    // device units
  std::int32_t Step_X = 0, Step_Y = 0;        // from one tile to the next, device units
};

// One tile: its number (1 ...), row and column (1 ...) and its place in the
// whole picture (top-left corner and size, device units).
struct Dial_Tile {
  int Number = 1, Row = 1, Column = 1;
  std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

// Lays out the paper for the picture of the given per cents of the screen
// and the setup's R (opens the screen once to learn its size when the
// picture is at true size).
Dial_Paper_Record Plan_Paper(std::uint8_t x_percent, std::uint8_t y_percent);

bool Is_Tiled(const Dial_Paper_Record& paper);

Dial_Tile Tile_At(const Dial_Paper_Record& paper, int number);

// The file of a tile: "-" and the number before the name's extension
// ("screen.eps" gives "screen-3.eps"), or at its end when it has none.
std::string Tile_Name(std::string_view name, int number);

// On the open picture of a tile: the dashed glue lines in the middle of
// its overlaps with the neighbouring tiles and its number.
void Draw_Tile_Marks(const Dial_Paper_Record& paper, const Dial_Tile& tile);

// The console line that gives the paper of a true-size picture.
std::string Paper_Text(const Dial_Paper_Record& paper);
