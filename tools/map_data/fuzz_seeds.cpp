/*
 * Builds seven small dBase tables in memory and returns each as a file name with its bytes. Every
 * block fills a Dbf_Table with fields and text cells, turns it into bytes with Dbf_Bytes and
 * appends the result to one list, so the blocks are independent of each other. Deletion is the
 * exception to that path: it is patched into the finished bytes afterwards, which is why that
 * block holds its bytes in a variable first.
 */
#include "tools/map_data/fuzz_seeds.hpp"

#include "tools/dbf_writer/dbf_writer.hpp"

namespace {

// Marks record n (from 1) of a table's bytes as deleted.
void Delete_Record(std::string& bytes, const Dbf_Table& table, int n) {
  // The offset follows the dBase layout: a 32-byte header, 32 bytes per field and one terminator
  // byte, then records of equal length that each begin with a one-byte deletion flag, hence length
  // starts at 1. With Object_Fields the header takes 32 + 256 + 1 = 289 bytes and a record 1 + 55
  // = 56, so the flag of record 5 is at 289 + 4 * 56 = 513.
  size_t header = 32 + 32 * table.Fields.size() + 1, length = 1;
  for (const Dbf_Field& f : table.Fields) length += f.Width;
  // n must lie in 1..number of records; nothing here checks it.
  bytes[header + (n - 1) * length] = '*';
}

// The order matters: cells are matched to fields by position, and the long MAPS table widens index
// 4.
const std::vector<Dbf_Field> Object_Fields = {{"SH", 'C', 12},  {"RA2", 'N', 9, 4}, {"DE2", 'N', 8, 4},
                                              {"VMX", 'N', 5},  {"MAPS", 'C', 12},  {"J", 'C', 1},
                                              {"AA", 'N', 4},   {"AS", 'N', 4}};

}  // namespace

std::vector<std::pair<std::string, std::string>> Fuzz_Seed_Tables() {
  std::vector<std::pair<std::string, std::string>> seeds;

  Dbf_Table missing;  // only a label and one coordinate
  missing.Fields = {{"SH", 'C', 10}, {"RA2", 'N', 9, 4}};
  missing.Records = {{"M 31", "10.6847"}, {"NGC 7000", "314.7500"}, {"", ""}};
  seeds.emplace_back("obj_missing_fields.dbf", Dbf_Bytes(missing));

  Dbf_Table types;  // every field of another type than the star map expects
  types.Fields = {{"SH", 'N', 5},  {"RA2", 'C', 10}, {"DE2", 'L', 1}, {"VMX", 'D', 8},
                  {"MAPS", 'N', 3}, {"J", 'N', 1},   {"AA", 'C', 4},  {"AS", 'F', 6, 2}};
  types.Records = {{"31", "00h42m44s", "T", "20240101", "1", "1", "x", "1.50"},
                   {"-1", "abc", "?", "--------", "-", "9", "1e99", "*****"},
                   {"99999", "+41 16 09", "F", "        ", "", "", "-360", "-9.99"}};
  seeds.emplace_back("obj_wrong_types.dbf", Dbf_Bytes(types));

  Dbf_Table empty;  // empty labels, an object at 0, 0, a deleted record
  empty.Fields = Object_Fields;
  empty.Records = {{"", "83.8221", "-5.3911", "400", "A", "", "", ""},
                   {"    ", "10.6847", "41.2688", "344", "A M", "r", "45", "20"},
                   {"NUL", "0.0000", "0.0000", "", "A", "", "", ""},
                   {"M 42", "83.8221", "-5.3911", "400", "AB C", "r", "-90", "-999"},
                   {"gone", "1.0000", "1.0000", "100", "A", "", "", ""}};
  std::string empty_bytes = Dbf_Bytes(empty);
  // Record 5 is "gone", the last one; inserting a record before it means changing this number.
  Delete_Record(empty_bytes, empty, 5);
  seeds.emplace_back("obj_empty_sh.dbf", empty_bytes);

  Dbf_Table long_maps;  // MAPS as wide as a dBase text field goes
  long_maps.Fields = Object_Fields;
  // Changes this table's own copy; Object_Fields keeps its width of 12.
  long_maps.Fields[4].Width = 254;
  std::string words;
  // The length runs 1, 3, 5 and so on, and stops at 253, since two more would pass 254. The resize
  // then adds one 'Z', which joins the last letter, so the text ends in the word "WZ" and fills
  // the field exactly.
  for (int i = 0; words.size() + 2 <= 254; ++i) words += std::string(words.empty() ? "" : " ") + char('A' + i % 26);
  words.resize(254, 'Z');
  long_maps.Records = {{"omega Cen", "201.6970", "-47.4795", "370", words, "", "", ""},
                       {"47 Tuc", "6.0236", "-72.0813", "409", std::string(254, 'A'), "", "", ""},
                       {"M 13", "250.4235", "36.4613", "580", std::string(253, ' ') + "A", "", "", ""}};
  seeds.emplace_back("obj_long_maps.dbf", Dbf_Bytes(long_maps));

  Dbf_Table planets;  // poles at the celestial poles, no orbit, unreadable numbers
  planets.Fields = {{"NAME", 'C', 10}, {"N_POL_RA", 'N', 9, 4}, {"N_POL_DECL", 'N', 8, 4},
                    {"I", 'N', 8, 4},  {"L_TR_POLE", 'N', 9, 4}};
  planets.Records = {{"Earth", "0.0000", "90.0000", "0.0000", ""},
                     {"X", "360.0000", "-90.0000", "90.0000", "-90.0000"},
                     {"", "abc", "", "-1.0000", "720.0000"}};
  seeds.emplace_back("planets_edges.dbf", Dbf_Bytes(planets));

  Dbf_Table maps;  // a map at the pole, empty sizes, negative sizes
  maps.Fields = {{"PAGE", 'C', 10}, {"RA2", 'N', 9, 4}, {"DE2", 'N', 8, 4}, {"SX", 'N', 8, 4},
                 {"SY", 'N', 8, 4},  {"AX", 'N', 8, 4},  {"AY", 'N', 8, 4}};
  maps.Records = {{"1", "0.0000", "90.0000", "10.0000", "10.0000", "0.0000", "5.0000"},
                  {"2", "180.0000", "0.0000", "0.0000", "20.0000", "", ""},
                  {"3", "", "-45.0000", "-5.0000", "-5.0000", "1e9", "-1e9"}};
  seeds.emplace_back("maps_edges.dbf", Dbf_Bytes(maps));

  Dbf_Table none;  // the fields and no record
  none.Fields = Object_Fields;
  seeds.emplace_back("obj_no_records.dbf", Dbf_Bytes(none));
  return seeds;
}
