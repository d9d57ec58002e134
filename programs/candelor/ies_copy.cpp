#include "programs/candelor/ies_copy.hpp"

#include <cmath>

#include "common/convert.hpp"
#include "common/files.hpp"
#include "programs/candelor/number_text.hpp"

namespace {

constexpr const char* Crlf = "\r\n";

// An angle with its columns and decimals, with as many more decimals
// (up to three) as it needs to be written exactly, so that 22.5 stays 22.5.
std::string Angle_Field(double angle, int width, int decimals) {
  int d = decimals;
  while (d < 3 && std::fabs(angle * std::pow(10.0, d) - std::round(angle * std::pow(10.0, d))) > 1e-6)
    ++d;
  return Fixed(angle, width + (d - decimals) + (decimals == 0 && d > 0 ? 1 : 0), d);
}

}  // namespace

std::string Default_Copy_Name(const std::string& input_name) {
  const File_Name_Parts parts = Split_File_Name(input_name);
  return parts.dir + parts.name + ".ies";
}

std::string Almost_Ies_Text(const Eulumdat_Header& h, const Photometric_Data& d,
                            const std::string& input_name) {
  std::string text;
  auto line = [&](const std::string& s) { text += s + Crlf; };
  line("IESNA:LM-63-1995");
  line("[MANUFAC]   " + h.manufacturer);
  line("[TEST]      " + h.report);
  line("[LUMINAIRE] " + h.luminaire);
  line("[LUMCAT]    " + h.number);
  line("[DATE]      " + h.date);
  line("[OTHER] tilt: " + h.tilt);
  line("[LAMP]      " + h.lamp_type);
  line("[OTHER]   Eulumdat file:" + input_name);
  line("TILT=NONE");

  // A lamp count of 0 would leave the flux per lamp undefined: the whole
  // flux then stands for one lamp.
  const double per_lamp = h.lamp_count != 0 ? h.lamp_flux / h.lamp_count : h.lamp_flux;
  std::string data_line = Fixed(h.lamp_count, 1, 0);
  Append_Column(data_line, Fixed(per_lamp, 7, 0));
  Append_Column(data_line, Fixed(h.lamp_flux / 1000, 5, 1));
  Append_Column(data_line, Int_Text(d.nv, 3));
  Append_Column(data_line, Int_Text(d.nh, 3));
  data_line += " 1 2 ";
  if (h.area_width < 1) {
    Append_Column(data_line, Fixed(-h.area_length / 1000, 5, 2));
    data_line += " 0";
  } else {
    Append_Column(data_line, Fixed(h.area_width / 1000, 5, 2));
    Append_Column(data_line, Fixed(h.area_length / 1000, 5, 2));
  }
  Append_Column(data_line, Fixed(h.opening_height / 1000, 5, 2));
  line(data_line);
  line("1 1 " + Fixed(h.watts, 4, 0));

  std::string angles;
  for (double g : d.vertical) Append_Column(angles, Angle_Field(g, 6, 1));
  line(angles);
  angles.clear();
  for (double a : d.horizontal) Append_Column(angles, Angle_Field(a, 4, 0));
  line(angles);
  for (const auto& plane : d.intensity) {
    std::string values;
    for (double i : plane) Append_Column(values, Fixed(i, 4, 0));
    line(values);
  }
  return text;
}
