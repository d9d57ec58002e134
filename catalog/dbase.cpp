#include "catalog/dbase.hpp"

#include <cerrno>
#include <cstring>

#include "common/console.hpp"
#include "common/files.hpp"

Db_Table Table;

namespace {

const std::string Empty_Text;

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

int32_t Le32(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// A table whose header or records end early cannot be read on: the run stops
// as on any input/output error of the file system.
[[noreturn]] void Stop_On_Read_Error(int error) {
  Text_File file;
  file.name = Table.File_Name;
  File_Runtime_Error(file, 100, error);
}

// Reads count bytes at offset into to, or stops the run.
void Read_At(long long offset, unsigned char* to, size_t count) {
  if (count == 0) return;
  errno = 0;
  const long long got = Table.Reader.Read(offset, to, count);
  if (got != static_cast<long long>(count)) Stop_On_Read_Error(got < 0 ? errno : 0);
}

void Close_File() {
  Table.Reader.Detach();
  if (Table.File) std::fclose(Table.File);
  Table.File = nullptr;
}

// Reads the field descriptors; false when the fields do not fit the record
// or the record does not fit the buffer (such a table is refused).
bool Read_Descriptors() {
  int total = 0;
  for (int i = 1; i <= Table.Field_Count; ++i) {
    unsigned char d[32];
    Read_At(32LL * i, d, sizeof d);
    size_t len = 0;
    while (len < 10 && d[len] != 0) ++len;
    Table.Fields[i].Name.assign(reinterpret_cast<const char*>(d), len);
    Table.Fields[i].Width = d[16];
    Table.Fields[i].Offset = 1 + total;  // after the deletion flag
    total += d[16];
  }
  if (Table.Record_Length > Db_Buffer_Size) return false;
  return total + (Table.Field_Count > 0 ? 1 : 0) <= Table.Record_Length;
}

}  // namespace

bool Open_Table(std::string_view name) {
  if (Table.Open) return false;
  std::string file_name(name);
  if (file_name.find('.') == std::string::npos) file_name += ".dbf";
  Table.File_Name = file_name.substr(0, Db_Name_Max);
  // Only a regular file can be a table: a directory, a FIFO or a device of
  // that name is refused here (Find_Table then goes on along the path list
  // past a directory, and calls anything else found no dBase file).
  Table.File = Open_Regular_File(file_name);
  if (!Table.File) return false;
  Table.Reader.Attach(Table.File);
  unsigned char header[32];
  Read_At(0, header, sizeof header);
  Table.Record_Count = Le32(header + 4);
  Table.Header_Length = Le16(header + 8);
  Table.Record_Length = Le16(header + 10);
  // Integer arithmetic as the header gives it: a header length below 32
  // makes the count negative, which is refused like a count over 60.
  int count = Table.Header_Length / 32 - 1;
  if (count < 0 || count > Db_Max_Fields) {
    Close_File();
    return false;
  }
  Table.Field_Count = count;
  if (!Read_Descriptors()) {
    Close_File();
    Table.Field_Count = 0;
    return false;
  }
  for (int i = 1; i <= count; ++i) {
    Table.Values[i].assign(Table.Fields[i].Width, ' ');
    Table.Value_Fresh[i] = true;
  }
  Table.Open = true;
  return true;
}

// The name under which Open_Table stores a table name.
static std::string Stored_Name(const std::string& name) {
  std::string stored = name;
  if (stored.find('.') == std::string::npos) stored += ".dbf";
  return stored.substr(0, Db_Name_Max);
}

std::string Table_File_Name(std::string_view name) {
  File_Name_Parts parts = Split_File_Name(name);
  if (parts.ext.empty()) return parts.dir + parts.name + ".dbf";
  return std::string(name);
}

bool Find_Table(std::string_view path_list, std::string_view name) {
  const std::string file_name = Table_File_Name(name);
  if (Open_Table(file_name)) return true;
  // Computed here rather than read back from the table record: Open_Table
  // leaves the record unchanged while another table is open.
  std::string stored = Stored_Name(file_name);
  // A name with a directory part is only looked for as given; the installed
  // data directory follows the path list.
  std::string found = Find_File(stored, path_list);
  if (found.empty()) {
    Console_Line("dBase file " + stored + " not found");
    return false;
  }
  if (Open_Table(found)) return true;
  Console_Line("the file" + found + " seems to be not a dBase one.");
  return false;
}

bool Read_Record(int32_t n) {
  if (!Table.Open || n < 1 || n > Table.Record_Count) return false;
  long long offset = Table.Header_Length + static_cast<long long>(n - 1) * Table.Record_Length;
  Read_At(offset, Table.Buffer, Table.Record_Length);
  // The texts are cut from the record when first asked for: a star map
  // reads a few of a record's many fields.
  for (int i = 1; i <= Table.Field_Count; ++i) Table.Value_Fresh[i] = false;
  return true;
}

int Field_Index(std::string_view name) {
  std::string key(name.substr(0, 10));
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  int found = 0;
  for (int i = 1; i <= Table.Field_Count; ++i)
    if (Table.Fields[i].Name == key) found = i;
  return found;
}

const std::string& Field_Value(int i) {
  if (i < 1 || i > Table.Field_Count) return Empty_Text;
  if (!Table.Value_Fresh[i]) {
    Table.Values[i].assign(Field_View(i));
    Table.Value_Fresh[i] = true;
  }
  return Table.Values[i];
}

std::string_view Field_View(int i) {
  if (i < 1 || i > Table.Field_Count) return {};
  if (Table.Value_Fresh[i]) return Table.Values[i];
  return {reinterpret_cast<const char*>(Table.Buffer + Table.Fields[i].Offset), static_cast<size_t>(Table.Fields[i].Width)};
}

void Close_Table() {
  Close_File();
  Table.Open = false;
  Table.Field_Count = 0;
}

void Print_Record(int32_t n) {
  Console_Line("The whole record No." + std::to_string(n) + " is");
  std::string names, values;
  for (int i = 1; i <= Table.Field_Count; ++i) {
    const Db_Field& f = Table.Fields[i];
    int name_len = static_cast<int>(f.Name.size());
    names += f.Name + ' ';
    if (name_len < f.Width) names.append(f.Width - name_len, ' ');
    values += Field_Value(i) + ' ';
    if (name_len > f.Width) values.append(name_len - f.Width, ' ');
  }
  Console_Line(names);
  Console_Line(values);
}
