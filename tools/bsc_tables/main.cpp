// bsc_tables: builds b5_cd.dbf (star map) and b5_int.dbf (Pointsky) from the
// Yale Bright Star Catalogue, 5th revised edition (catalog.dat, notes.dat).
//   bsc_tables CATALOG.DAT NOTES.DAT OUTPUT_DIR
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.hpp"
#include "tools/bsc_tables/bsc_build.hpp"

namespace {

bool Read_Whole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  // The bytes are taken over unchanged, carriage returns included, since the stream is binary. An
  // empty file gives an empty text and still counts as read.
  s << in.rdbuf();
  text = s.str();
  return true;
}

// The callers carry on after Fail without a return of their own, so it must not come back to them.
[[noreturn]] void Fail(const std::string& message) {
  Console_Line("bsc_tables: " + message);
  Stop_Program(Exit_Failure);
}

}  // namespace

int main(int argc, char** argv) {
  Open_Standard_Descriptors();
  if (argc != 4) {
    Console_Line("usage: bsc_tables CATALOG.DAT NOTES.DAT OUTPUT_DIR");
    Console_Line("Builds b5_cd.dbf and b5_int.dbf in OUTPUT_DIR from the Yale Bright Star Catalogue.");
    Stop_Program(Exit_Usage);
  }
  std::string catalogue, notes;
  if (!Read_Whole(argv[1], catalogue)) Fail(std::string("cannot read ") + argv[1]);
  if (!Read_Whole(argv[2], notes)) Fail(std::string("cannot read ") + argv[2]);
  std::vector<Bsc_Entry> entries;
  std::istringstream in(catalogue);
  std::string line;
  while (std::getline(in, line)) {
    // A file with CR LF line ends keeps the CR after getline cuts at the LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    Bsc_Entry e;
    // After 3 accepted entries the next line must hold HR 4, so a gap, a repeat or a swapped pair
    // stops the run. Blank lines don't raise the number.
    int expected = static_cast<int>(entries.size()) + 1;
    if (!Parse_Catalogue_Line(line, e))
      Fail(std::string(argv[1]) + " line " + std::to_string(expected) + " is no catalogue line");
    // The record number is the HR number: the lines must come in HR order.
    if (e.Hr != expected)
      Fail(std::string(argv[1]) + " line " + std::to_string(expected) + " holds HR " + std::to_string(e.Hr));
    entries.push_back(e);
  }
  if (entries.empty()) Fail(std::string(argv[1]) + " holds no catalogue lines");
  Dbf_Table star_map = Star_Map_Table(entries, Variability_Remarks(notes));
  // This fills a field of records that already exist, so it has to follow Star_Map_Table and
  // precede the writing.
  Add_Proper_Names(star_map, notes);
  std::string dir = argv[3];
  // "out" becomes "out/", while an empty argument stays empty and leaves bare file names, relative
  // to the current directory.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  if (!Write_Dbf(dir + "b5_cd.dbf", star_map)) Fail("cannot write " + dir + "b5_cd.dbf");
  if (!Write_Dbf(dir + "b5_int.dbf", Pointsky_Table(entries))) Fail("cannot write " + dir + "b5_int.dbf");
  Console_Line("bsc_tables: " + std::to_string(entries.size()) + " stars written to " + dir + "b5_cd.dbf and " + dir +
               "b5_int.dbf");
  return 0;
}
