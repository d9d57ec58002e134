#include "programs/stellkart/layers/layer_table.hpp"

#include <algorithm>
#include <cmath>

#include "astro/calendar.hpp"
#include "catalog/dbase.hpp"
#include "catalog/stars.hpp"
#include "catalog/table_help.hpp"
#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/observing.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/map/map_options.hpp"

namespace {

// Right ascensions within this many degrees are projected as they are.
constexpr double Plain_Angle_Limit = 720;

}  // namespace

bool Open_Layer_Table(std::string_view name, std::string_view consequence) {
  if (Find_Table(Map_Options.Config_Dirs, name)) {
    // The table's J2000 places go to the map's epoch with the stars'.
    Prepare_Place_Correction(Epoch_Year(Observing_Setup.Jd_Moment));
    return true;
  }
  Console_Line_Naming("in ", Map_Options.Config_Dirs, consequence);
  Explain_Missing_Table(Table_File_Name(name), Map_Options.Config_Dirs);
  return false;
}

void Walk_Layer_Table(const std::function<void()>& draw_record) {
  const std::int32_t count = Table.Field_Count > 0 ? Table.Record_Count : 0;
  for (std::int32_t n = 1; n <= count && Read_Record(n); ++n) {
    draw_record();
    if (n == count) break;  // never past the largest count
  }
  Close_Table();
}

double Field_Real(int field) { return Text_Real(Field_Value(field)); }

int Field_Int(int field) { return Text_Int(Field_Value(field)); }

std::string Field_Trimmed(int field) {
  const std::string& text = Field_Value(field);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Label_Style Style_For_Output(std::string_view latex_prefix, std::string_view latex_suffix,
                             std::string_view eps_prefix, std::string_view eps_suffix) {
  switch (Plot_Settings.Output_Kind) {
    case Output_File_Kind::Latex: return {std::string(latex_prefix), std::string(latex_suffix)};
    case Output_File_Kind::Eps:
    case Output_File_Kind::Svg: return {std::string(eps_prefix), std::string(eps_suffix)};
    default: return {};
  }
}

Projected_Point Project_Table_Place(double ra, double dec, double& azimuth) {
  azimuth = 0;
  if (!std::isfinite(ra) || !std::isfinite(dec)) return {};
  if (std::fabs(ra) > Plain_Angle_Limit) ra = std::fmod(ra, 360.0);
  Correct_Sky_Place(dec, ra);
  return Project_Equatorial(ra, dec, azimuth);
}

std::int16_t Label_Shift(long long units) {
  return static_cast<std::int16_t>(std::clamp<long long>(units, -32768, 32767));
}
