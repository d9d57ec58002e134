#include "programs/stellkart/layers/milky_way_pass.hpp"

#include "catalog/dbase.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/layers/layer_table.hpp"
#include "programs/stellkart/layers/sky_lines.hpp"

namespace {

constexpr char Missing_Line[] = " -- no outline of the Milky Way can be shown";
constexpr char Comment_Block[] =
    "\r\n% Milky Way outlines:\r\n% [ Format is:\r\n% (line segments from corner to corner) ]";

struct Corner_Fields {
  int Level = 0, Ring = 0, Ra2 = 0, De2 = 0;
};

constexpr Field_Name<Corner_Fields> Corner_Field_Names[] = {
    {"LEVEL", &Corner_Fields::Level}, {"RING", &Corner_Fields::Ring},
    {"RA2", &Corner_Fields::Ra2},     {"DE2", &Corner_Fields::De2}};

// The corner last read, which the next one of its outline is joined to.
struct Corner {
  bool Drawn = false;  // of a step that is drawn
  int Ring = 0;
  double Ra = 0, Dec = 0;
};

Corner Next_Corner(const Corner_Fields& f, int steps, const Corner& last) {
  Corner c;
  const int level = Field_Int(f.Level);
  c.Drawn = level >= 1 && level <= steps;
  c.Ring = Field_Int(f.Ring);
  c.Ra = Field_Real(f.Ra2);
  c.Dec = Field_Real(f.De2);
  if (c.Drawn && last.Drawn && c.Ring == last.Ring)
    Draw_Sky_Path(last.Ra, last.Dec, c.Ra, c.Dec, Milky_Way_Piece, Line_Style::Solid);
  return c;
}

}  // namespace

void Milky_Way_Pass(int steps) {
  if (steps <= 0 || !Open_Layer_Table(Milky_Way_Table, Missing_Line)) return;
  Write_Comment(Comment_Block);
  Corner_Fields fields;
  Look_Up_Fields(fields, Corner_Field_Names);
  Corner last;
  Walk_Layer_Table([&] { last = Next_Corner(fields, steps, last); });
}
