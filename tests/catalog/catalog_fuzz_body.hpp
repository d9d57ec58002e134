#pragma once
// One fuzz input through the dBase reader or the text-catalogue line
// conversion. Shared by the bounded mutation test and the libFuzzer target
// (tests/fuzz/). Inputs whose header promises more bytes than the file
// holds would end the run on purpose (a read error stops the program), so
// only the reads the file can satisfy are made.
#include <cstdint>
#include <cstdio>
#include <string>

#include "catalog/dbase.hpp"
#include "catalog/stars.hpp"
#include "tests/common/write_bytes.hpp"

// The dBase reader: open, look fields up, read every record the file holds.
inline void Fuzz_Dbase(const std::string& path, const uint8_t* data, size_t size) {
  Write_Bytes(path, data, size);
  if (size < 32) return;
  unsigned header_length = data[8] | (data[9] << 8);
  unsigned record_length = data[10] | (data[11] << 8);
  int count = static_cast<int>(header_length / 32) - 1;
  if (count >= 0 && count <= Db_Max_Fields && size < 32u + 32u * count) return;
  Close_Table();
  if (!Open_Table(path)) return;
  Field_Index("RA2CD");
  Field_Index("");
  Field_Index("averyveryverylongname");
  for (int32_t n = 0; n <= Table.Record_Count + 1 && n < 5000; ++n) {
    long long end = header_length + static_cast<long long>(n) * record_length;
    if (n >= 1 && end > static_cast<long long>(size)) break;
    if (Read_Record(n))
      for (int i = 0; i <= Table.Field_Count + 1; ++i) (void)Field_Value(i).size();
  }
  Close_Table();
}

// One text catalogue line in each of the three layouts, read and converted
// in full and for labels, then corrected for precession.
inline void Fuzz_Text_Line(const std::string& path, const uint8_t* data, size_t size) {
  Write_Bytes(path, data, size);
  const char* options[3] = {"", "", "x"};
  Catalogue_Source sources[3] = {Catalogue_Source::Hipparcos, Catalogue_Source::Tycho, Catalogue_Source::Tycho};
  for (int k = 0; k < 3; ++k) {
    Catalogue = Star_Catalogue();
    Select_Text_Catalogue(sources[k], options[k]);
    Catalogue.File_Name = path;
    Add_Marking_Column(size ? 1 + data[0] % 200 : 1);
    Add_Label_Column(size > 1 ? data[1] % 60 : 1, size > 2 ? data[2] % 40 : 5);
    std::string failure;
    if (!Open_Catalogue(failure)) continue;
    Prepare_Place_Correction(2100.0);
    for (int32_t n = 1; n <= 3; ++n) {
      if (!Read_Star(n, true)) break;
      Star_Record s;
      Current_Star(n, s);
      Correct_Place(s);
      Read_Star(n, false);
    }
    Close_Catalogue();
  }
  Catalogue = Star_Catalogue();
}
