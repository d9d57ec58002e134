#include "programs/horalis/dial_paper.hpp"

#include <algorithm>
#include <cmath>

#include "common/convert.hpp"
#include "plot/plot_device.hpp"
#include "programs/horalis/dial_setup.hpp"

namespace {

// Dashes of the glue lines: this long on paper, with gaps as long.
constexpr double Dash_Mm = 5;

// Tiles of `tile` units stepping by `step` that cover `whole` units.
int Tiles_Along(std::int32_t whole, std::int32_t tile, std::int32_t step) {
  if (whole <= tile) return 1;
  return 1 + static_cast<int>((whole - tile + step - 1) / step);
}

std::int32_t Units(double mm, double unit_mm) { return Round_Nearest(mm / unit_mm); }

std::string Mm_Text(double mm) { return Real_Text(mm, 1, 1); }

// A dashed line from (x1, y1) to (x2, y2), one of them the same at both ends.
void Dashed_Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t dash) {
  const bool vertical = x1 == x2;
  const std::int32_t from = vertical ? y1 : x1, to = vertical ? y2 : x2;
  for (std::int32_t a = from; a < to; a += 2 * dash) {
    const std::int32_t b = std::min(a + dash, to);
    if (vertical) Draw_Line(x1, a, x1, b);
    else Draw_Line(a, y1, b, y1);
  }
}

}  // namespace

Dial_Paper_Record Plan_Paper(std::uint8_t x_percent, std::uint8_t y_percent) {
  Dial_Paper_Record paper;
  if (!Dial_Setup.Gnomon_In_Mm) return paper;
  Plot_Settings.Sizing_Only = true;
  Open_Picture(x_percent, y_percent);
  Close_Picture();
  Plot_Settings.Sizing_Only = false;
  paper.Whole_Width = Plot_Picture.Picture_Width;
  paper.Whole_Height = Plot_Picture.Picture_Height;
  paper.Unit_Mm = Dial_Setup.Gnomon_Distance / Device_Per_R;
  if (!Dial_Setup.Tiled) return paper;
  // A tile is the page the picture has at the screen's scale.
  const double page_scale = Screen_Unit_Mm() / paper.Unit_Mm;
  paper.Tile_Width = Round_Nearest(paper.Whole_Width * page_scale);
  paper.Tile_Height = Round_Nearest(paper.Whole_Height * page_scale);
  const std::int32_t overlap = Units(Tile_Overlap_Mm, paper.Unit_Mm);
  paper.Step_X = std::max(paper.Tile_Width - overlap, 1);
  paper.Step_Y = std::max(paper.Tile_Height - overlap, 1);
  paper.Columns = Tiles_Along(paper.Whole_Width, paper.Tile_Width, paper.Step_X);
  paper.Rows = Tiles_Along(paper.Whole_Height, paper.Tile_Height, paper.Step_Y);
  return paper;
}

bool Is_Tiled(const Dial_Paper_Record& paper) { return paper.Rows * paper.Columns > 1; }

Dial_Tile Tile_At(const Dial_Paper_Record& paper, int number) {
  Dial_Tile tile;
  tile.Number = number;
  tile.Row = (number - 1) / paper.Columns + 1;
  tile.Column = (number - 1) % paper.Columns + 1;
  tile.Left = (tile.Column - 1) * paper.Step_X;
  tile.Top = (tile.Row - 1) * paper.Step_Y;
  tile.Width = paper.Tile_Width;
  tile.Height = paper.Tile_Height;
  return tile;
}

std::string Tile_Name(std::string_view name, int number) {
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t dot = name.rfind('.');
  const bool has_extension = dot != std::string_view::npos && dot > 0 &&
                             (slash == std::string_view::npos || dot > slash + 1);
  const std::size_t cut = has_extension ? dot : name.size();
  return std::string(name.substr(0, cut)) + "-" + std::to_string(number) + std::string(name.substr(cut));
}

void Draw_Tile_Marks(const Dial_Paper_Record& paper, const Dial_Tile& tile) {
  Write_Comment("\r\n% glue lines, in the middle of the overlaps with the next pages:");
  const std::int32_t dash = Units(Dash_Mm, paper.Unit_Mm);
  const std::int32_t overlap = Units(Tile_Overlap_Mm, paper.Unit_Mm);
  for (int c = 1; c < paper.Columns; ++c) {
    const std::int32_t x = c * paper.Step_X + overlap / 2 - tile.Left;
    Dashed_Line(x, -tile.Top, x, paper.Whole_Height - tile.Top, dash);
  }
  for (int r = 1; r < paper.Rows; ++r) {
    const std::int32_t y = r * paper.Step_Y + overlap / 2 - tile.Top;
    Dashed_Line(-tile.Left, y, paper.Whole_Width - tile.Left, y, dash);
  }
  Write_Comment("page number:");
  const std::int32_t margin = Plot_Picture.Text_Margin;
  Draw_Text(margin, Plot_Picture.Picture_Height - margin,
            "page " + std::to_string(tile.Number) + " of " + std::to_string(paper.Rows * paper.Columns) +
                ": row " + std::to_string(tile.Row) + ", column " + std::to_string(tile.Column),
            '1', 0);
}

std::string Paper_Text(const Dial_Paper_Record& paper) {
  const std::string size = Mm_Text(paper.Whole_Width * paper.Unit_Mm) + " x " +
                           Mm_Text(paper.Whole_Height * paper.Unit_Mm) + " mm";
  const std::string scale = "True size, R = " + Mm_Text(Dial_Setup.Gnomon_Distance) + " mm: the picture is " + size;
  if (!Is_Tiled(paper)) return scale + " on one page.";
  return scale + ", cut into " + std::to_string(paper.Rows * paper.Columns) + " pages (" +
         std::to_string(paper.Rows) + " rows of " + std::to_string(paper.Columns) + ") of " + Mm_Text(paper.Tile_Width * paper.Unit_Mm) + " x " +
         Mm_Text(paper.Tile_Height * paper.Unit_Mm) + " mm overlapping by " + Mm_Text(Tile_Overlap_Mm) + " mm:";
}
