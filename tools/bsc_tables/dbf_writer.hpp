#pragma once
// Writing dBase III tables: a 32-byte header, one 32-byte descriptor per
// field, the 0x0D terminator, fixed-width records behind a one-byte deletion
// flag, and the 0x1A end mark.
#include <string>
#include <vector>

struct Dbf_Field {
  std::string Name;  // at most 10 characters, upper case
  char Type;         // 'C' text, 'N' number
  int Width;
};

struct Dbf_Table {
  std::vector<Dbf_Field> Fields;
  std::vector<std::vector<std::string>> Records;  // one text per field
};

// Numbers right-aligned in the width, texts left-aligned; both padded with
// spaces and cut to the width.
std::string Dbf_Cell(const Dbf_Field& field, const std::string& value);
// The whole file as bytes. The date of last update is fixed (1991-01-01,
// the catalogue's edition) so that the same catalogue gives the same bytes.
std::string Dbf_Bytes(const Dbf_Table& table);
// Writes the file; false when it cannot be written.
bool Write_Dbf(const std::string& path, const Dbf_Table& table);
