/*
 * Feeds small hand-written lists and seeded random generators to the map data builders, and checks
 * what comes out. Most of the tables go to a temporary directory and come back through the star
 * catalogue and dBASE readers, so a writer and its reader are held to the same columns, widths and
 * units. The readers keep their state in the globals Catalogue and Table. That dictates the order
 * in the tests: open the input, look up its fields or add a column, read a line or record by its
 * number from one, then fetch values.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/dbase.hpp"
#include "catalog/stars.hpp"
#include "common/files.hpp"
#include "tools/map_data/atlas.hpp"
#include "tools/map_data/constellations.hpp"
#include "tools/map_data/deep_sky.hpp"
#include "tools/map_data/fuzz_seeds.hpp"
#include "tools/map_data/hipparcos.hpp"
#include "tools/map_data/json.hpp"
#include "tools/map_data/planet_poles.hpp"
#include "tools/map_data/tycho.hpp"

#include "tests/file_text.hpp"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty directory and a fresh Catalogue, because the readers work on globals
// and a selection or open file would otherwise carry over into the next test.
class Map_Tables : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files. A
    // directory left by an earlier run with the same id is removed first.
    dir = fs::temp_directory_path() / ("map_tables_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Catalogue = Star_Catalogue();
  }
  void TearDown() override {
    // Both inputs are closed before their directory is deleted. Tests that open neither come
    // through here too, so both calls must cope with nothing being open.
    Close_Catalogue();
    Close_Table();
    Catalogue = Star_Catalogue();
    fs::remove_all(dir);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // A helper that returns a value cannot use ASSERT, which needs a void function. A parse error
  // therefore marks the test as failed but the caller still goes on with whatever v holds.
  Json_Value Json(const std::string& text) {
    Json_Value v;
    std::string error;
    EXPECT_TRUE(Parse_Json(text, v, error)) << error << " in " << text;
    return v;
  }
  // A failed ASSERT here leaves this helper, not the test that called it. The file is closed
  // before returning because callers measure it or read it back straight away.
  void Write_Lines(const std::string& path, const std::vector<std::string>& lines) {
    Text_File f;
    ASSERT_TRUE(Create_Output(f, path));
    for (const std::string& l : lines) Write_Line(f, l);
    Close_File(f);
  }
  // Opens a text catalogue file for reading through the star catalogue input.
  void Open_Text(Catalogue_Source source, const std::string& path) {
    // Starting from a new Catalogue drops what an earlier selection left behind. Source and path
    // have to be chosen before Open_Catalogue, which is told neither.
    Catalogue = Star_Catalogue();
    Select_Text_Catalogue(source, path);
    std::string failure;
    ASSERT_TRUE(Open_Catalogue(failure)) << failure;
  }
  fs::path dir;
};

struct Json_Case {
  const char* Text;
  bool Valid;
};

TEST_F(Map_Tables, JsonTexts) {
  // The refused texts each break one rule, such as a trailing comma, a missing colon, a leading
  // zero or a raw tab inside a string. 1e999 is correct in form but beyond the range of a double,
  // so it must fail rather than become infinity.
  const Json_Case cases[] = {
      {R"({"a": [1, -2.5e3, true, false, null], "b": {"c": "x"}})", true},
      {R"("\u03c9 Cen \ud83d\ude00 \"q\" \\ \/ \n")", true},
      {" [ ] ", true},
      {"{}", true},
      {"[1,]", false},
      {"{\"a\" 1}", false},
      {"01", false},
      {"1.", false},
      {"\"\\ud83d\"", false},  // a lone surrogate
      {"\"tab\there\"", false},
      {"[1] x", false},
      {"nul", false},
      {"", false},
      {"1e999", false},
  };
  for (const Json_Case& c : cases) {
    Json_Value v;
    std::string error;
    EXPECT_EQ(Parse_Json(c.Text, v, error), c.Valid) << c.Text << ": " << error;
  }
  // The two escapes d83d and de00 form one character: 0x10000 + 0x3d * 0x400 + 0x200 = 0x1f600,
  // which takes four bytes in UTF-8. The omega takes two.
  Json_Value v = Json(R"("\u03c9 \ud83d\ude00")");
  EXPECT_EQ(v.Text, "\xcf\x89 \xf0\x9f\x98\x80");
  // Nesting beyond the limit is refused, not followed.
  Json_Value deep;
  std::string error;
  EXPECT_FALSE(Parse_Json(std::string(100000, '['), deep, error));
  // The text also lacks its closing brackets, so a refusal alone would not show that the depth
  // limit stopped it. The message tells the two apart.
  EXPECT_NE(error.find("too deep"), std::string::npos);
  double x;
  Json_Value s = Json(R"({"a": " 9.25", "b": "", "c": "x1", "d": 7})");
  // Numbers may arrive as strings, even with a leading blank. An empty string, text that is no
  // number and an absent member are all refused. 9.25 is exact in binary, so it can be compared
  // for equality.
  EXPECT_TRUE(Json_Number(Json_Member(s, "a"), x));
  EXPECT_EQ(x, 9.25);
  EXPECT_FALSE(Json_Number(Json_Member(s, "b"), x));
  EXPECT_FALSE(Json_Number(Json_Member(s, "c"), x));
  EXPECT_FALSE(Json_Number(Json_Member(s, "e"), x));
  EXPECT_EQ(Json_Text(Json_Member(s, "d")), "7");
}

TEST_F(Map_Tables, AsciiTexts) {
  EXPECT_EQ(Ascii_Text("\xcf\x89 Cen"), "omega Cen");
  EXPECT_EQ(Ascii_Text("\xce\xb7 Car, \xcf\x87 Per"), "eta Car, chi Per");
  EXPECT_EQ(Ascii_Text("Ptolemy\xc2\xb4s Cluster"), "Ptolemy's Cluster");
  // The b of the first word is written \x62 because a hex escape takes in as many hex digits as
  // follow, and a plain b would be read as part of \xa9. The split literal in the next check keeps
  // the digits 224617 out of \x89 for the same reason.
  EXPECT_EQ(Ascii_Text("N\xc3\xa9\x62uleuse \xe2\x80\x93 M\xc3\xbcnchen \xc3\x9f"), "Nebuleuse - Munchen ss");
  EXPECT_EQ(Ascii_Text("HD\xe2\x80\x89" "224617\xe2\x80\x8e"), "HD 224617");  // thin space, mark dropped
  EXPECT_EQ(Ascii_Text("\xff\xc3"), "");                                      // broken UTF-8
}

// A few stars written as d3-celestial writes them; places J2000 from SIMBAD.
const char* Star_Features = R"({"type":"FeatureCollection","features":[
  {"type":"Feature","id":91262,"properties":{"mag":0.03,"bv":"-0.001"},"geometry":{"type":"Point","coordinates":[-80.7653,38.7837]}},
  {"type":"Feature","id":32349,"properties":{"mag":-1.44,"bv":"0.009"},"geometry":{"type":"Point","coordinates":[101.2872,-16.7161]}},
  {"type":"Feature","id":11767,"properties":{"mag":1.97,"bv":"0.636"},"geometry":{"type":"Point","coordinates":[37.9545,89.2641]}},
  {"type":"Feature","id":120416,"properties":{"mag":9,"bv":""},"geometry":{"type":"Point","coordinates":[-0.0000001,-0.05]}},
  {"type":"Feature","id":32349,"properties":{"mag":5.0,"bv":"1.0"},"geometry":{"type":"Point","coordinates":[1,1]}},
  {"type":"Feature","id":"x","properties":{"mag":5.0},"geometry":{"type":"Point","coordinates":[1,1]}},
  {"type":"Feature","id":7,"properties":{"mag":5.0}}
]})";

// Expected results for one star. Ra_Cd and De_Cd are hundredths of a degree and V hundredths of a
// magnitude: longitude -80.7653 becomes 279.2347 degrees and so 27923, and magnitude 0.03 becomes
// 3.
struct Star_Case {
  int Hip;
  int Ra_Cd, De_Cd, V;
  const char* Ra_Hms;
  const char* De_Dms;
  const char* B_V;
};

TEST_F(Map_Tables, HipparcosLinesReadByTheStarCatalogue) {
  std::vector<Hip_Star> stars;
  int skipped;
  std::string error;
  ASSERT_TRUE(Stars_From_Geojson(Json(Star_Features), stars, skipped, error));
  // Of two entries with one HIP number the earlier wins: 32349 is expected below with V -144, not
  // 500.
  EXPECT_EQ(skipped, 3);  // the second HIP 32349, an id that is no number, a star without place
  ASSERT_EQ(stars.size(), 4u);
  std::vector<std::string> lines;
  for (const Hip_Star& s : stars) lines.push_back(Hipparcos_Line(s));
  Write_Lines(Path("hip_main.dat"), lines);
  // Every line has the same length, line end included, so four stars give 1808 bytes.
  EXPECT_EQ(fs::file_size(Path("hip_main.dat")), 4u * 452u);

  // In HIP order, each read as the star pass reads it.
  const Star_Case cases[] = {
      {11767, 3795, 8926, 197, "02 31 49.08", "+89 15 50.8", " 0.636"},
      {32349, 10129, -1672, -144, "06 45 08.93", "-16 42 58.0", " 0.009"},
      {91262, 27923, 3878, 3, "18 36 56.33", "+38 47 01.3", "-0.001"},
      // RA 359.9999999: 0h to the hundredth of a second, 36000 hundredths of a degree.
      {120416, 36000, -5, 900, "00 00 00.00", "-00 03 00.0", "      "},
  };
  Open_Text(Catalogue_Source::Hipparcos, Path("hip_main.dat"));
  // Columns count from one here, so column 9 with width 6 is the substr(8, 6) compared below. The
  // returned index is what Field_Value takes.
  int hip_column = Add_Label_Column(9, 6);
  int32_t n = 0;
  for (const Star_Case& c : cases) {
    ++n;
    const std::string& line = lines[n - 1];
    // Right ascension is turned from degrees into time at 15 degrees an hour: 101.2872 / 15 =
    // 6.75248 h, which is 6h 45m 08.93s.
    EXPECT_EQ(line.substr(17, 11), c.Ra_Hms) << c.Hip;
    EXPECT_EQ(line.substr(29, 11), c.De_Dms) << c.Hip;
    EXPECT_EQ(line.substr(245, 6), c.B_V) << c.Hip;
    EXPECT_EQ(line.substr(210, 6), line.substr(8, 6));  // the HIP number repeated
    EXPECT_EQ(line.substr(0, 2) + line.substr(14, 1) + line.substr(447, 1), "H|||");
    // The star is read with true before Current_Star takes it apart, and again with false before
    // Field_Value is asked for a column. The other catalogue tests keep to the same pairing.
    ASSERT_TRUE(Read_Star(n, true));
    Star_Record s;
    Current_Star(n, s);
    EXPECT_TRUE(s.Has_Place && s.Has_Magnitude) << c.Hip;
    EXPECT_EQ(s.Ra_Cd, c.Ra_Cd) << c.Hip;
    EXPECT_EQ(s.De_Cd, c.De_Cd) << c.Hip;
    EXPECT_EQ(s.V, c.V) << c.Hip;
    EXPECT_FALSE(s.Variable) << c.Hip;  // no variability flag in the source
    EXPECT_EQ(s.Parallax, 0) << c.Hip;  // nor parallaxes
    ASSERT_TRUE(Read_Star(n, false));
    EXPECT_EQ(std::stoi(Field_Value(hip_column)), c.Hip);
  }
  // The file has four lines, and reading past the last one must report failure rather than repeat
  // a star.
  EXPECT_FALSE(Read_Star(5, true));
}

// The catalogue installed by setup/map-tables.sh, when it could fetch its source.
TEST_F(Map_Tables, InstalledHipparcosCatalogue) {
  const char* data = std::getenv("SKY_DATA_DIR");  // as the programs look, the environment first
  // A variable that is set but empty counts as unset, and the directory compiled in is used
  // instead.
  std::string path = std::string(data && *data ? data : SKY_DATA_DIR) + "/hip_main.dat";
  if (!fs::exists(path)) GTEST_SKIP() << "no " << path << " (set-up could not fetch d3-celestial)";
  EXPECT_EQ(fs::file_size(path), 118216u * 452u);
  Open_Text(Catalogue_Source::Hipparcos, path);
  int hip_column = Add_Label_Column(9, 6);
  // SIMBAD's J2000 places and the catalogue's V.
  struct Known {
    int Hip;
    double Ra, De;
    int V;
  } known[] = {{32349, 101.28715533, -16.71611586, -144}, {91262, 279.23473479, 38.78368896, 3}};
  for (const Known& k : known) {
    // Lines run in HIP order: a search by halves finds the star.
    int32_t low = 1, high = 118216, found = 0;
    // Line numbers start at one, so found = 0 can stand for "not yet". 118216 lines need at most
    // 17 reads, and low + high stays far below the int32_t limit.
    while (low <= high && !found) {
      int32_t mid = (low + high) / 2;
      ASSERT_TRUE(Read_Star(mid, false));
      int hip = std::stoi(Field_Value(hip_column));
      if (hip == k.Hip) found = mid;
      else if (hip < k.Hip) low = mid + 1;
      else high = mid - 1;
    }
    ASSERT_NE(found, 0) << k.Hip;
    ASSERT_TRUE(Read_Star(found, true));
    Star_Record s;
    Current_Star(found, s);
    // 0.0001 degree is 0.36 seconds of arc. That leaves room for the rounding of the line itself,
    // where a hundredth of a second of time is about 0.00004 degree.
    EXPECT_NEAR(s.Ra, k.Ra, 0.0001) << k.Hip;
    EXPECT_NEAR(s.De, k.De, 0.0001) << k.Hip;
    EXPECT_EQ(s.V, k.V) << k.Hip;
  }
}

TEST_F(Map_Tables, TychoBeltsHoldTheirDeclinations) {
  // The fixed seed makes a failure repeatable; the same stars are drawn on every run.
  Tycho_Random random(7);
  for (int belt = 0; belt < 24; ++belt) {
    std::vector<Tycho_Star> stars = Tycho_Belt_Stars(belt, 300, random);
    ASSERT_EQ(stars.size(), 300u);
    for (size_t i = 0; i < stars.size(); ++i) {
      EXPECT_EQ(Tycho_Belt_Of(stars[i].De), belt) << belt << " " << stars[i].De;
      // The first star has no predecessor, and i - 1 would wrap round since i is unsigned. Equal
      // neighbours are allowed in both orders, as several stars may share a Tyc1.
      if (i) {
        EXPECT_LE(stars[i - 1].Ra, stars[i].Ra) << belt;
        EXPECT_LE(stars[i - 1].Tyc1, stars[i].Tyc1) << belt;
      }
      // The Tyc1 numbers are split between the two halves of the belts: belts 0 to 11 use 1 to
      // 4662, belts 12 to 23 use 4663 to 9537.
      EXPECT_TRUE(belt < 12 ? stars[i].Tyc1 >= 1 && stars[i].Tyc1 <= 4662 : stars[i].Tyc1 >= 4663 && stars[i].Tyc1 <= 9537)
          << belt << " " << stars[i].Tyc1;
    }
  }
}

TEST_F(Map_Tables, TychoMagnitudesLikeTheCatalogue) {
  Tycho_Random random(1997);
  std::vector<double> m;
  for (int i = 0; i < 20000; ++i) m.push_back(Tycho_Magnitude(random));
  // Once sorted, the ends are the extremes, the middle element is the median, and lower_bound
  // gives the count of stars below magnitude 6. The limits on that share allow 20 to 300 of the
  // 20000 draws.
  std::sort(m.begin(), m.end());
  EXPECT_GE(m.front(), -1.5);
  EXPECT_LE(m.back(), 13.0);
  EXPECT_GT(m[m.size() / 2], 10.0);  // the real catalogue's median is near 10.5
  EXPECT_LT(m[m.size() / 2], 11.2);
  double brighter_than_6 = std::lower_bound(m.begin(), m.end(), 6.0) - m.begin();
  EXPECT_GT(brighter_than_6 / m.size(), 0.001);  // some 5000 of the catalogue's million
  EXPECT_LT(brighter_than_6 / m.size(), 0.015);
}

TEST_F(Map_Tables, TychoFileReadBeltByBelt) {
  // The whole first belt and the start of the second.
  const int32_t lines = Tycho_Belt_Start[1] + 99;
  ASSERT_TRUE(Write_Tycho_File(Path("tyc_main.dat"), lines, 1997));
  ASSERT_TRUE(Write_Tycho_File(Path("again.dat"), lines, 1997));
  ASSERT_TRUE(Write_Tycho_File(Path("other.dat"), 100, 5));
  EXPECT_EQ(fs::file_size(Path("tyc_main.dat")), static_cast<uintmax_t>(lines) * 352u);
  std::string bytes = Read_Whole(Path("tyc_main.dat"));
  EXPECT_EQ(bytes, Read_Whole(Path("again.dat")));  // the seed fixes every byte
  // Cut to the same 100 lines, the two texts have equal length, so a difference must lie in the
  // stars and not in the size.
  EXPECT_NE(bytes.substr(0, 100 * 352), Read_Whole(Path("other.dat")));
  Open_Text(Catalogue_Source::Tycho, Path("tyc_main.dat"));
  int without_v = 0, variable = 0, flagged = 0;
  double last_ra = -1;
  for (int32_t n = 1; n <= lines; ++n) {
    ASSERT_TRUE(Read_Star(n, true));
    const std::string_view line = Catalogue.Line_View;
    Star_Record s;
    Current_Star(n, s);
    int belt = n < Tycho_Belt_Start[1] ? 0 : 1;
    // Right ascension rises within a belt and begins again with the next, so the comparison
    // restarts here. Lines without a magnitude leave last_ra as it was.
    if (n == Tycho_Belt_Start[1]) last_ra = -1;
    if (!s.Has_Magnitude) {
      // As the star pass sees a Tycho star without V: no place either.
      ++without_v;
      EXPECT_EQ(s.Ra_Cd, 0);
      EXPECT_EQ(s.De_Cd, 0);
      continue;
    }
    EXPECT_EQ(Tycho_Belt_Of(s.De), belt) << n;
    EXPECT_GE(s.Ra, last_ra) << n;
    last_ra = s.Ra;
    flagged += line[293] != ' ';
    variable += s.Variable;
    EXPECT_EQ(s.Variable, line[293] == 'V') << n;  // U and W flags carry extremes but are no variables
  }
  EXPECT_FALSE(Read_Star(lines + 1, true));
  EXPECT_GT(without_v, 5);
  EXPECT_LT(without_v, 60);
  EXPECT_GT(variable, 100);
  // flagged counts the V lines as well, so this asks for more lines with another flag than with V.
  EXPECT_GT(flagged, 2 * variable);
}

// Deep-sky lists as d3-celestial writes them, shortened.
const char* Messier_List = R"({"features":[
  {"id":"M31","properties":{"name":"M31","desig":"NGC 224","alt":"Andromeda","type":"s","mag":3.4,"dim":"190x60"},"geometry":{"coordinates":[10.6751,41.2667]}},
  {"id":"M4","properties":{"name":"M4","desig":"NGC 6121","alt":"","type":"gc","mag":5.9,"dim":"26"},"geometry":{"coordinates":[-114.1,-26.5333]}},
  {"id":"M45","properties":{"name":"M45","desig":"","alt":"Pleiades","type":"oc","mag":1.2,"dim":"110"},"geometry":{"coordinates":[56.75,24.1167]}}]})";
// Overlaps the Messier list on purpose. For M 4 and M 45 the Messier place must win, and for M 4
// its magnitude too: 5.9 is expected, not 5.4.
const char* Bright_List = R"({"features":[
  {"id":"NGC 6121","properties":{"desig":"M 4","type":"gc","mag":5.4},"geometry":{"coordinates":[83.82,-26.533]}},
  {"id":"NGC 5139","properties":{"desig":"\u03c9 Cen","type":"gc","mag":3.9,"dim":"55"},"geometry":{"coordinates":[-158.295,-47.483]}},
  {"id":"NGC 869","properties":{"desig":"h Per","type":"oc","mag":3.8,"dim":"30"},"geometry":{"coordinates":[34.75,57.128]}},
  {"id":"M 45","properties":{"desig":"M 45","type":"oc","mag":1.2},"geometry":{"coordinates":[56.745,24.117]}}]})";
// Magnitudes are strings in this list. For M 31 its place and magnitude replace those of the
// Messier list, 10.6847 and 3.44 instead of 10.6751 and 3.4, while the last entry has no
// coordinates and is the one skipped.
const char* Six_List = R"({"features":[
  {"id":"NGC 224","properties":{"desig":"M 31","type":"s","mag":"3.44","dim":"189.1x61.7"},"geometry":{"coordinates":[10.6847,41.26875]}},
  {"id":"LDN 1622","properties":{"desig":"LDN 1622","type":"dn","mag":"4","dim":"10"},"geometry":{"coordinates":[88.7,1.8]}},
  {"id":"Sh2 264","properties":{"desig":"Sh2 264","type":"bn","mag":"999","dim":"300"},"geometry":{"coordinates":[83.3,9.9]}},
  {"id":"Cr 0","properties":{"desig":"Cr 0","type":"oc","mag":"1"},"geometry":{"coordinates":[]}}]})";
const char* Name_List = R"({"NGC 869":{"name":"h Persei"},"NGC 5139":{"name":"Omega Centauri"},"NGC 224":{"name":"Andromeda Galaxy"}})";

// Numbers are compared with their padding, which checks the field widths too; the text fields are
// compared after trimming.
struct Object_Case {
  const char* Sh;
  const char* Ra;
  const char* De;
  const char* Vmx;
  const char* Maps;
  const char* Id;
  const char* Name;
};

TEST_F(Map_Tables, ObjectTableFromTheLists) {
  Deep_Sky_Sources sources;
  sources.Messier = Json(Messier_List);
  sources.Bright = Json(Bright_List);
  sources.Six = Json(Six_List);
  sources.Names = Json(Name_List);
  Dbf_Table table;
  Deep_Sky_Summary summary;
  std::string error;
  ASSERT_TRUE(Deep_Sky_Table(sources, table, summary, error)) << error;
  EXPECT_EQ(summary.Skipped, 1);
  ASSERT_EQ(summary.Notes.size(), 1u);  // the bright list's M 4 at M 42's right ascension
  EXPECT_EQ(summary.Notes[0].substr(0, 35), "M 4: the place in dsos.bright.json ");
  ASSERT_TRUE(Write_Dbf(Path("obj.dbf"), table));

  // Read back as the star map's object pass reads it, in right ascension order.
  ASSERT_TRUE(Find_Table("", Path("obj")));
  int sh = Field_Index("SH"), ra = Field_Index("RA2"), de = Field_Index("DE2"), vmx = Field_Index("VMX"),
      maps = Field_Index("MAPS"), id = Field_Index("ID"), name = Field_Index("NAME");
  // An index of zero means the table has no such field, so a misspelt or dropped column stops the
  // test before any value is read.
  ASSERT_TRUE(sh && ra && de && vmx && maps && id && name && Field_Index("J") && Field_Index("AA") &&
              Field_Index("AS"));
  // VMX is in hundredths, so 3.44 reads 344. MAPS shows which lists an object came from: M for
  // Messier, A for the bright list, 6 for the third, with D for the dark nebula.
  const Object_Case cases[] = {
      {"M 31", "  10.6847", " 41.2687", "  344", "M 6", "NGC 224", "Andromeda"},
      {"NGC 869", "  34.7500", " 57.1280", "  380", "A", "NGC 869", "h Persei"},  // "h" would read as eta
      {"M 45", "  56.7500", " 24.1167", "  120", "A M", "", "Pleiades"},
      {"Sh2 264", "  83.3000", "  9.9000", "     ", "6", "Sh2 264", ""},             // 999: no magnitude
      {"LDN 1622", "  88.7000", "  1.8000", "     ", "D", "LDN 1622", ""},         // an opacity class
      {"omega Cen", " 201.7050", "-47.4830", "  390", "A", "NGC 5139", "Omega Centauri"},
      {"M 4", " 245.9000", "-26.5333", "  590", "A M", "NGC 6121", ""},
  };
  // Eleven entries go in; M 4, M 45 and M 31 each appear twice and one is skipped, which leaves
  // seven.
  ASSERT_EQ(Table.Record_Count, 7);
  int32_t n = 0;
  for (const Object_Case& c : cases) {
    ASSERT_TRUE(Read_Record(++n));
    // For a field of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased and the result is empty.
    auto trimmed = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
    EXPECT_EQ(trimmed(Field_Value(sh)), c.Sh);
    EXPECT_EQ(Field_Value(ra), c.Ra) << c.Sh;
    EXPECT_EQ(Field_Value(de), c.De) << c.Sh;
    EXPECT_EQ(Field_Value(vmx), c.Vmx) << c.Sh;
    EXPECT_EQ(trimmed(Field_Value(maps)), c.Maps) << c.Sh;
    EXPECT_EQ(trimmed(Field_Value(id)), c.Id) << c.Sh;
    EXPECT_EQ(trimmed(Field_Value(name)), c.Name) << c.Sh;
  }
  Close_Table();

  // Without the optional lists the Messier and bright objects remain.
  sources.Six = Json_Value();
  sources.Names = Json_Value();
  ASSERT_TRUE(Deep_Sky_Table(sources, table, summary, error));
  // Three Messier objects and four bright ones, less the two they share. An empty value is
  // accepted for the optional lists, but the bright list below must be a real collection, and the
  // error names its file.
  EXPECT_EQ(summary.Records, 5);
  sources.Bright = Json("[]");
  EXPECT_FALSE(Deep_Sky_Table(sources, table, summary, error));
  EXPECT_EQ(error, "dsos.bright.json is no feature collection");
}

TEST_F(Map_Tables, PlanetTableAsThePolePassLooksItUp) {
  ASSERT_TRUE(Write_Dbf(Path("planets.dbf"), Planet_Pole_Table()));
  ASSERT_TRUE(Find_Table("", Path("planets")));
  // The pass looks its fields up by mixed-case names.
  int ra = Field_Index("N_pol_RA"), de = Field_Index("N_pol_Decl"), name = Field_Index("Name"),
      i = Field_Index("I"), l = Field_Index("L_tr_pole");
  ASSERT_TRUE(ra && de && name && i && l);
  ASSERT_EQ(Table.Record_Count, 10);
  ASSERT_TRUE(Read_Record(1));
  EXPECT_EQ(Field_Value(name).substr(0, 2) + Field_Value(ra) + Field_Value(de) + Field_Value(i),
            "Su 286.1300 63.8700        ");
  ASSERT_TRUE(Read_Record(4));
  // With an inclination of zero there is no node to measure from, so the pole's longitude is left
  // blank while the inclination is still written.
  EXPECT_EQ(Field_Value(name).substr(0, 2) + Field_Value(i) + Field_Value(l), "Ea  0.0000         ");
  ASSERT_TRUE(Read_Record(6));  // Jupiter: node 100.4739 puts the orbit's pole at 10.4739
  EXPECT_EQ(Field_Value(name).substr(0, 2) + Field_Value(i) + Field_Value(l), "Ju  1.3044  10.4739");
  // The pole lies 90 degrees behind the node: 48 - 90 = -42, brought into the range from 0 to 360
  // as 318.
  EXPECT_DOUBLE_EQ(Orbit_Pole_Longitude(48.0), 318.0);
}

TEST_F(Map_Tables, ExampleAtlasTilesTheSky) {
  std::vector<Atlas_Page> pages = Example_Atlas();
  ASSERT_EQ(pages.size(), 168u);
  EXPECT_EQ(pages.front().Page, "1");
  EXPECT_EQ(pages.back().Page, "168");
  const double rad = 3.14159265358979323846 / 180;
  // Every place inside exactly one rectangle as the minor-map pass draws it:
  // half-width (SX / 2) / cos(DE2) in right ascension, SY / 2 in declination.
  for (double de = -89.7; de < 90; de += 1.3) {
    for (double ra = 0.1; ra < 360; ra += 3.7) {
      int inside = 0;
      for (const Atlas_Page& p : pages) {
        // Dividing by the cosine widens a page away from the equator: 30 degrees wide at
        // declination 60 gives 15 / 0.5 = 30 degrees to each side. A half-width of 180 or more
        // takes in the full circle.
        double h = p.Sx / 2 / std::cos(p.De * rad);
        // The remainder brings the difference into -180 to 180, so places on both sides of 0h stay
        // close: 359 against 1 gives 2, not 358.
        double d_ra = std::fabs(std::remainder(ra - p.Ra, 360.0));
        inside += std::fabs(de - p.De) <= p.Sy / 2 && d_ra <= h;
      }
      EXPECT_EQ(inside, 1) << ra << " " << de;
    }
  }
  // No two labels in one place.
  for (size_t a = 0; a < pages.size(); ++a)
    for (size_t b = a + 1; b < pages.size(); ++b)
      EXPECT_FALSE(pages[a].Ra == pages[b].Ra && pages[a].De + pages[a].Ay == pages[b].De + pages[b].Ay)
          << pages[a].Page << " " << pages[b].Page;
}

TEST_F(Map_Tables, AtlasFromCsv) {
  std::vector<Atlas_Page> pages;
  std::string error;
  // One text mixes what is accepted: a header, both kinds of line end, a comment, an empty line,
  // blanks and a plus sign before numbers, and AX and AY either both given or both left out.
  ASSERT_TRUE(Atlas_From_Csv("Page,RA2,DE2,SX,SY,AX,AY\r\n# Orion\nOri,83.8,-1,30,30\n\nTau, 66, +20, 25, 20, 1, -2\n",
                             pages, error))
      << error;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Page, "Ori");
  EXPECT_EQ(pages[1].Ay, -2);
  // In order: too few fields, no number, no page name, a declination beyond 90, a negative size,
  // AX without AY, and a name that is too long.
  const char* bad[] = {"A,1,2,3\n", "A,x,2,3,4\n", ",1,2,3,4\n", "A,1,95,3,4\n", "A,1,2,-3,4\n", "A,1,2,3,4,5\n",
                       "Twelve chars,1,2,3,4\n"};
  for (const char* text : bad) {
    EXPECT_FALSE(Atlas_From_Csv(text, pages, error)) << text;
    EXPECT_EQ(error.substr(0, 7), "line 1 ") << text;
  }
}

TEST_F(Map_Tables, FuzzSeedsAsKeptBesideTheFuzzTest) {
  for (const auto& [name, bytes] : Fuzz_Seed_Tables()) {
    std::string kept = std::string(SKY_SOURCE_DIR) + "/tests/catalog/data/" + name;
    // The kept files must equal the generated ones byte for byte, so a change to the seed tables
    // has to be followed by writing the files again with the command in the message.
    EXPECT_EQ(Read_Whole(kept), bytes) << name << ": run map_tables seeds tests/catalog/data";
    // Each is a table the reader opens and walks.
    ASSERT_TRUE(Open_Table(kept)) << name;
    // Nothing to do per record: the loop shows that reading ends by itself, when Read_Record first
    // returns false.
    for (int32_t n = 1; Read_Record(n); ++n) {
    }
    Close_Table();
  }
}

}  // namespace

// Two squares (of J2000, so their sides are no 1875 parallels and stay
// whole) that share a side: the side is one record naming both, the
// others name one; a segment in a third outline is refused.
TEST_F(Map_Tables, BoundariesKeptOnceWithBothSides) {
  const char* two = R"({"type":"FeatureCollection","features":[
    {"type":"Feature","id":"Aaa","geometry":{"type":"Polygon","coordinates":[[[10,20],[10,30],[-5,30],[-5,20],[10,20]]]}},
    {"type":"Feature","id":"Bbb","geometry":{"type":"Polygon","coordinates":[[[10,20],[20,20],[20,30],[10,30],[10,20]]]}}]})";
  Dbf_Table table;
  std::string error;
  ASSERT_TRUE(Boundary_Table(Json(two), table, error)) << error;
  // Four sides each make eight, less the shared one. The second outline runs along that side in
  // the opposite direction, so a side has to be matched whichever way it is drawn.
  ASSERT_EQ(table.Records.size(), 7u);
  const std::vector<std::string> shared = {"Aaa", "Bbb", "10.0000", "20.0000", "10.0000", "30.0000"};
  EXPECT_EQ(table.Records[0], shared);
  // Longitude -5 is stored as 355. The ends keep the order in which the outline visits them, and
  // the second name is empty since no other outline has this side.
  const std::vector<std::string> west = {"Aaa", "", "355.0000", "30.0000", "355.0000", "20.0000"};
  EXPECT_EQ(table.Records[2], west);
  // The side from (0,0) to (0,1) occurs in all three outlines, but a record has room for two
  // names, so the builder must fail rather than drop one.
  const char* three = R"({"type":"FeatureCollection","features":[
    {"type":"Feature","id":"Aaa","geometry":{"type":"Polygon","coordinates":[[[0,0],[0,1],[1,1],[0,0]]]}},
    {"type":"Feature","id":"Bbb","geometry":{"type":"Polygon","coordinates":[[[0,0],[0,1],[-1,1],[0,0]]]}},
    {"type":"Feature","id":"Ccc","geometry":{"type":"Polygon","coordinates":[[[0,1],[0,0],[1,0],[0,1]]]}}]})";
  EXPECT_FALSE(Boundary_Table(Json(three), table, error));
}

// The Milky Way's steps come from the ids ol1 to ol5; each outline keeps
// its ends and the corners that stand out from the line through them.
TEST_F(Map_Tables, MilkyWayOutlinesThinned) {
  const char* mw = R"({"type":"FeatureCollection","features":[
    {"type":"Feature","id":"ol3","geometry":{"type":"MultiPolygon","coordinates":[[[[0,0],[1,0.01],[2,0],[2,1],[0,0]]]]}}]})";
  Dbf_Table table;
  std::string error;
  ASSERT_TRUE(Milky_Way_Table(Json(mw), table, error)) << error;
  // One record is written per point kept. Five points go in, and the closing point counts although
  // it equals the first.
  ASSERT_EQ(table.Records.size(), 4u);  // (1, 0.01) is 0.01 degree off the line
  for (const auto& r : table.Records) EXPECT_EQ(r[0], "3");
  // With the second point gone, record 2 is the corner (2, 1); fields 2 and 3 hold its two
  // coordinates, written with four decimals.
  EXPECT_EQ(table.Records[2][2], "2.0000");
  EXPECT_EQ(table.Records[2][3], "1.0000");
}
