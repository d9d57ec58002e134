/*
 * Turns a table of texts into the bytes of a dBase III file and writes them out. The whole image
 * is built in memory first: a zero-filled header patched in place, then the records appended cell
 * by cell. Readers find a record by its offset alone, so every cell must come out at exactly its
 * field's width.
 */
#include "tools/dbf_writer/dbf_writer.hpp"

#include "common/files.hpp"

namespace {

void Put16(std::string& s, size_t at, unsigned v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& s, size_t at, unsigned long v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string Dbf_Cell(const Dbf_Field& field, const std::string& value) {
  // Cutting comes first so that the pad length below can't fall under zero.
  std::string v = value.substr(0, field.Width);
  std::string pad(field.Width - v.size(), ' ');
  return field.Type == 'N' ? pad + v : v + pad;
}

std::string Dbf_Bytes(const Dbf_Table& table) {
  size_t n = table.Fields.size();
  unsigned header_length = static_cast<unsigned>(32 + 32 * n + 1);
  // Starts at 1 for the deletion flag; fields of width 10, 9 and 8 give 28.
  unsigned record_length = 1;
  for (const Dbf_Field& f : table.Fields) record_length += f.Width;
  std::string out(header_length, '\0');
  out[0] = 0x03;  // dBase III without memo
  out[1] = 91;    // 1991-01-01
  out[2] = 1;
  out[3] = 1;
  Put32(out, 4, table.Records.size());
  Put16(out, 8, header_length);
  Put16(out, 10, record_length);
  for (size_t i = 0; i < n; ++i) {
    const Dbf_Field& f = table.Fields[i];
    size_t at = 32 + 32 * i;
    for (size_t k = 0; k < f.Name.size() && k < 10; ++k) out[at + k] = f.Name[k];
    out[at + 11] = f.Type;
    out[at + 16] = static_cast<char>(f.Width);
    out[at + 17] = static_cast<char>(f.Decimals);
  }
  out[header_length - 1] = 0x0D;
  out.reserve(header_length + record_length * table.Records.size() + 1);
  for (const std::vector<std::string>& record : table.Records) {
    out += ' ';
    // A record shorter than the field list is filled up with blank cells, and surplus texts are
    // ignored.
    for (size_t i = 0; i < n; ++i) out += Dbf_Cell(table.Fields[i], i < record.size() ? record[i] : "");
  }
  out += '\x1A';
  return out;
}

bool Write_Dbf(const std::string& path, const Dbf_Table& table) {
  Text_File file;
  if (!Create_Output(file, path)) return false;
  Write_Text(file, Dbf_Bytes(table));
  Close_File(file);
  return true;
}
