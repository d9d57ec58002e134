#pragma once
// Candelor's texts: the summary block, the one-line summary with its
// column headings, and the intensity table in cd/klm.
#include <string>

#include "programs/candelor/photometric.hpp"
#include "programs/candelor/sky_glow.hpp"

struct Report_Settings {
  bool distant = false;   // -dp, -di, -la: the one line gives IDLP
  bool radians = false;   // -r
};

// The light output in per cent as both summaries print it (6 columns, 1 decimal).
std::string Light_Output_Text(const Sky_Results& r);
// The warning line, empty unless the printed light output exceeds 100 %.
std::string Nonsense_Warning(const Sky_Results& r);
std::string Summary_Block(const Photometric_Data& d, const Sky_Results& r, const Sky_Settings& st,
                          const std::string& name);
std::string Summary_Line(const Sky_Results& r, const Report_Settings& rs, const std::string& name);
std::string Column_Headings(const Sky_Settings& st, const Report_Settings& rs);
std::string Intensity_Table(const Photometric_Data& d, double divisor, const Report_Settings& rs);
