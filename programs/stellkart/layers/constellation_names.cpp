#include "programs/stellkart/layers/constellation_names.hpp"

#include <string>

#include "catalog/dbase.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/layers/layer_table.hpp"
#include "programs/stellkart/map/map_projection.hpp"

namespace {

constexpr char Missing_Line[] = " -- no constellation names can be shown";
constexpr char Comment_Block[] =
    "\r\n% Constellation names:\r\n% [ Format is:\r\n"
    "% x  y  x-shift  y-shift  angle  (string) justification_procedure ]";

struct Name_Fields {
  int Con = 0, Name = 0, Ra2 = 0, De2 = 0;
};

constexpr Field_Name<Name_Fields> Name_Field_Names[] = {
    {"CON", &Name_Fields::Con}, {"NAME", &Name_Fields::Name}, {"RA2", &Name_Fields::Ra2}, {"DE2", &Name_Fields::De2}};

void Draw_Name(const Name_Fields& f, Name_Kind kind) {
  const std::string text = Field_Trimmed(kind == Name_Kind::Latin ? f.Name : f.Con);
  if (text.empty()) return;
  double azimuth;
  const Projected_Point at = Project_Table_Place(Field_Real(f.Ra2), Field_Real(f.De2), azimuth);
  if (!at.Visible) return;
  Draw_Label(at.X, at.Y, "", text, "", 'c', Label_Angle(azimuth), 0, 0);
}

}  // namespace

void Names_Pass(Name_Kind kind) {
  if (kind == Name_Kind::None || !Open_Layer_Table(Names_Table, Missing_Line)) return;
  Write_Comment(Comment_Block);
  Name_Fields fields;
  Look_Up_Fields(fields, Name_Field_Names);
  Walk_Layer_Table([&fields, kind] { Draw_Name(fields, kind); });
}
