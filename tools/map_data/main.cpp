// map_tables: builds the data tables of the star map that do not come from
// the Bright Star Catalogue.
//   map_tables hipparcos STARS.JSON OUTPUT    hip_main.dat from d3-celestial's stars.14.json
//   map_tables objects D3_DATA_DIR OUTPUT     obj.dbf from d3-celestial's deep-sky lists
//   map_tables constellations D3_DATA_DIR DIR conlines.dbf, connames.dbf, conbound.dbf and
//                                             milkyway.dbf from d3-celestial's lists, into DIR
//   map_tables planets OUTPUT                 planets.dbf, poles of the planets
//   map_tables maps OUTPUT [PAGES.CSV]        maps.dbf, the example atlas or the pages of a CSV file
//   map_tables tycho LINES OUTPUT [SEED]      a made-up tyc_main.dat of LINES lines
//   map_tables seeds DIR                      the dBase fuzz seed tables
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.hpp"
#include "common/files.hpp"
#include "tools/map_data/atlas.hpp"
#include "tools/map_data/constellations.hpp"
#include "tools/map_data/deep_sky.hpp"
#include "tools/map_data/fuzz_seeds.hpp"
#include "tools/map_data/hipparcos.hpp"
#include "tools/map_data/planet_poles.hpp"
#include "tools/map_data/tycho.hpp"

namespace {

// Used when SEED is left out, so that repeated runs with the same LINES draw the same stars.
constexpr uint32_t Default_Tycho_Seed = 1997;

// Must not return: main reads a[0] right after calling this for an empty argument list.
[[noreturn]] void Usage() {
  Console_Line("usage: map_tables hipparcos STARS.JSON OUTPUT");
  Console_Line("       map_tables objects D3_DATA_DIR OUTPUT");
  Console_Line("       map_tables constellations D3_DATA_DIR DIR");
  Console_Line("       map_tables planets OUTPUT");
  Console_Line("       map_tables maps OUTPUT [PAGES.CSV]");
  Console_Line("       map_tables tycho LINES OUTPUT [SEED]");
  Console_Line("       map_tables seeds DIR");
  Console_Line("Builds hip_main.dat, obj.dbf and the constellation and Milky Way tables from the data of");
  Console_Line("the npm package d3-celestial, planets.dbf, maps.dbf, a made-up Tycho catalogue for");
  Console_Line("benchmarks, and the dBase fuzz seed tables.");
  Stop_Program(Exit_Usage);
}

// Callers run straight on after a failed check, with no return of their own, so this must not come
// back to them. Hipparcos, for one, would go on to use a star list that was never filled.
[[noreturn]] void Fail(const std::string& message) {
  Console_Line("map_tables: " + message);
  Stop_Program(Exit_Failure);
}

// Binary mode keeps the bytes as they are, so the byte offset in a Parse_Json message fits the
// file on disk. An empty file counts as read: copying nothing sets the fail bit of s, not of in,
// and text becomes empty.
bool Read_Whole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return static_cast<bool>(in) || in.eof();
}

// Reads and parses a JSON file; an absent optional file gives a null value.
bool Read_Json(const std::string& path, Json_Value& value, bool required) {
  std::string text, error;
  if (!Read_Whole(path, text)) {
    // An optional file that cannot be read leaves value as the caller made it, which for a fresh
    // Json_Value is Json_Kind::Null.
    if (required) Fail("cannot read " + path);
    return false;
  }
  // Being optional excuses only a file that cannot be read; one that is there but does not parse
  // ends the program too.
  if (!Parse_Json(text, value, error)) Fail(path + " is no JSON: " + error);
  return true;
}

// Ends the program on failure, so callers can report their record counts right after it without a
// test.
void Write_Table(const std::string& path, const Dbf_Table& table) {
  if (!Write_Dbf(path, table)) Fail("cannot write " + path);
}

// The source is read, converted and checked before Create_Output is called, so a bad source ends
// the run with an existing output file untouched.
void Hipparcos(const std::string& source, const std::string& output) {
  Json_Value root;
  // The result can be ignored because a required file either parses or ends the program.
  Read_Json(source, root, true);
  std::vector<Hip_Star> stars;
  // Has no starting value; it is read only after Stars_From_Geojson has succeeded.
  int skipped;
  std::string error;
  if (!Stars_From_Geojson(root, stars, skipped, error)) Fail(source + ": " + error);
  if (stars.empty()) Fail(source + " holds no stars");
  Text_File file;
  if (!Create_Output(file, output)) Fail("cannot write " + output);
  for (const Hip_Star& s : stars) Write_Line(file, Hipparcos_Line(s));
  Close_File(file);
  Console_Line("map_tables: " + std::to_string(stars.size()) + " stars written to " + output +
               (skipped ? " (" + std::to_string(skipped) + " features without a star left out)" : ""));
}

void Objects(const std::string& dir, const std::string& output) {
  Deep_Sky_Sources sources;
  // An empty dir stays empty, so the names are then looked up in the current directory; "data"
  // becomes "data/", and "data/" is kept.
  std::string d = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  Read_Json(d + "messier.json", sources.Messier, true);
  Read_Json(d + "dsos.bright.json", sources.Bright, true);
  // The two optional lists only cost a message when absent: their members of sources stay null
  // values, and the table is built from the rest.
  if (!Read_Json(d + "dsos.6.json", sources.Six, false))
    Console_Line("map_tables: no " + d + "dsos.6.json: the sets 6 and D stay empty");
  if (!Read_Json(d + "dsonames.json", sources.Names, false))
    Console_Line("map_tables: no " + d + "dsonames.json: names only from messier.json");
  Dbf_Table table;
  Deep_Sky_Summary summary;
  std::string error;
  if (!Deep_Sky_Table(sources, table, summary, error)) Fail(error);
  // Printed before the table is written, so the notes appear even if writing fails.
  for (const std::string& note : summary.Notes) Console_Line("map_tables: " + note);
  Write_Table(output, table);
  Console_Line("map_tables: " + std::to_string(summary.Records) + " objects written to " + output + " (A " +
               std::to_string(summary.In_Bright) + ", M " + std::to_string(summary.In_Messier) + ", 6 " +
               std::to_string(summary.In_Six) + ", D " + std::to_string(summary.In_Dark) + ")");
}

// One table of the directory from one list of the source.
using Table_Builder = bool (*)(const Json_Value&, Dbf_Table&, std::string&);
// Ties a list in the source directory to the table made from it and the function that does the
// work. A new table needs only a row below, if its builder has the Table_Builder signature.
struct Constellation_Table {
  const char* Source;
  const char* Name;
  Table_Builder Build;
};
constexpr Constellation_Table Constellation_Tables[] = {
    {"constellations.lines.json", Figure_Table_Name, Figure_Table},
    {"constellations.json", Name_Table_Name, Name_Table},
    {"constellations.bounds.json", Boundary_Table_Name, Boundary_Table},
    {"mw.json", Milky_Way_Table_Name, Milky_Way_Table},
};

// Works through the rows one at a time, each written before the next source is read. A failure
// ends the program there, leaving the tables of earlier rows in output_dir.
void Constellations(const std::string& dir, const std::string& output_dir) {
  for (const Constellation_Table& t : Constellation_Tables) {
    // Declared inside the loop so that each row starts with an empty tree and the previous one is
    // freed first.
    Json_Value root;
    Read_Json(Join_Path(dir, t.Source), root, true);
    Dbf_Table table;
    std::string error;
    if (!t.Build(root, table, error)) Fail(error);
    const std::string output = Join_Path(output_dir, t.Name);
    Write_Table(output, table);
    Console_Line("map_tables: " + std::to_string(table.Records.size()) + " records written to " + output);
  }
}

void Maps(const std::string& output, const std::string& csv) {
  std::vector<Atlas_Page> pages = Example_Atlas();
  // An empty csv means that no page file was named; the example atlas is then written as it is.
  if (!csv.empty()) {
    std::string text, error;
    if (!Read_Whole(csv, text)) Fail("cannot read " + csv);
    if (!Atlas_From_Csv(text, pages, error)) Fail(csv + " " + error);
  }
  Write_Table(output, Atlas_Table(pages));
  Console_Line("map_tables: " + std::to_string(pages.size()) + " minor maps written to " + output);
}

// The whole text must be used up: "12x" stops at the x and is refused. The test for an empty text
// is needed because strtoll would stop at its end at once and look successful. Leading blanks and
// a sign are accepted. A number too large comes back as the largest long long, which the range
// checks in main refuse.
bool Whole_Number(const std::string& text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  Open_Standard_Descriptors();
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.empty()) Usage();
  const std::string& what = a[0];
  // The word and the number of arguments are tested together, so a known command with too few or
  // too many arguments ends in Usage, and the a[i] used in a branch exist.
  if (what == "hipparcos" && a.size() == 3) {
    Hipparcos(a[1], a[2]);
  } else if (what == "objects" && a.size() == 3) {
    Objects(a[1], a[2]);
  } else if (what == "constellations" && a.size() == 3) {
    Constellations(a[1], a[2]);
  } else if (what == "planets" && a.size() == 2) {
    Write_Table(a[1], Planet_Pole_Table());
    // Planet_Pole_Table makes one record for each pole of this same list, so its size is the
    // record count.
    Console_Line("map_tables: " + std::to_string(Planet_Poles(0).size()) + " poles written to " + a[1]);
  } else if (what == "maps" && (a.size() == 2 || a.size() == 3)) {
    Maps(a[1], a.size() == 3 ? a[2] : "");
  } else if (what == "tycho" && (a.size() == 3 || a.size() == 4)) {
    long long lines, seed = Default_Tycho_Seed;
    // The range makes the later cast to int32_t lossless. The message spells out Tycho_Full_Count,
    // so the two must change together.
    if (!Whole_Number(a[1], lines) || lines < 1 || lines > Tycho_Full_Count) Fail("LINES must be 1 to 1058332");
    // a[3] exists only with four arguments, so the size is tested first; otherwise seed keeps its
    // default. The limits are those of uint32_t, to which it is cast below.
    if (a.size() == 4 && (!Whole_Number(a[3], seed) || seed < 0 || seed > 4294967295LL))
      Fail("SEED must be a whole number from 0 to 4294967295");
    if (!Write_Tycho_File(a[2], static_cast<int32_t>(lines), static_cast<uint32_t>(seed)))
      Fail("cannot write " + a[2]);
    Console_Line("map_tables: " + std::to_string(lines) + " made-up Tycho lines written to " + a[2]);
  } else if (what == "seeds" && a.size() == 2) {
    // The tables are ready-made bytes, written unchanged under their own names; if one cannot be
    // created, those before it stay in the directory.
    for (const auto& [name, bytes] : Fuzz_Seed_Tables()) {
      Text_File file;
      if (!Create_Output(file, Join_Path(a[1], name))) Fail("cannot write " + Join_Path(a[1], name));
      Write_Text(file, bytes);
      Close_File(file);
    }
    Console_Line("map_tables: " + std::to_string(Fuzz_Seed_Tables().size()) + " seed tables written to " + a[1]);
  } else {
    Usage();
  }
  return 0;
}
