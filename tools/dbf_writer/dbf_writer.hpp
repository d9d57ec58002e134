#pragma once
// Writing dBase III tables: a 32-byte header, one 32-byte descriptor per
// field, the 0x0D terminator, fixed-width records behind a one-byte deletion
// flag, and the 0x1A end mark. Shared by the tools that build the suite's
// tables (tools/bsc_tables, tools/map_data).
#include <string>
#include <vector>

struct Dbf_Field {
  std::string Name;  // at most 10 characters, upper case
  char Type;         // 'C' text, 'N' number (others are written as given)
  int Width;         // 1 to 254
  int Decimals = 0;  // digits after the point of an 'N' field
};

struct Dbf_Table {
  std::vector<Dbf_Field> Fields;
  std::vector<std::vector<std::string>> Records;  // one text per field
};

// Numbers right-aligned in the width, texts left-aligned; both padded with
// spaces and cut to the width.
std::string Dbf_Cell(const Dbf_Field& field, const std::string& value);
// The whole file as bytes. The date of last update is fixed (1991-01-01)
// so that the same input gives the same bytes.
std::string Dbf_Bytes(const Dbf_Table& table);
// Writes the file through common/files; false (after Create_Output's
// complaint) when it cannot be created. A failing write stops the run.
bool Write_Dbf(const std::string& path, const Dbf_Table& table);
