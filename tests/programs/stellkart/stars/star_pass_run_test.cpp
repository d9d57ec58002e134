// Whole runs of the batch build with stars: places against astropy, the
// edge cases of the pass on the fixture table, and catalogues that are
// damaged, empty or no file at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/run_program.hpp"

namespace {

namespace fs = std::filesystem;

const std::string Batch = SKY_BIN_DIR "/stellkart-batch";
const std::string Here = SKY_SOURCE_DIR "/tests/programs/stellkart/stars";
const std::vector<std::string> Fixture_Map = {"D13.12.2026", "T21", "UT1", "NR", "DE20", "TS6", "R5", "wPmap.eps", "Q"};

// One star line of the PostScript output.
struct Star_Line {
  double X = 0, Y = 0;  // PostScript: y upward
  int Radius = 0;
  std::string Kind;     // star, tstar, vstar, cif
  std::string Comment;
};

std::vector<Star_Line> Star_Lines(const std::string& eps) {
  std::vector<Star_Line> stars;
  const std::size_t pass = eps.find("% Fixed stars:");
  std::istringstream in(pass == std::string::npos ? std::string() : eps.substr(pass));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t mark = line.find(" % ");
    if (line.empty() || line[0] != ' ' || mark == std::string::npos) continue;
    std::istringstream fields(line.substr(0, mark));
    Star_Line s;
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    char* end = nullptr;
    if (words.size() < 4 || (std::strtod(words[0].c_str(), &end), *end != '\0')) continue;
    s.X = std::atof(words[0].c_str());
    s.Y = std::atof(words[1].c_str());
    s.Radius = std::atoi(words[2].c_str());
    s.Kind = words.back();
    s.Comment = line.substr(mark + 3);
    stars.push_back(s);
  }
  return stars;
}

bool Complete_Eps(const std::string& text) {
  return text.rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0) == 0 && text.size() > 20 &&
         text.compare(text.size() - 19, 19, "showpage\r\n%%EOF\r\n\r\n") == 0;
}

class Star_Run_Test : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("stellkart_stars_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  Run_Result Run(const std::vector<std::string>& args) {
    Run_Request request;
    request.program = Batch;
    request.args = args;
    request.folder = folder_.string();
    return Run_Program(request);
  }
  std::string File(const std::string& name) const { return Read_File((folder_ / name).string()); }
  void Use_Fixture() { fs::copy_file(Here + "/fixture/b5_cd.dbf", folder_ / "b5_cd.dbf"); }
  std::vector<Star_Line> Fixture_Stars(std::vector<std::string> extra) {
    extra.insert(extra.begin(), Fixture_Map.begin(), Fixture_Map.end());
    const Run_Result r = Run(extra);
    EXPECT_EQ(r.status, 0) << r.out;
    return Star_Lines(File("map.eps"));
  }

  fs::path folder_;
};

// The record number that a comment starts with (0 for compounds).
int Record_Of(const std::string& comment) {
  if (comment.find(" + ") != std::string::npos) return 0;
  return std::atoi(comment.c_str());
}

// Zenith map (equidistant plane, 40 units a degree round (5120, 3840),
// south down, west right) and north pole map (right ascension 0 down,
// increasing anticlockwise), as star_reference.py explains.
TEST_F(Star_Run_Test, PlacesAgreeWithAstropy) {
  std::ifstream reference(Here + "/star_reference.txt");
  ASSERT_TRUE(reference);
  std::map<std::string, std::map<int, std::pair<double, double>>> expected;
  std::string line;
  while (std::getline(reference, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string map;
    int record;
    double a, b;
    fields >> map >> record >> a >> b;
    const double r = (90 - (map == "zenith" ? a : b)) * 40;
    const double turn = (map == "zenith" ? b : -a) * M_PI / 180;
    expected[map][record] = {5120 + r * std::sin(turn), 7680 - (3840 + r * std::cos(turn))};
  }
  const std::map<std::string, std::vector<std::string>> items = {
      {"zenith", {"D13.12.2026", "T21", "UT1", "NR", "wPmap.eps", "Q"}},
      {"pole", {"D21.3.2024", "T21", "UT1", "P", "NR", "wPmap.eps", "Q"}}};
  // Rounding: the table's places (0.01 degree), the corrected places
  // stored back in hundredths, and the device unit.
  const double tolerance = 1.0;
  double largest = 0;
  for (const auto& [map, places] : expected) {
    ASSERT_EQ(Run(items.at(map)).status, 0);
    int found = 0;
    for (const Star_Line& s : Star_Lines(File("map.eps"))) {
      const auto it = places.find(Record_Of(s.Comment));
      if (it == places.end()) continue;
      ++found;
      EXPECT_NEAR(s.X, it->second.first, tolerance) << map << " " << s.Comment;
      EXPECT_NEAR(s.Y, it->second.second, tolerance) << map << " " << s.Comment;
      largest = std::max({largest, std::fabs(s.X - it->second.first), std::fabs(s.Y - it->second.second)});
    }
    EXPECT_GE(found, 20) << map;
    EXPECT_EQ(found, static_cast<int>(places.size())) << map;
  }
  std::cout << "largest difference: " << largest << " device units\n";
}

TEST_F(Star_Run_Test, EdgeCasesOnTheFixtureTable) {
  Use_Fixture();
  // Defaults: six images (1, 2+3, 4 twice, 5, 9, 10+11); 6 is exactly M.
  std::vector<Star_Line> stars = Fixture_Stars({});
  ASSERT_EQ(stars.size(), 7u);
  // The equal pair: one image 75 cmag brighter, at 425 (step 38).
  const Star_Line& pair = stars[1];
  EXPECT_EQ(pair.Comment, "     2 2Bet Tst +      3 3Gam Tst");
  EXPECT_EQ(pair.Radius, std::lround(2 * std::pow(10.0, (109 - (425 - 40) / 10) / 50.0)));
  // The variables: 60 cmag drawn twice (ring, then the faint state OR-ed),
  // 40 cmag once at the mean 520.
  EXPECT_EQ(stars[2].Kind, "vstar");
  EXPECT_EQ(stars[3].Kind, "cif");
  EXPECT_EQ(stars[3].Comment, "same as above");
  EXPECT_EQ(stars[4].Kind, "vstar");
  EXPECT_EQ(stars[4].Radius + 2, std::lround(2 * std::pow(10.0, (109 - (520 - 40) / 10) / 50.0)));
  // M801 lets star 6 in; M800 does not.
  EXPECT_EQ(Fixture_Stars({"M801"}).size(), 8u);

  // CW0: no compounds; the compound of 10 and 11 stood at their
  // flux-weighted mean.
  const Star_Line compound = stars.back();
  stars = Fixture_Stars({"CW0"});
  ASSERT_EQ(stars.size(), 9u);
  const Star_Line& s10 = stars[stars.size() - 2];
  const Star_Line& s11 = stars.back();
  ASSERT_EQ(Record_Of(s10.Comment), 10);
  ASSERT_EQ(Record_Of(s11.Comment), 11);
  const double f10 = std::pow(10.0, -0.4 * 3), f11 = std::pow(10.0, -0.4 * 4);
  EXPECT_NEAR(compound.X, (f10 * s10.X + f11 * s11.X) / (f10 + f11), 0.5);
  EXPECT_NEAR(compound.Y, (f10 * s10.Y + f11 * s11.Y) / (f10 + f11), 0.5);
  // Q0: no queue, no compounding, each star drawn as it is read.
  stars = Fixture_Stars({"Q0"});
  ASSERT_EQ(stars.size(), 9u);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    EXPECT_EQ(stars[i].Comment.find(" + "), std::string::npos) << i;
  }
  EXPECT_EQ(Record_Of(stars[0].Comment), 1);
  // HF: the images are OR-ed (no white rims).
  for (const Star_Line& s : Fixture_Stars({"HF"})) {
    if (s.Kind != "vstar") {
      EXPECT_TRUE(s.Kind == "cif" || s.Kind == "tstar") << s.Kind;
    }
  }
  // Colour stereo: the right image between the eye switches.
  Fixture_Stars({"SC"});
  const std::string eps = File("map.eps");
  EXPECT_NE(eps.find("/pc {pcr} def pc  "), std::string::npos);
  EXPECT_NE(eps.find("/pc {pcl} def pc "), std::string::npos);
}

TEST_F(Star_Run_Test, ExtinctionMarkingAndTheConeSeam) {
  Use_Fixture();
  // Without NR the air mass dims the stars of a zenith map at the place's
  // latitude (F20: the same map as DE20, whose horizon it shows).
  const Star_Line plain = Fixture_Stars({})[0];
  std::vector<std::string> items = Fixture_Map;
  items.erase(std::find(items.begin(), items.end(), "NR"));
  *std::find(items.begin(), items.end(), "DE20") = "F20";
  ASSERT_EQ(Run(items).status, 0);
  const Star_Line dimmed = Star_Lines(File("map.eps"))[0];
  EXPECT_EQ(Record_Of(dimmed.Comment), 1);
  EXPECT_LT(dimmed.Radius, plain.Radius);
  // Marking field 0: a tick below every image; a negative field: above.
  for (const char* mark : {"S:x0", "S:x-1"}) {
    Fixture_Stars({mark});
    const std::string eps = File("map.eps");
    std::size_t ticks = 0;
    for (std::size_t at = eps.find("lineto stroke", eps.find("% Fixed stars:")); at != std::string::npos;
         at = eps.find("lineto stroke", at + 1))
      ++ticks;
    EXPECT_EQ(ticks, 6u) << mark;  // one per image; the faint state of 4 has none
  }
  // A cone of the whole sky (the installed catalogue): stars near the seam
  // stand on both sides.
  fs::remove(folder_ / "b5_cd.dbf");
  ASSERT_EQ(Run({"D13.12.2026", "T21", "UT1", "Kcone45", "R95", "wPmap.eps", "Q"}).status, 0);
  std::map<std::string, int> seen;
  int twice = 0;
  for (const Star_Line& s : Star_Lines(File("map.eps"))) {
    if (++seen[s.Comment] == 2) ++twice;
  }
  EXPECT_GT(twice, 0);
}

// Maps that do not show the place's horizon (another pole latitude, the
// galactic and ecliptic bands, pole maps) draw the same stars with and
// without NR: no air mass of a horizon they do not show dims them.
TEST_F(Star_Run_Test, NoExtinctionWithoutThePlaceHorizon) {
  const std::vector<std::vector<std::string>> maps = {{"G", "Q0"}, {"G90"}, {"E"}, {"DE20", "TS6"}, {"P"}};
  for (const auto& map : maps) {
    std::vector<std::string> items = {"D24.12.2000", "T22", "UT1", "L16.6", "F49.2", "wPmap.eps", "Q"};
    items.insert(items.end(), map.begin(), map.end());
    ASSERT_EQ(Run(items).status, 0);
    const std::string dimmed = File("map.eps");
    items.push_back("NR");
    ASSERT_EQ(Run(items).status, 0);
    const std::string plain = File("map.eps");
    const std::size_t from = plain.find("% Fixed stars:");
    ASSERT_NE(from, std::string::npos) << map[0];
    EXPECT_GT(Star_Lines(plain).size(), 500u) << map[0];
    EXPECT_EQ(dimmed.substr(dimmed.find("% Fixed stars:")), plain.substr(from)) << map[0];
  }
}

// A place whose fields hold 0.00 is a place; blank fields are none: 62 Leo
// (declination 0.00) in the Bright Star Catalogue, and Hipparcos lines at
// 0, 0 and with a blank declination.
TEST_F(Star_Run_Test, ZeroPlacesArePlaces) {
  ASSERT_EQ(Run({"D1.1.2000", "T0", "UT0", "NR", "DE0", "RA165.9", "R5", "wPmap.eps", "Q"}).status, 0);
  std::vector<Star_Line> stars = Star_Lines(File("map.eps"));
  EXPECT_TRUE(std::any_of(stars.begin(), stars.end(), [](const Star_Line& s) { return Record_Of(s.Comment) == 4306; }));
  auto line = [](const std::string& ra, const std::string& de) {
    std::string l(450, ' ');
    l.replace(41, 5, " 2.00");
    l.replace(51, ra.size(), ra);
    l.replace(64, de.size(), de);
    return l + "\r\n";
  };
  std::ofstream(folder_ / "cat.dat", std::ios::binary)
      << line("  0.000000", "+00.000000") << line("  0.000000", "          ") << line("  1.000000", "-00.000000");
  const Run_Result r = Run({"D1.1.2000", "T0", "UT0", "NR", "DE0", "RA0", "R5", "HIcat.dat", "wPmap.eps", "Q"});
  EXPECT_EQ(r.out, "plotted/read:    2 /      3\n");
  stars = Star_Lines(File("map.eps"));
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(Record_Of(stars[0].Comment), 1);
  EXPECT_EQ(Record_Of(stars[1].Comment), 3);
}

TEST_F(Star_Run_Test, TextCatalogueLabelsAndCommentsFromColumns) {
  // Two Hipparcos-layout lines with a name in columns 9 to 14.
  auto line = [](const std::string& name, const std::string& ra) {
    std::string l(450, ' ');
    l.replace(8, name.size(), name);
    l.replace(41, 5, " 2.00");
    l.replace(51, ra.size(), ra);
    l.replace(64, 10, "+20.000000");
    return l + "\r\n";
  };
  std::ofstream(folder_ / "cat.dat", std::ios::binary) << line("  Alfa", " 90.000000") << line("Beta", " 91.000000");
  ASSERT_EQ(Run({"D13.12.2026", "T21", "UT1", "NR", "DE20", "TS6", "R5", "HIcat.dat", "LS9:6", "CS11:4", "wPmap.eps", "Q"})
                .status,
            0);
  const std::string eps = File("map.eps");
  EXPECT_NE(eps.find("% The comment after each star is its record number    and a string of length   4 starting at "
                     "column 11 of input file\r\n"),
            std::string::npos);
  const std::vector<Star_Line> stars = Star_Lines(eps);
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0].Comment, "     1 Alfa");
  EXPECT_EQ(stars[1].Comment, "     2 ta");
  EXPECT_NE(eps.find(" (Alfa) trdr"), std::string::npos);
  EXPECT_NE(eps.find(" (Beta) trdr"), std::string::npos);
}

TEST_F(Star_Run_Test, DamagedAndMissingCataloguesLeaveTheMapWritten) {
  const std::string good(451, ' ');
  // A Hipparcos line: V in 42-46, RA 52-61, Dec 65-74 (from 1).
  auto line = [](const std::string& v, const std::string& ra, const std::string& de, const std::string& end) {
    std::string l(450, ' ');
    l.replace(41, v.size(), v);
    l.replace(51, ra.size(), ra);
    l.replace(64, de.size(), de);
    return l + end;
  };
  // The suite's data directory, searched last, holds nothing here.
  setenv("SKY_DATA_DIR", "/nonexistent", 1);
  struct Case {
    std::string name, content, said;
    bool directory = false;
  };
  const std::string star = line(" 1.00", " 90.000000", "+20.000000", "\r\n");
  const Case cases[] = {
      {"good CR LF", star + star, "plotted/read:    1 /      2\n"},
      {"good LF", line(" 1.00", " 90.000000", "+20.000000", "\n"), "plotted/read:    1 /      1\n"},
      // Lines are records of a fixed length: short lines shift the rest.
      {"short lines", "abc\r\nd\r\n" + star.substr(0, 80), "plotted/read:    0 /      1\n"},
      {"blank and letters", line("     ", " 90.000000", "+20.000000", "\r\n") + line(" 1.00", " 9o.000000", "+20", "\r\n"),
       "plotted/read:    0 /      2\n"},
      {"empty", "", "plotted/read:    0 /      0\n"},
      {"binary", std::string("\0\xff\x1a\n\n\r\r", 7) + std::string(3000, '\x80'), ""},
      // Then where it was looked for (a directory of its name named).
      {"directory", "",
       "The Catalogue cat.dat not found in d:\\cats\\ -- no stars can be shown\n"
       "  looked for cat.dat in: ., /cats/, /nonexistent\n"
       "  a directory, not a table: ./cat.dat\n",
       true},
  };
  for (const Case& c : cases) {
    // Named so that the installed catalogue is never found instead.
    fs::remove_all(folder_ / "cat.dat");
    if (c.directory) {
      fs::create_directory(folder_ / "cat.dat");
    } else {
      std::ofstream(folder_ / "cat.dat", std::ios::binary) << c.content;
    }
    const Run_Result r = Run({"D13.12.2026", "T21", "UT1", "NR", "DE20", "TS6", "R5", "HIcat.dat", "wPmap.eps", "Q"});
    EXPECT_EQ(r.status, 0) << c.name;
    if (!c.said.empty()) {
      EXPECT_EQ(r.out, c.said) << c.name;
    }
    EXPECT_TRUE(Complete_Eps(File("map.eps"))) << c.name;
  }
  unsetenv("SKY_DATA_DIR");
}

}  // namespace
