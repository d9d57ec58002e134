#include "programs/stellkart/layers/objects_pass.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "astro/angles.hpp"
#include "catalog/dbase.hpp"
#include "common/convert.hpp"
#include "plot/graph/graph.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/layers/layer_table.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/map/map_projection.hpp"
#include "programs/stellkart/stars/star_scale.hpp"

namespace {

constexpr char Missing_Line[] = " -- no deep-sky objects will be shown.";
constexpr char Comment_Block[] =
    "\r\n% Deep-sky objects:\r\n% [ Format is:\r\n"
    "% x  y  x-shift  y-shift  angle  (string) justification_procedure ]";
constexpr char Greek_Style_Line[] = "\\input{gree3tm.sty}\r\n";

// Labels stand this far beyond the star image of the object's brightness.
constexpr int Label_Gap = 16;
// The screen font's user size is k/100 of size 4, k being this number
// divided by the height in pixels of "font No." at size 10.
constexpr int Screen_Label_Height = 4000;
constexpr char Screen_Font_Sample[] = "font No.";
constexpr int Screen_Font_Size = 10;

// Once per run, whatever number of times the pass runs.
bool Greek_Style_Written = false;

struct Object_Fields {
  int De2 = 0, Ra2 = 0, Sh = 0, Vmx = 0, Maps = 0, J = 0, Aa = 0, As = 0;
};

constexpr Field_Name<Object_Fields> Object_Field_Names[] = {
    {"DE2", &Object_Fields::De2},   {"RA2", &Object_Fields::Ra2}, {"SH", &Object_Fields::Sh},
    {"VMX", &Object_Fields::Vmx},   {"MAPS", &Object_Fields::Maps}, {"J", &Object_Fields::J},
    {"AA", &Object_Fields::Aa},     {"AS", &Object_Fields::As}};

// The small stroked font, sized so that its texts stay small on the screen.
void Set_Screen_Font() {
  if (!Plot_Picture.Screen_Open) return;
  Graph_Text_Style(Graph_Small_Font, Graph_Horiz_Dir, Screen_Font_Size);
  const int height = Graph_Text_Height(Screen_Font_Sample);
  if (height <= 0) return;
  const int k = Screen_Label_Height / height;
  Graph_Set_User_Char_Size(k, 100, k, 100);
  Graph_Text_Style(Graph_Small_Font, Graph_Horiz_Dir, Graph_User_Size);
}

// One of the blank-separated words of MAPS is the O string itself.
bool In_Chosen_Set(std::string_view maps) {
  const int count = Word_Count(maps);
  for (int k = 1; k <= count; ++k)
    if (Word_At(k, maps) == Map_Options.Objects_Maps) return true;
  return false;
}

// Greek letters (names spelled in lower case), numbers and signs in
// italics, other names as they are.
Label_Style Object_Style(unsigned char first) {
  if (first >= 'a' && first <= 'z') return Style_For_Output("$\\", "$", "gsave s ", " r grestore");
  if (first < 'A') return Style_For_Output("{\\it{}", "}", "gsave i ", " r grestore");
  return {};
}

void Write_Greek_Style_Once() {
  if (Greek_Style_Written || Plot_Settings.Output_Kind != Output_File_Kind::Latex) return;
  Write_Raw(Greek_Style_Line);
  Greek_Style_Written = true;
}

void Draw_Object(const Object_Fields& f) {
  const std::string label = Field_Trimmed(f.Sh);
  if (label.empty() || !In_Chosen_Set(Field_Value(f.Maps))) return;
  const double dec = Field_Real(f.De2), ra = Field_Real(f.Ra2);
  if (dec == 0 && ra == 0) return;
  double azimuth;
  const Projected_Point at = Project_Table_Place(ra, dec, azimuth);
  if (!at.Visible) return;

  const Label_Style style = Object_Style(static_cast<unsigned char>(label[0]));
  long long offset = static_cast<long long>(Star_Size(Map_Star_Scale(), Field_Int(f.Vmx))) + Label_Gap;
  const double extra = Field_Real(f.As);
  if (extra != 0) offset += Round_Nearest(extra * Map_Projection.Units_Per_Degree / 100);
  char letter = '1';
  if (Field_Trimmed(f.J) == "r") {
    letter = 'r';
    offset = -offset;
  }
  long long dx = offset, dy = 0;
  const double direction = Field_Real(f.Aa);
  if (direction != 0) {
    const double turn = Deg_To_Rad(direction);
    dx = Round_Nearest(std::cos(turn) * static_cast<double>(offset));
    dy = Round_Nearest(std::sin(turn) * static_cast<double>(offset));
  }
  if (!style.Prefix.empty() && Word_Count(label) >= 2) letter = '2';

  Write_Greek_Style_Once();
  Draw_Label(at.X, at.Y, style.Prefix, label, style.Suffix, letter, Label_Angle(azimuth),
             Label_Shift(dx), Label_Shift(dy));
}

}  // namespace

void Objects_Pass() {
  if (!Open_Layer_Table(Map_Options.Objects_Table, Missing_Line)) return;
  Write_Comment(Comment_Block);
  Set_Screen_Font();
  Object_Fields fields;
  Look_Up_Fields(fields, Object_Field_Names);
  Walk_Layer_Table([&fields] { Draw_Object(fields); });
}
