#include "programs/stellkart/layers/maps_pass.hpp"

#include <cmath>
#include <string>

#include "astro/angles.hpp"
#include "catalog/dbase.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/layers/layer_table.hpp"
#include "programs/stellkart/layers/sky_lines.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/map/map_projection.hpp"

namespace {

constexpr char Missing_Line[] = " -- no outlines of minor maps can be shown";
constexpr char Comment_Block[] =
    "\r\n% Minor maps rectangles:\r\n% [ Format is:\r\n"
    "% x  y  x-shift  y-shift  angle  (string) justification_procedure\r\n"
    "% (and then four line segments as a map outline) ]";
// The page label starts this far right of its point, device units.
constexpr std::int16_t Label_Indent = 24;
// A map centred at a celestial pole has no width in right ascension.
constexpr double Pole_Declination = 90;

struct Map_Fields {
  int De2 = 0, Ra2 = 0, Page = 0, Sx = 0, Sy = 0, Ax = 0, Ay = 0;
};

constexpr Field_Name<Map_Fields> Map_Field_Names[] = {
    {"De2", &Map_Fields::De2}, {"RA2", &Map_Fields::Ra2}, {"Page", &Map_Fields::Page}, {"SX", &Map_Fields::Sx},
    {"SY", &Map_Fields::Sy},   {"AX", &Map_Fields::Ax},   {"AY", &Map_Fields::Ay}};

Projected_Point Place(double ra, double dec) {
  double azimuth;
  return Project_Table_Place(ra, dec, azimuth);
}

void Draw_Page_Label(double ra, double dec, const std::string& page) {
  double azimuth;
  const Projected_Point at = Project_Table_Place(ra, dec, azimuth);
  if (!at.Drawable || page.empty()) return;
  const Label_Style style = Style_For_Output("\\footnotesize ", "", "gsave ii ", " r grestore");
  Draw_Label(at.X, at.Y, style.Prefix, page, style.Suffix, 'l', Label_Angle(azimuth),
             Label_Indent, 0);
}

// The four sides, corner by corner, each as one straight line: drawn when
// it enters the picture, however long it is there.
void Draw_Outline(double west, double east, double north, double south) {
  const double corners[5][2] = {{west, north}, {east, north}, {east, south}, {west, south}, {west, north}};
  for (int k = 1; k < 5; ++k) Draw_Sky_Line(corners[k - 1][0], corners[k - 1][1], corners[k][0], corners[k][1]);
}

void Draw_Minor_Map(const Map_Fields& f) {
  const double dec = Field_Real(f.De2), ra = Field_Real(f.Ra2);
  const double width = Field_Real(f.Sx), height = Field_Real(f.Sy);
  const double across = Field_Real(f.Ax), down = Field_Real(f.Ay);
  if (!(width > 0 && height > 0)) return;
  if (!(std::fabs(dec) < Pole_Declination)) return;
  const double widening = std::cos(Deg_To_Rad(dec));
  const double half = width / 2 / widening;
  if (!Place(ra, dec).Visible) return;
  Draw_Page_Label(ra - half - across / 2 / widening, dec + down, Field_Trimmed(f.Page));
  Draw_Outline(ra - half, ra + half, dec + height / 2, dec - height / 2);
}

}  // namespace

void Maps_Pass() {
  if (!Open_Layer_Table(Map_Options.Maps_Table, Missing_Line)) return;
  Write_Comment(Comment_Block);
  Map_Fields fields;
  Look_Up_Fields(fields, Map_Field_Names);
  Walk_Layer_Table([&fields] { Draw_Minor_Map(fields); });
}
