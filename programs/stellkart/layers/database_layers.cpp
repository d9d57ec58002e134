#include "programs/stellkart/layers/database_layers.hpp"

#include "programs/stellkart/layers/constellation_lines.hpp"
#include "programs/stellkart/layers/constellation_names.hpp"
#include "programs/stellkart/layers/maps_pass.hpp"
#include "programs/stellkart/layers/milky_way_pass.hpp"
#include "programs/stellkart/layers/objects_pass.hpp"
#include "programs/stellkart/layers/poles_pass.hpp"
#include "programs/stellkart/map/map_options.hpp"

namespace {

Name_Kind Names_Asked(char letter) {
  switch (letter) {
    case 'A': return Name_Kind::Abbreviation;
    case 'L': return Name_Kind::Latin;
    default: return Name_Kind::None;
  }
}

}  // namespace

void Draw_Database_Layers() {
  Milky_Way_Pass(Map_Options.Milky_Way_Steps);
  if (Map_Options.Boundaries) Boundaries_Pass();
  if (Map_Options.Figures) Figures_Pass();
  Names_Pass(Names_Asked(Map_Options.Constellation_Names));
  if (Map_Options.Minor_Maps) Maps_Pass();
  if (Map_Options.Objects) Objects_Pass();
  if (Map_Options.Planet_Poles) Poles_Pass();
}
