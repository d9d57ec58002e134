// Whole runs of the star map with its table layers (O, IP, IM) on the small
// tables of data/: label places against astropy (objects_reference.py),
// the label styles and offsets, the map sets of MAPS, the records that are
// skipped, the console lines of missing tables, tables that are damaged in
// every way a file can be, and the wrap passes of cones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/run_program.hpp"

namespace {

namespace fs = std::filesystem;

const std::string Batch = SKY_BIN_DIR "/stellkart-batch";
const fs::path Here = SKY_SOURCE_DIR "/tests/programs/stellkart/layers";
const fs::path Seeds = SKY_SOURCE_DIR "/tests/catalog/data";
// The moment and place of the reference: 24 December 2000, 22 h zone time,
// Velmora; no refraction.
// The layers alone: no planets, no stars.
const std::vector<std::string> When = {"D24.12.2000", "T22", "UT1", "NR", "PL-", "M-1"};
const char Default_Dirs[] =
    "c:\\d\\sol_syst;c:\\d\\j\\d\\sol_syst;c:\\d\\stars;c:\\d\\stars\\atlas;/home/kestrup/public_html/data;/home/gue";
// The same directories as the file system is asked for them, after the
// current one and before the suite's data directory of the tests.
const char Searched_Dirs[] =
    "., /d/sol_syst, /d/j/d/sol_syst, /d/stars, /d/stars/atlas, /home/kestrup/public_html/data, /home/gue, /nonexistent";

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Runs a shell command in a folder; its exit status, its output in `said`.
int Shell(const fs::path& folder, const std::string& command, std::string& said) {
  const std::string log = (folder / "shell.log").string();
  const int status = std::system(("cd '" + folder.string() + "' && (" + command + ") > '" + log + "' 2>&1").c_str());
  said = Read_File(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Complete_Eps(const std::string& text) {
  const std::string end = "showpage\r\n%%EOF\r\n\r\n";
  return text.rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0) == 0 && text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// One label line of a PostScript map, as the device layer writes it:
// "[prefix ]x y dx dy angle (text) trdX[ suffix]" or, for two words,
// "[prefix ](rest) (first) dx dy angle x y trdl2[ suffix]".
struct Ps_Label {
  std::string Prefix, Text, Procedure, Suffix;
  double X = 0, Y = 0;
  int Dx = 0, Dy = 0, Angle = 0;
};

// The labels of the layer whose comment block starts with `block`, up to
// the next empty comment line; by their text (the Greek letter as the
// Symbol font shows it: "chi Per" is "c Per").
std::map<std::string, Ps_Label> Layer_Labels(const std::string& eps, const std::string& block) {
  static const std::regex single(R"(^(gsave \w+ )?(-?\d+) (-?\d+) (-?\d+) (-?\d+) (-?\d+) \((.*)\) (trd\w+)( r grestore)?$)");
  static const std::regex two(R"(^(gsave \w+ )?\((.*)\) \((.*)\) (-?\d+) (-?\d+) (-?\d+) (-?\d+) (-?\d+) (trdl2)( r grestore)?$)");
  std::map<std::string, Ps_Label> labels;
  const std::size_t at = eps.find("% " + block);
  if (at == std::string::npos) return labels;
  std::istringstream lines(eps.substr(at));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "% ") break;
    std::smatch m;
    Ps_Label l;
    if (std::regex_match(line, m, single)) {
      l = {m[1], m[7], m[8], m[9], std::stod(m[2]), std::stod(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
    } else if (std::regex_match(line, m, two)) {
      l = {m[1], m[3].str() + m[2].str(), m[9], m[10], std::stod(m[7]), std::stod(m[8]),
           std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
    } else {
      continue;
    }
    labels[l.Text] = l;
  }
  return labels;
}

const char Objects_Block[] = "Deep-sky objects:";
const char Poles_Block[] = "Poles of planets and of their trajectories:";
const char Maps_Block[] = "Minor maps rectangles:";

// The size of a star image of magnitude m (cmag) on the default scale
// (base -200, 10 cmag a step): 2 x 10^((109 - step) / 50) device units,
// the radius of the step's character of the stars font.
int Image_Size(int m) {
  const int step = std::clamp((m + 200) / 10, 0, 109);
  return static_cast<int>(std::floor(2 * std::pow(10.0, (109 - step) / 50.0) + 0.5));
}

// The suite's installed data directory as the programs find it when the
// tests start (the tests below put it out of reach).
const std::string Installed_Data = [] {
  const char* chosen = std::getenv("SKY_DATA_DIR");
  return std::string(chosen != nullptr ? chosen : SKY_DATA_DIR);
}();

class Objects_Run_Test : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("stellkart_objects_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    for (const char* table : {"deepsky.dbf", "planets.dbf", "atlas.dbf"})
      fs::copy_file(Here / "data" / table, folder_ / table);
    // The installed tables of the suite never take part.
    setenv("SKY_DATA_DIR", "/nonexistent", 1);
  }
  void TearDown() override { fs::remove_all(folder_); }

  Run_Result Run(const std::vector<std::string>& args) const {
    Run_Request request;
    request.program = Batch;
    request.args = args;
    request.folder = folder_.string();
    return Run_Program(request);
  }
  // A map of the reference moment written to map.eps; its text.
  std::string Map(const std::vector<std::string>& items) const {
    const Run_Result r = Run(Joined(Joined(When, items), {"wPmap.eps", "Q"}));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return Read_File((folder_ / "map.eps").string());
  }

  fs::path folder_;
};

// Every label and mark of the three layers where astropy puts its place,
// and no other label (objects below the horizon, at 0, 0, without a label,
// of other sets, minor maps without size or at the pole are left out).
TEST_F(Objects_Run_Test, LabelPlacesAgreeWithAstropy) {
  const std::string eps = Map({"Odeepsky", "IP", "IMatlas"});
  auto labels = Layer_Labels(eps, Objects_Block);
  for (auto& [text, label] : Layer_Labels(eps, Poles_Block)) labels[text] = label;
  for (auto& [text, label] : Layer_Labels(eps, Maps_Block)) labels["page_" + text] = label;
  const std::map<std::string, std::string> shown_as = {{"chi_Per", "c Per"}, {"lambda", "l"}};
  std::ifstream reference(Here / "objects_reference.txt");
  ASSERT_TRUE(reference);
  std::string line;
  int checked = 0;
  while (std::getline(reference, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    double tolerance, x, y;
    fields >> name >> tolerance >> x >> y;
    std::string text = shown_as.count(name) ? shown_as.at(name) : name;
    if (text.rfind("page_", 0) != 0) std::replace(text.begin(), text.end(), '_', ' ');
    const auto found = labels.find(text);
    ASSERT_NE(found, labels.end()) << name;
    EXPECT_NEAR(found->second.X, x, tolerance) << name;
    EXPECT_NEAR(found->second.Y, y, tolerance) << name;
    labels.erase(found);
    ++checked;
  }
  EXPECT_EQ(checked, 40);
  for (const auto& [text, label] : labels) ADD_FAILURE() << "a label the reference does not have: " << text;
}

// Offsets: the image size of VMX plus 16, AS hundredths of a degree more
// (40 units a degree), negated by J "r" with right justification, turned
// by AA. Styles by the first character; two words with a style take the
// two-word procedure.
TEST_F(Objects_Run_Test, LabelStylesAndOffsets) {
  const auto labels = Layer_Labels(Map({"Odeepsky"}), Objects_Block);
  struct Case {
    const char* text;
    const char* prefix;
    const char* procedure;
    int dx, dy;
  };
  const int m36 = -(Image_Size(600) + 16);
  const int m45 = Image_Size(160) + 16 + 20;
  const Case cases[] = {
      {"M 31", "", "trdlw", Image_Size(344) + 16, 0},
      {"M 42", "", "trdr", -(Image_Size(400) + 16), 0},
      {"M 1", "", "trdlw", Image_Size(840) + 16 - 8, 0},
      {"M 45", "", "trdlw", 0, m45},
      {"M 36", "", "trdr", static_cast<int>(std::lround(m36 * std::cos(-M_PI / 4))),
       static_cast<int>(std::lround(m36 * std::sin(-M_PI / 4)))},
      {"c Per", "gsave s ", "trdl2", Image_Size(430) + 16, 0},
      {"l", "gsave s ", "trdlw", Image_Size(280) + 16, 0},
      {"3C 84", "gsave i ", "trdl2", Image_Size(1260) + 16, 0},
      {"1502", "gsave i ", "trdlw", Image_Size(690) + 16, 0},
  };
  for (const Case& c : cases) {
    const auto found = labels.find(c.text);
    ASSERT_NE(found, labels.end()) << c.text;
    const Ps_Label& l = found->second;
    EXPECT_EQ(l.Prefix, c.prefix) << c.text;
    EXPECT_EQ(l.Suffix, *c.prefix ? " r grestore" : "") << c.text;
    EXPECT_EQ(l.Procedure, c.procedure) << c.text;
    EXPECT_EQ(l.Dx, c.dx) << c.text;
    EXPECT_EQ(l.Dy, c.dy) << c.text;
  }
  // The map pole is the zenith: texts turn with the azimuth.
  EXPECT_NE(labels.at("M 31").Angle, labels.at("M 42").Angle);
}

// A record belongs to the map when a word of MAPS is the O string exactly.
TEST_F(Objects_Run_Test, MapSetsAreWholeWords) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"Odeepsky:B", {"NGC 7789"}},
      {"Odeepsky:ab", {"Stock 2"}},
      {"Odeepsky:C", {"Stock 2"}},
      {"Odeepsky:X", {}},
  };
  for (const auto& [option, shown] : cases) {
    std::vector<std::string> texts;
    for (const auto& [text, label] : Layer_Labels(Map({option}), Objects_Block)) texts.push_back(text);
    EXPECT_EQ(texts, shown) << option;
  }
  const auto all = Layer_Labels(Map({"Odeepsky"}), Objects_Block);
  EXPECT_EQ(all.count("Stock 2") + all.count("NGC 7789") + all.count("ZERO") + all.count("M 4"), 0u);
  EXPECT_EQ(Layer_Labels(Map({"Odeepsky:M"}), Objects_Block).size(), 16u);
}

// Minor maps: a map of width 0 or negative height draws nothing, not even
// its label; a drawn map is its label and four sides. Planets: I 0 (and a
// blank I) draws only the body's pole.
TEST_F(Objects_Run_Test, MinorMapsAndPoleMarks) {
  const std::string eps = Map({"IP", "IMatlas"});
  std::vector<std::string> pages;
  for (const auto& [text, label] : Layer_Labels(eps, Maps_Block)) pages.push_back(text);
  EXPECT_EQ(pages, (std::vector<std::string>{"12", "13", "14"}));
  const std::size_t from = eps.find(Maps_Block), to = eps.find(Poles_Block);
  EXPECT_EQ(Count(eps.substr(from, to - from), " lineto stroke"), 12);
  const auto marks = Layer_Labels(eps, Poles_Block);
  EXPECT_EQ(marks.count("EaP"), 1u);
  EXPECT_EQ(marks.count("EaT") + marks.count("SuT"), 0u);
  EXPECT_EQ(marks.at("SaP").Procedure, "trdc");
  EXPECT_EQ(marks.at("SaP").Prefix, "gsave rr ");
}

// Objects stand with the stars at the map's epoch: on a map of 2050 (its
// places precessed by 0.7 degree since J2000.0) the label point of M 45
// is the image of a catalogue star at M 45's J2000 place, on a pole map
// and on a zenith map.
TEST_F(Objects_Run_Test, ObjectsArePrecessedWithTheStars) {
  std::string star(450, ' ');
  star.replace(41, 5, " 3.00");
  star.replace(51, 10, " 56.850000");
  star.replace(64, 10, "+24.116700");
  std::ofstream(folder_ / "cat.dat", std::ios::binary) << star << "\r\n";
  for (const char* pole : {"P", "DE30"}) {
    const Run_Result r = Run({"D1.1.2050", "T0", "UT0", "NR", "PL-", pole, "TS4", "Odeepsky", "HIcat.dat", "wPmap.eps", "Q"});
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string eps = Read_File((folder_ / "map.eps").string());
    const auto labels = Layer_Labels(eps, Objects_Block);
    ASSERT_EQ(labels.count("M 45"), 1u) << pole;
    const std::size_t at = eps.find(" star %      1\r\n", eps.find("% Fixed stars:"));
    ASSERT_NE(at, std::string::npos) << pole;
    std::istringstream image(eps.substr(eps.rfind("\r\n", at) + 2));
    double x, y;
    image >> x >> y;
    EXPECT_NEAR(labels.at("M 45").X, x, 1) << pole;
    EXPECT_NEAR(labels.at("M 45").Y, y, 1) << pole;
  }
}

// The sides of atlas pages are drawn whenever they enter the picture, even
// where they are longer than half of it: on a map of the polar cap (R20)
// every page has its sides, page 1 (its corners all inside) all four.
TEST_F(Objects_Run_Test, LongSidesOfAtlasPages) {
  if (!fs::exists(fs::path(Installed_Data) / "maps.dbf")) GTEST_SKIP() << "no maps.dbf in " << Installed_Data;
  fs::copy_file(fs::path(Installed_Data) / "maps.dbf", folder_ / "maps.dbf");
  ASSERT_EQ(Run({"D1.1.2000", "T0", "UT0", "RA7.5", "De77.1429", "R20", "IM", "wPmap.eps", "Q"}).status, 0);
  const std::string eps = Read_File((folder_ / "map.eps").string());
  std::map<std::string, int> sides;
  std::string page;
  std::istringstream lines(eps.substr(eps.find(Maps_Block)));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("%", 0) == 0 && !page.empty()) break;  // the next block
    const std::size_t open = line.find(") trdl");
    if (open != std::string::npos) page = line.substr(line.rfind('(', open) + 1, open - line.rfind('(', open) - 1);
    if (line.find(" lineto stroke") != std::string::npos) ++sides[page];
  }
  EXPECT_EQ(sides["1"], 4);
  int whole = 0;
  for (const auto& [p, n] : sides) whole += n == 4;
  EXPECT_GE(whole, 15) << sides.size();
}

// The layers draw in the order minor maps, objects, planet poles, each
// with its comment block; cones draw them once on each side of the seam;
// LaTeX output loads the Greek style once, before the first label.
TEST_F(Objects_Run_Test, CommentBlocksWrapPassesAndTheLatexStyleLine) {
  const std::string eps = Map({"Odeepsky", "IP", "IMatlas"});
  EXPECT_LT(eps.find(Maps_Block), eps.find(Objects_Block));
  EXPECT_LT(eps.find(Objects_Block), eps.find(Poles_Block));
  EXPECT_NE(eps.find("% \r\n% Minor maps rectangles:\r\n% [ Format is:\r\n"
                     "% x  y  x-shift  y-shift  angle  (string) justification_procedure\r\n"
                     "% (and then four line segments as a map outline) ]\r\n"),
            std::string::npos);
  EXPECT_EQ(Count(eps, "gree3tm"), 0);
  const std::string cone = Map({"Kcone45", "Odeepsky", "IP", "IMatlas"});
  for (const char* block : {Objects_Block, Poles_Block, Maps_Block}) EXPECT_EQ(Count(cone, block), 2) << block;
  ASSERT_EQ(Run(Joined(When, {"Kcone45", "Odeepsky", "wTmap.ltx", "Q"})).status, 0);
  const std::string latex = Read_File((folder_ / "map.ltx").string());
  EXPECT_EQ(Count(latex, "\\input{gree3tm.sty}\r\n"), 1);
  EXPECT_EQ(Count(latex, "Deep-sky objects:"), 2);
  EXPECT_LT(latex.find("\\input{gree3tm.sty}"), latex.find("$\\chi Per$"));
  // No objects, no style line.
  ASSERT_EQ(Run(Joined(When, {"Odeepsky:X", "wTmap.ltx", "Q"})).status, 0);
  EXPECT_EQ(Count(Read_File((folder_ / "map.ltx").string()), "gree3tm"), 0);
}

// Missing tables (also a folder of the table's name): the reader's line
// and the layer's line, where the table was looked for and, for a table of
// the set-up, the script that builds it; the map without that layer.
TEST_F(Objects_Run_Test, MissingTablesAreNamedAndTheMapIsMade) {
  fs::create_directory(folder_ / "folder.dbf");
  fs::remove(folder_ / "planets.dbf");
  const Run_Result r = Run(Joined(When, {"Ofolder", "IP", "IMnone", "wPmap.eps", "Q"}));
  EXPECT_EQ(r.status, 0);
  const std::string in = std::string("in ") + Default_Dirs;
  const std::string searched = std::string(" in: ") + Searched_Dirs + "\n";
  EXPECT_EQ(r.out, "dBase file none.dbf not found\n" + in + " -- no outlines of minor maps can be shown\n" +
                       "  looked for none.dbf" + searched +
                       "dBase file folder.dbf not found\n" + in + " -- no deep-sky objects will be shown.\n" +
                       "  looked for folder.dbf" + searched + "  a directory, not a table: ./folder.dbf\n" +
                       "dBase file planets.dbf not found\n" + in + " -- no planetary poles will be shown.\n" +
                       "  looked for planets.dbf" + searched +
                       "  build it with: bash setup/map-tables.sh (in the suite's source folder)\n");
  const std::string eps = Read_File((folder_ / "map.eps").string());
  EXPECT_TRUE(Complete_Eps(eps));
  EXPECT_EQ(Count(eps, Objects_Block) + Count(eps, Poles_Block) + Count(eps, Maps_Block), 0);
  // A file that is no table.
  std::ofstream(folder_ / "text.dbf") << "no table";
  const Run_Result t = Run(Joined(When, {"Otext", "wPmap.eps", "Q"}));
  EXPECT_EQ(t.status, 1);
  EXPECT_EQ(t.out, "Runtime error 100 (disk read error) in file >>text.dbf<<\n");
}

// Tables with fields missing or of other types, texts that are no numbers,
// empty labels, MAPS of 254 characters, no records, poles at the celestial
// poles, minor maps at the pole or without size: the map is made, with
// what each table can give.
TEST_F(Objects_Run_Test, OddTablesStillMakeTheMap) {
  struct Case {
    const char* seed;
    std::vector<std::string> items;
    const char* block;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"obj_missing_fields.dbf", {"Oodd"}, Objects_Block, {}},
      {"obj_wrong_types.dbf", {"Oodd:1"}, Objects_Block, {}},
      {"obj_empty_sh.dbf", {"Oodd"}, Objects_Block, {"g"}},  // "gone": a Greek name
      {"obj_empty_sh.dbf", {"Oodd:AB"}, Objects_Block, {"M 42"}},
      {"obj_long_maps.dbf", {"Oodd", "PS"}, Objects_Block, {"M 13", "w Cen"}},
      {"obj_long_maps.dbf", {"Oodd", "P"}, Objects_Block, {"M 13"}},
      {"obj_no_records.dbf", {"Oodd"}, Objects_Block, {}},
      {"planets_edges.dbf", {"IP"}, Poles_Block, {"  P", "  T", "EaP"}},  // a blank name
      {"maps_edges.dbf", {"IModd"}, Maps_Block, {}},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.block) == Poles_Block ? "planets.dbf" : "odd.dbf";
    fs::copy_file(Seeds / c.seed, folder_ / name, fs::copy_options::overwrite_existing);
    const Run_Result r = Run(Joined(Joined(When, c.items), {"wPmap.eps", "Q"}));
    EXPECT_EQ(r.status, 0) << c.seed;
    EXPECT_EQ(r.out, "") << c.seed;
    const std::string eps = Read_File((folder_ / "map.eps").string());
    EXPECT_TRUE(Complete_Eps(eps)) << c.seed;
    EXPECT_EQ(Count(eps, c.block), 1) << c.seed;
    std::vector<std::string> texts;
    for (const auto& [text, label] : Layer_Labels(eps, c.block)) texts.push_back(text);
    EXPECT_EQ(texts, c.shown) << c.seed;
  }
  // The blank-separated MAPS "AB C" record with J "r", AA -90 and AS -999:
  // the offset 46 - 400 units, negated, turned a quarter clockwise.
  fs::copy_file(Seeds / "obj_empty_sh.dbf", folder_ / "odd.dbf", fs::copy_options::overwrite_existing);
  const Ps_Label m42 = Layer_Labels(Map({"Oodd:C"}), Objects_Block).at("M 42");
  EXPECT_EQ(m42.Dx, 0);
  EXPECT_EQ(m42.Dy, -(400 - Image_Size(400) - 16));
  EXPECT_EQ(m42.Procedure, "trdr");
}

// A table without fields whose header promises 2^31 - 1 records of length
// 0: nothing to draw, and no endless walk.
TEST_F(Objects_Run_Test, ATableWithoutFieldsDrawsNothing) {
  std::string header(33, '\0');
  header[0] = 3;
  header[4] = header[5] = header[6] = '\xff';
  header[7] = 0x7f;
  header[8] = 33;
  header[32] = '\r';
  for (const char* name : {"empty.dbf", "planets.dbf"}) std::ofstream(folder_ / name, std::ios::binary) << header;
  const std::string eps = Map({"Oempty", "IP", "IMempty"});
  EXPECT_TRUE(Complete_Eps(eps));
  for (const char* block : {Objects_Block, Poles_Block, Maps_Block}) {
    EXPECT_EQ(Count(eps, block), 1) << block;
    EXPECT_TRUE(Layer_Labels(eps, block).empty()) << block;
  }
}

// The tables set-up installs, where it could build them: the Messier
// objects, the poles and the example atlas on the reference map.
TEST_F(Objects_Run_Test, InstalledTables) {
  for (const char* table : {"obj.dbf", "planets.dbf", "maps.dbf"})
    if (!fs::exists(fs::path(Installed_Data) / table)) GTEST_SKIP() << "no " << table << " in " << Installed_Data;
  for (const char* table : {"deepsky.dbf", "planets.dbf", "atlas.dbf"}) fs::remove(folder_ / table);
  setenv("SKY_DATA_DIR", Installed_Data.c_str(), 1);
  const std::string eps = Map({"O:M", "IP", "IM"});
  const auto objects = Layer_Labels(eps, Objects_Block);
  EXPECT_GE(objects.size(), 40u);
  for (const auto& [text, label] : objects) EXPECT_EQ(text.rfind("M ", 0), 0u) << text;
  // The same eight marks as on the test table's map (its values are the
  // installed ones).
  EXPECT_EQ(Layer_Labels(eps, Poles_Block).size(), 17u);
  // The zenith (+49.2) lies in a page of the band centred at +51.4 (pages
  // 25 to 48); its neighbours are drawn too.
  const auto pages = Layer_Labels(eps, Maps_Block);
  EXPECT_GE(pages.size(), 20u);
  EXPECT_EQ(pages.count("29") + pages.count("30"), 2u);
}

// Ghostscript renders the PostScript map of the layers and pdflatex sets
// the LaTeX one (with stand-ins for the stars font and the styles the
// system only names) without a complaint.
TEST_F(Objects_Run_Test, RealReadersTakeTheLayers) {
  ASSERT_EQ(Run(Joined(When, {"Odeepsky", "IP", "IMatlas", "wPmap.eps", "Q"})).status, 0);
  std::string said;
  EXPECT_EQ(Shell(folder_, "gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=png16m -dEPSCrop -r72 -sOutputFile=map.png map.eps",
                  said), 0) << said;
  EXPECT_EQ(said, "");
  const std::string stand_ins = SKY_SOURCE_DIR "/tests/plot/device/stand_ins";
  ASSERT_EQ(Shell(folder_, "bash '" + stand_ins + "/make_stars_font.sh' . && cp '" + stand_ins +
                               "/rotate_m.sty' . && : > gree3tm.sty", said), 0) << said;
  ASSERT_EQ(Run(Joined(When, {"Odeepsky", "IP", "IMatlas", "wTmap.ltx", "Q"})).status, 0);
  EXPECT_EQ(Shell(folder_, "pdflatex -interaction=nonstopmode -halt-on-error map.ltx", said), 0)
      << said.substr(said.size() > 3000 ? said.size() - 3000 : 0);
}

// A table cut short at every byte: either the records it still holds are
// drawn, or (a header, field list or record the file does not hold) the
// run stops with the run-time read error; never anything else.
TEST_F(Objects_Run_Test, TablesCutShortAtEveryByte) {
  // The first two minor maps of the test atlas (a drawn one and one of
  // width 0), with the end mark.
  const std::string atlas = Read_File((Here / "data" / "atlas.dbf").string());
  const std::size_t header = 32 + 7 * 32 + 1, record = 1 + 10 + 9 + 8 * 5;
  ASSERT_EQ(atlas.size(), header + 7 * record + 1);
  std::string whole = atlas.substr(0, header + record) + atlas.substr(header + 3 * record, record) + '\x1a';
  whole[4] = 2;
  const unsigned threads = 2;
  std::vector<std::string> failures(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      const fs::path folder = folder_ / ("cut" + std::to_string(t));
      fs::create_directories(folder);
      for (std::size_t size = t; size < whole.size(); size += threads) {
        std::ofstream(folder / "cut.dbf", std::ios::binary) << whole.substr(0, size);
        Run_Request request;
        request.program = Batch;
        request.args = Joined(When, {"IMcut", "wPmap.eps", "Q"});
        request.folder = folder.string();
        const Run_Result r = Run_Program(request);
        const bool whole_records = size >= whole.size() - 1;
        const std::string eps = Read_File((folder / "map.eps").string());
        const bool drawn = r.status == 0 && r.out.empty() && Complete_Eps(eps) &&
                           eps.find("(12) trdl r grestore") != std::string::npos;
        const bool stopped = r.status == 1 && r.out == "Runtime error 100 (disk read error) in file >>cut.dbf<<\n";
        if (!(whole_records ? drawn : stopped) || !r.err.empty())
          failures[t] += std::to_string(size) + ": status " + std::to_string(r.status) + " signal " +
                         std::to_string(r.signal) + "\n" + r.out + r.err.substr(0, 2000);
      }
    });
  }
  for (std::thread& w : workers) w.join();
  for (const std::string& f : failures) EXPECT_EQ(f, "");
}

}  // namespace
