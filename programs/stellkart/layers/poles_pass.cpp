#include "programs/stellkart/layers/poles_pass.hpp"

#include <string>

#include "astro/sun.hpp"
#include "catalog/dbase.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/layers/layer_table.hpp"
#include "programs/stellkart/map/map_projection.hpp"

namespace {

constexpr char Missing_Line[] = " -- no planetary poles will be shown.";
constexpr char Comment_Block[] =
    "\r\n% Poles of planets and of their trajectories:\r\n% [ Format is:\r\n"
    "% x  y  x-shift  y-shift  angle  (string) justification_procedure ]";
constexpr std::size_t Name_Letters = 2;

struct Pole_Fields {
  int Decl = 0, Ra = 0, Name = 0, Inclination = 0, Orbit_Pole = 0;
};

constexpr Field_Name<Pole_Fields> Pole_Field_Names[] = {
    {"N_pol_Decl", &Pole_Fields::Decl}, {"N_pol_RA", &Pole_Fields::Ra}, {"Name", &Pole_Fields::Name},
    {"I", &Pole_Fields::Inclination},   {"L_tr_pole", &Pole_Fields::Orbit_Pole}};

// The mark centred on the place when the place is on the map.
void Mark_Pole(double ra, double dec, const std::string& text) {
  double azimuth;
  const Projected_Point at = Project_Table_Place(ra, dec, azimuth);
  if (!at.Visible) return;
  const Label_Style style = Style_For_Output("\\footnotesize ", "", "gsave rr ", " r grestore");
  Draw_Label(at.X, at.Y, style.Prefix, text, style.Suffix, 'c', Label_Angle(azimuth), 0, 0);
}

void Draw_Poles(const Pole_Fields& f) {
  const std::string letters = Field_Value(f.Name).substr(0, Name_Letters);
  Mark_Pole(Field_Real(f.Ra), Field_Real(f.Decl), letters + "P");
  const double inclination = Field_Real(f.Inclination);
  if (inclination == 0) return;
  double ra, dec;
  Ecliptic_To_Equatorial(Field_Real(f.Orbit_Pole), 90 - inclination, ra, dec);
  Mark_Pole(ra, dec, letters + "T");
}

}  // namespace

void Poles_Pass() {
  if (!Open_Layer_Table(Poles_Table, Missing_Line)) return;
  Write_Comment(Comment_Block);
  Pole_Fields fields;
  Look_Up_Fields(fields, Pole_Field_Names);
  Walk_Layer_Table([&fields] { Draw_Poles(fields); });
}
