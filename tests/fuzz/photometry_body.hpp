#pragma once
// One fuzz input through one of Candelor's readers and everything a read
// file feeds: the computations (with rectangle and tilt), the texts and the
// almost-IES copy. The first byte chooses the options; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "programs/candelor/eulumdat_reader.hpp"
#include "programs/candelor/ies_copy.hpp"
#include "programs/candelor/ies_reader.hpp"
#include "programs/candelor/report.hpp"
#include "programs/candelor/sky_glow.hpp"

enum class Photometric_Reader { Ies, Eulumdat };

inline int Fuzz_Photometric(Photometric_Reader reader, const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  Reader_Options options;
  options.include_comments = choice & 2;
  options.compute_multiplier = choice & 4;
  Photometric_Data d;
  Eulumdat_Header h;
  std::string out;
  const bool eulumdat = reader == Photometric_Reader::Eulumdat;
  const int status = eulumdat ? Read_Eulumdat(bytes, "f.ldt", options, d, h, out)
                              : Read_Ies(bytes, "f.ies", options, d, out);
  if (status != 0) return 0;
  Sky_Settings sky;
  sky.rectangle = choice & 8;
  sky.full_space = choice & 16;
  if (choice & 32) sky.tilts = {{2, 12.5}, {1, -7}};
  if (choice & 64) {
    sky.own_sky = true;
    sky.zenith_extinction = 0.5;
    sky.limit_angle = 10;
    sky.indicatrix = 6;
  }
  const Sky_Results r = Compute_Sky(d, sky);
  Report_Settings rs;
  rs.radians = choice & 128;
  out += Summary_Block(d, r, sky, "f") + Summary_Line(r, rs, "f") + Intensity_Table(d, r.divisor, rs);
  if (eulumdat) out += Almost_Ies_Text(h, d, "f.ldt");
  return 0;
}
