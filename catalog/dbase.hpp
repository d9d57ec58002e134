#pragma once
// The dBase table reader: one dBase III table (32-byte header, 32-byte field
// descriptors, fixed-width text records) open at a time, fields looked up by
// name, each record handed over as one text per field. Tables are never
// written.
#include <cstdint>
#include <cstdio>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/block_reader.hpp"

constexpr int Db_Max_Fields = 60;
constexpr int Db_Buffer_Size = 2048;  // the longest record accepted
constexpr int Db_Name_Max = 79;

struct Db_Field {
  std::string Name;  // at most 10 characters, as stored
  int Width = 0;
  int Offset = 1;    // of its text in the record
};

// The one open table (module-wide).
struct Db_Table {
  bool Open = false;
  std::string File_Name;  // the name last tried, ".dbf" default applied
  int32_t Record_Count = 0;
  uint16_t Header_Length = 0;
  uint16_t Record_Length = 0;
  int Field_Count = 0;
  Db_Field Fields[Db_Max_Fields + 1];        // numbered from 1
  std::string Values[Db_Max_Fields + 1];     // Field_Value texts, from 1
  bool Value_Fresh[Db_Max_Fields + 1] = {};  // Values[i] holds the last record's field i
  unsigned char Buffer[Db_Buffer_Size] = {};  // the last record read
  std::FILE* File = nullptr;
  Block_Reader Reader;  // the records are read through it
};

extern Db_Table Table;

// Opens the table "name" (".dbf" appended when it has no extension), in the
// current directory or, for a name without directory, along the path list
// and then in the suite's data directory. Writes the not-found or
// not-a-dBase line and returns false when it cannot.
bool Find_Table(std::string_view path_list, std::string_view name);
// The name Find_Table looks for: ".dbf" appended when the name has no
// extension.
std::string Table_File_Name(std::string_view name);
// Opens the table under this name only; false without a message when it is
// missing, not a table this reader can read, or another table is open.
bool Open_Table(std::string_view name);
// Reads record n (from 1) into the field values; false when n is outside
// 1..record count. A file shorter than its header promises stops the run.
bool Read_Record(int32_t n);
// The number of the field of that name (first 10 characters, upper-cased;
// the last of equal names); 0 when there is none.
int Field_Index(std::string_view name);

// One field a reader looks up: its name and the member of the reader's
// record that receives its number.
template <typename Record>
struct Field_Name {
  std::string_view Name;
  int Record::*Index;
};
// Looks up every field of the table (a table of names) in the open table
// with Field_Index: a field the table lacks gets 0.
template <typename Record, std::size_t N>
void Look_Up_Fields(Record& record, const Field_Name<Record> (&names)[N]) {
  for (const Field_Name<Record>& f : names) record.*f.Index = Field_Index(f.Name);
}
// The text of field i of the last record read, exactly its width; the empty
// text for i outside 1..field count.
const std::string& Field_Value(int i);
// The same text seen in place, without a copy: valid until the next record
// is read or a field text is set.
std::string_view Field_View(int i);
void Close_Table();
// Writes "The whole record No.<n> is", the field names and, below them, the
// values last read.
void Print_Record(int32_t n);
