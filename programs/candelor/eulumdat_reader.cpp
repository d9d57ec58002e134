#include "programs/candelor/eulumdat_reader.hpp"

#include <algorithm>

#include "programs/candelor/number_text.hpp"
#include "programs/candelor/read_steps.hpp"

namespace {

// One line of the header; a file that ends here ends early.
int Line(Read_Context& in, std::string& text) {
  if (!in.source.Next_Line(text)) return Early_End(in);
  return 0;
}

int Skip_Lines(Read_Context& in, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    if (int status = Line(in, text)) return status;
  return 0;
}

// A number at the start of its line (anything behind it is ignored); an
// empty line reads as 0.
int Line_Number(Read_Context& in, double& value) {
  std::string text;
  if (int status = Line(in, text)) return status;
  Text_Source line(text);
  std::string token;
  value = 0;
  if (line.Next_Number(value, token, false) != Number_Bad) return 0;
  return Bad_Number(in, token);
}

// Lines 26 to 26f: n lamp sets, each as lamp count, lamp type, total
// flux, colour appearance, colour rendering and wattage (the order the
// format's writers use); the last set's values count.
int Read_Lamp_Sets(Read_Context& in, Eulumdat_Header& header) {
  double sets = 0;
  if (int status = Line_Number(in, sets)) return status;
  if (Whole_Of(sets) != sets || sets < 0) {
    in.out += "Bad number of lamp sets:" + Fixed(sets, 6, 1) + "\n";
    return 1;
  }
  for (double i = 0; i < sets; ++i) {
    if (int status = Line_Number(in, header.lamp_count)) return status;
    if (int status = Line(in, header.lamp_type)) return status;
    if (int status = Line_Number(in, header.lamp_flux)) return status;
    if (int status = Skip_Lines(in, 2)) return status;
    if (int status = Line_Number(in, header.watts)) return status;
  }
  return 0;
}

void Write_Header_Comments(const Eulumdat_Header& h, std::string& out) {
  out += "# [MANUFAC]   " + h.manufacturer + "\n";
  out += "# [TEST]      " + h.report + "\n";
  out += "# [LUMINAIRE] " + h.luminaire + "\n";
  out += "# [LUMCAT]    " + h.number + "\n";
  out += "# [DATE]      " + h.date + "\n";
  out += "# down given: " + h.down_given + "%\n";
  out += "# out given: " + h.out_given + "%\n";
  out += "# tilt: " + h.tilt + "\n";
  out += "# [LAMP]      " + h.lamp_type + "\n";
}

// The horizontal angles of the stored planes. Isym 3 stores the planes
// C270 ... C360 = C0 ... C90, which are written here as -90 ... 90 so
// that the list rises; every other indicator stores the first planes.
void Stored_Angles(int isym, const std::vector<double>& c_angles, int nh,
                   std::vector<double>& horizontal) {
  horizontal.clear();
  const int mc = static_cast<int>(c_angles.size());
  if (mc == 0) {  // Isym 1 without C angles: the one plane is C0
    horizontal.assign(nh, 0.0);
    return;
  }
  const int first = isym == 3 ? 3 * mc / 4 : 0;
  for (int k = 0; k < nh; ++k) {
    const int index = (first + k) % mc;
    const bool wrapped = first > 0 && first + k < mc;
    horizontal.push_back(c_angles[index] - (wrapped ? 360 : 0));
  }
}

bool Rising(const std::vector<double>& angles) {
  return std::adjacent_find(angles.begin(), angles.end(),
                            [](double a, double b) { return !(b > a); }) == angles.end();
}

}  // namespace

int Stored_Planes(int isym, int mc) {
  switch (isym) {
    case 0: return mc;
    case 1: return 1;
    case 2:
    case 3: return mc / 2 + 1;
    case 4: return mc / 4 + 1;
    default: return -1;
  }
}

int Read_Eulumdat(std::string_view bytes, const std::string& name, const Reader_Options& options,
                  Photometric_Data& data, Eulumdat_Header& header, std::string& out) {
  if (bytes.empty()) return Empty_File(out, name);
  Text_Source source(bytes);
  Read_Context in{source, name, out, false};
  double isym = 0, mc = 0, ng = 0;
  if (int status = Line(in, header.manufacturer)) return status;
  if (int status = Skip_Lines(in, 1)) return status;
  if (int status = Line_Number(in, isym)) return status;
  if (int status = Line_Number(in, mc)) return status;
  if (int status = Skip_Lines(in, 1)) return status;
  if (int status = Line_Number(in, ng)) return status;
  if (int status = Skip_Lines(in, 1)) return status;

  if (Whole_Of(isym) != isym || isym < 0 || isym > 4) {
    out += "Symmetry indicator is to be one of 0, 1, 2, 3, 4, not" + Fixed(isym, 6, 1) + "\n";
    return 1;
  }
  header.symmetry = static_cast<int>(isym);
  const double nh = Whole_Of(mc) == mc && mc >= 0 && mc < 1e6
                        ? Stored_Planes(header.symmetry, static_cast<int>(mc)) : mc;
  // Isym 1 stores one plane whatever Mc says; Mc then only counts the C
  // angles listed, which may be none.
  const double mc_checked = header.symmetry == 1 && mc == 0 ? nh : mc;
  if (int status = Check_Counts(ng, mc_checked, nh, out)) return status;
  header.planes = static_cast<int>(mc);
  data.nv = static_cast<int>(ng);
  data.nh = static_cast<int>(nh);

  if (int status = Line(in, header.report)) return status;
  if (int status = Line(in, header.luminaire)) return status;
  if (int status = Line(in, header.number)) return status;
  if (int status = Skip_Lines(in, 1)) return status;
  if (int status = Line(in, header.date)) return status;
  if (int status = Skip_Lines(in, 3)) return status;
  if (int status = Line_Number(in, header.area_length)) return status;
  if (int status = Line_Number(in, header.area_width)) return status;
  header.opening_height = 0;
  for (int i = 0; i < 4; ++i) {
    double height = 0;
    if (int status = Line_Number(in, height)) return status;
    header.opening_height = i == 0 ? height : std::max(header.opening_height, height);
  }
  if (int status = Line(in, header.down_given)) return status;
  if (int status = Line(in, header.out_given)) return status;
  if (int status = Skip_Lines(in, 1)) return status;  // conversion factor
  if (int status = Line(in, header.tilt)) return status;
  if (int status = Read_Lamp_Sets(in, header)) return status;
  if (options.include_comments) Write_Header_Comments(header, out);
  if (int status = Skip_Lines(in, 10)) return status;

  data.lamp_count = header.lamp_count;
  data.lumens_per_lamp = header.lamp_flux;
  data.candela_multiplier = header.lamp_flux / 1000;
  data.photometric_type = 1;
  data.units_type = 2;
  data.width = header.area_width / 1000;
  data.length = header.area_length / 1000;
  data.height = header.opening_height / 1000;
  data.input_watts = header.watts;
  data.divisor = 1;

  std::vector<double> c_angles;
  if (int status = Read_Rising(in, header.planes, 0, "Not rising horizontal angles.", c_angles))
    return status;
  Stored_Angles(header.symmetry, c_angles, data.nh, data.horizontal);
  if (!Rising(data.horizontal)) {
    out += "Not rising horizontal angles.\n";
    return 1;
  }
  if (int status = Read_Rising(in, data.nv, 0, "Not rising vertical angles.", data.vertical))
    return status;
  return Read_Intensities(in, data.nh, data.nv, data.intensity);
}
