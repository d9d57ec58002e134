#include "catalog/stars.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/dbase.hpp"

namespace fs = std::filesystem;

namespace {

// One fixed-length catalogue line with texts placed at their columns (from
// 1); the line ends with LF in its last byte.
struct Placed {
  int Column;
  std::string Text;
};

std::string Line_Of(int length, const std::vector<Placed>& texts) {
  std::string line(length - 1, ' ');
  for (const Placed& p : texts) line.replace(p.Column - 1, p.Text.size(), p.Text);
  return line + '\n';
}

// A Hipparcos-layout line: RA, De, V, parallax, Hp max, Hp min, flag, Hp.
std::string Hip_Line(const std::string& ra, const std::string& de, const std::string& v, const std::string& plx,
                     const std::string& max = "", const std::string& min = "", const std::string& flag = "",
                     const std::string& hp = "") {
  return Line_Of(452, {{52, ra}, {65, de}, {42, v}, {80, plx}, {302, max}, {308, min}, {48, flag}, {275, hp}});
}

class Stars_Test : public testing::Test {
 protected:
  void SetUp() override {
    old_dir = fs::current_path();
    dir = fs::temp_directory_path() / ("stars_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    Catalogue = Star_Catalogue();
    // The catalogues installed at set-up are never looked at here.
    setenv("SKY_DATA_DIR", "", 1);
  }
  void TearDown() override {
    unsetenv("SKY_DATA_DIR");
    Close_Catalogue();
    fs::current_path(old_dir);
    fs::remove_all(dir);
    Catalogue = Star_Catalogue();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }
  fs::path old_dir, dir;
};

struct Path_Case {
  Catalogue_Source Source;
  const char* Argument;
  const char* Directory;
  const char* File_Name;
  int Line_Length;
};

TEST_F(Stars_Test, CatalogueFileFromTheOptionText) {
  const Path_Case cases[] = {
      {Catalogue_Source::Hipparcos, "", "d:\\cats\\", "hip_main.dat", 452},
      {Catalogue_Source::Hipparcos, "e:", "e:\\cats\\", "hip_main.dat", 452},
      {Catalogue_Source::Hipparcos, "e:\\data\\", "e:\\data\\", "hip_main.dat", 452},
      {Catalogue_Source::Hipparcos, "hip2.dat", "d:\\cats\\", "hip2.dat", 452},
      {Catalogue_Source::Hipparcos, "/srv/cats/hip.txt", "/srv/cats/", "hip.txt", 452},
      {Catalogue_Source::Tycho, "", "d:\\cats\\", "tyc_main.dat", 352},
      {Catalogue_Source::Tycho, "x", "d:\\cats\\", "TYC_MAIN.SEL", 120},
      {Catalogue_Source::Tycho, "f:", "f:\\cats\\", "tyc_main.dat", 352},
      {Catalogue_Source::Tycho, "g:\\t\\TYC_MAIN.SEL", "g:\\t\\", "TYC_MAIN.SEL", 120},
      {Catalogue_Source::Tycho, "tyc_main.sel", "d:\\cats\\", "tyc_main.sel", 352},  // exact name only
  };
  for (const Path_Case& c : cases) {
    Catalogue = Star_Catalogue();
    Select_Text_Catalogue(c.Source, c.Argument);
    EXPECT_EQ(Catalogue.Directory, c.Directory) << c.Argument;
    EXPECT_EQ(Catalogue.File_Name, c.File_Name) << c.Argument;
    EXPECT_EQ(Catalogue.Line_Length, c.Line_Length) << c.Argument;
  }
  Catalogue = Star_Catalogue();
  Select_Text_Catalogue(Catalogue_Source::Tycho, "x");
  EXPECT_TRUE(Catalogue.Selection);
  EXPECT_EQ(Catalogue.Columns[1].Start, 19);
  EXPECT_EQ(Catalogue.Columns[7].Start, 116);
}

TEST_F(Stars_Test, TextCatalogueInTheCurrentDirectoryFirst) {
  Write("hip2.dat", Hip_Line(" 10.000000", "+20.000000", " 5.00", "  12.34"));
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, "hip2.dat");
  std::string failure;
  ASSERT_TRUE(Open_Catalogue(failure)) << failure;
  EXPECT_EQ(Catalogue.Found_Path, "hip2.dat");
  Close_Catalogue();
  // A directory given in the option is searched after the current one.
  fs::create_directories("cats");
  Write("cats/hip_main.dat", Hip_Line(" 10.000000", "+20.000000", " 5.00", "  12.34"));
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, "cats/");
  ASSERT_TRUE(Open_Catalogue(failure)) << failure;
  EXPECT_EQ(Catalogue.Found_Path, "cats/hip_main.dat");
}

// A FIFO of the catalogue's name is no catalogue (and must not make the
// opening wait for a writer).
TEST_F(Stars_Test, FifoOfTheCataloguesNameIsNotFound) {
  alarm(20);
  ASSERT_EQ(mkfifo("hip_main.dat", 0600), 0);
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, "");
  std::string failure;
  EXPECT_FALSE(Open_Catalogue(failure));
  EXPECT_EQ(failure, "The Catalogue hip_main.dat not found in d:\\cats\\ -- no stars can be shown");
  alarm(0);
}

TEST_F(Stars_Test, MissingTextCatalogueGivesTheScreenText) {
  // The catalogues installed in the data directory are not looked at.
  setenv("SKY_DATA_DIR", "", 1);
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, "");
  std::string failure;
  EXPECT_FALSE(Open_Catalogue(failure));
  EXPECT_EQ(failure, "The Catalogue hip_main.dat not found in d:\\cats\\ -- no stars can be shown");
  Catalogue = Star_Catalogue();
  Set_Bsc_Path("nowhere;also/not");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Open_Catalogue(failure));
  testing::internal::GetCapturedStdout();
  unsetenv("SKY_DATA_DIR");
  EXPECT_EQ(failure, "The Bright Star Catalogue not found in nowhere;also/not -- no stars can be shown");
  Catalogue = Star_Catalogue();
  // An empty list: only the current directory (the installed data
  // directory follows non-empty lists alone).
  Set_Bsc_Path("");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Open_Catalogue(failure));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "dBase file b5_cd.dbf not found\n");
  EXPECT_EQ(failure, "The Bright Star Catalogue not found in  -- no stars can be shown");
}

TEST_F(Stars_Test, HipparcosLineConversion) {
  Write("hip_main.dat", Hip_Line("88.7929388", "+7.4070639", " 0.45", "   7.63", " 0.12", " 1.44", "2", " 1.4570") +
                            Hip_Line("101.287155", "-16.716116", "-1.44", " 379.21", "", "", "1", "-1.0876") +
                            Hip_Line("  0.000000", "+00.000000", "10.20", "  -2.51", " 9.80", "10.70", "3", ""));
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, "");
  std::string failure;
  ASSERT_TRUE(Open_Catalogue(failure));
  ASSERT_TRUE(Read_Star(1, true));
  EXPECT_EQ(Field_Value(1), " 8879");
  EXPECT_EQ(Field_Value(2), "  741");
  EXPECT_EQ(Field_Value(3), "  45");
  EXPECT_EQ(Field_Value(4), "  8");
  // Hp range 0.12 .. 1.44 brought to V by V - Hp = 45 - 146 cmag.
  EXPECT_EQ(Field_Value(5), " -89");
  EXPECT_EQ(Field_Value(6), "  43");
  Star_Record s;
  Current_Star(1, s);
  EXPECT_TRUE(s.Has_Place && s.Has_Magnitude && s.Variable);
  EXPECT_EQ(s.V, 45);
  EXPECT_EQ(s.Vmx, -89);
  EXPECT_EQ(s.Vmin, 43);
  EXPECT_EQ(s.Parallax, 8);
  EXPECT_DOUBLE_EQ(s.Ra, 88.7929388);
  ASSERT_TRUE(Read_Star(2, true));
  EXPECT_EQ(Field_Value(2), "-1672");
  EXPECT_EQ(Field_Value(3), "-144");
  EXPECT_EQ(Field_Value(4), "379");
  EXPECT_EQ(Field_Value(5), "   ");  // flag 1: not variable
  Current_Star(2, s);
  EXPECT_FALSE(s.Variable);
  ASSERT_TRUE(Read_Star(3, true));
  EXPECT_EQ(Field_Value(5), " 980");  // no Hp: no offset
  EXPECT_FALSE(Read_Star(4, true));
  EXPECT_FALSE(Read_Star(0, true));
}

// The parallax column as a whole number of milliarcseconds: plain signed
// digits straight, anything else through the number reader and rounded;
// the star's first look and its full conversion agree (halves round up).
TEST_F(Stars_Test, ParallaxTextsAsWholeNumbers) {
  struct Case {
    const char* Text;
    bool Has;
    int Value;
  };
  const Case cases[] = {{"     12", true, 12},   {"    +12", true, 12},   {"    -12", true, -12},
                        {"     -0", true, 0},    {"   12.5", true, 13},   {"  -12.5", true, -12},
                        {"1234567", true, 1234567}, {"       ", false, 0}, {"    1 2", false, 0},
                        {"    +-5", true, -5},   {"      -", false, 0},   {"    12x", false, 0}};
  std::string lines;
  for (const Case& c : cases) lines += Hip_Line(" 10.000000", "+20.000000", " 5.00", c.Text);
  Write("hip_main.dat", lines);
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, "");
  std::string failure;
  ASSERT_TRUE(Open_Catalogue(failure));
  for (int n = 1; n <= static_cast<int>(std::size(cases)); ++n) {
    const Case& c = cases[n - 1];
    Star_Record first, full;
    ASSERT_TRUE(Read_Star_Place(n, first));
    Complete_Star(n, first);
    EXPECT_EQ(first.Parallax, c.Has ? c.Value : 0) << c.Text;
    ASSERT_TRUE(Read_Star(n, true));
    Current_Star(n, full);
    EXPECT_EQ(full.Parallax, first.Parallax) << c.Text;
  }
}

TEST_F(Stars_Test, LinesWithLfEndsAreOneByteShorter) {
  // The layouts count CR LF; a copy with LF line ends is read as well.
  std::string one = Hip_Line("101.287155", "-16.716116", "-1.44", " 379.21");
  std::string crlf = one.substr(0, 450) + "\r\n";
  std::string lf = one.substr(0, 450) + "\n";
  for (const std::string& line : {crlf, lf}) {
    Catalogue = Star_Catalogue();
    Write("hip_main.dat", line + line + line);
    Select_Text_Catalogue(Catalogue_Source::Hipparcos, "");
    std::string failure;
    ASSERT_TRUE(Open_Catalogue(failure));
    EXPECT_EQ(Catalogue.Line_Length, static_cast<int>(line.size()));
    ASSERT_TRUE(Read_Star(3, true));
    EXPECT_EQ(Field_Value(3), "-144");
    EXPECT_FALSE(Read_Star(4, true));
    Close_Catalogue();
  }
}

TEST_F(Stars_Test, GarbageColumnsBecomeBlanksAndTheStarIsSkipped) {
  Write("hip_main.dat", Hip_Line("12x.5", "--3", "abc", "1e", "?", "!", "9", "z"));
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, "");
  std::string failure;
  ASSERT_TRUE(Open_Catalogue(failure));
  ASSERT_TRUE(Read_Star(1, true));
  EXPECT_EQ(Field_Value(1), "     ");
  EXPECT_EQ(Field_Value(2), "     ");
  EXPECT_EQ(Field_Value(3), "    ");
  EXPECT_EQ(Field_Value(4), "   ");
  EXPECT_EQ(Field_Value(5), "   ");
  Star_Record s;
  Current_Star(1, s);
  EXPECT_FALSE(s.Has_Place);
  EXPECT_FALSE(s.Has_Magnitude);
}

TEST_F(Stars_Test, ShortLastLineIsReadAsFarAsItGoes) {
  Write("hip_main.dat", Hip_Line(" 10.000000", "+20.000000", " 5.00", "  12.34").substr(0, 50));
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, "");
  std::string failure;
  ASSERT_TRUE(Open_Catalogue(failure));
  ASSERT_TRUE(Read_Star(1, true));
  EXPECT_EQ(Field_Value(3), " 500");
  EXPECT_EQ(Field_Value(1), "     ");  // the right ascension was cut off
  EXPECT_FALSE(Read_Star(2, true));
}

TEST_F(Stars_Test, TychoStarWithoutMagnitudeLosesItsPlace) {
  auto tyc = [](const std::string& v, const std::string& flag) {
    return Line_Of(352, {{52, " 45.000000"}, {65, "-30.000000"}, {42, v}, {80, "   3.00"}, {280, " 7.10"},
                         {286, " 7.90"}, {294, flag}});
  };
  Write("tyc_main.dat", tyc("     ", "V") + tyc(" 7.50", "V") + tyc(" 7.50", " "));
  Select_Text_Catalogue(Catalogue_Source::Tycho, "");
  std::string failure;
  ASSERT_TRUE(Open_Catalogue(failure));
  ASSERT_TRUE(Read_Star(1, true));
  EXPECT_EQ(Field_Value(1), "    0");
  EXPECT_EQ(Field_Value(2), "    0");
  EXPECT_EQ(Field_Value(3), "    ");
  ASSERT_TRUE(Read_Star(2, true));
  EXPECT_EQ(Field_Value(5), " 710");  // Tycho: no offset
  EXPECT_EQ(Field_Value(6), " 790");
  ASSERT_TRUE(Read_Star(3, true));
  EXPECT_EQ(Field_Value(5), "   ");
}

TEST_F(Stars_Test, TychoSelectionColumns) {
  Write("TYC_MAIN.SEL", Line_Of(120, {{13, " 8.31"}, {19, "123.45678"}, {28, "-45.67891"}, {37, "  12.60"},
                                      {105, " 8.20"}, {110, " 8.45"}, {116, "V"}}));
  Select_Text_Catalogue(Catalogue_Source::Tycho, "x");
  std::string failure;
  ASSERT_TRUE(Open_Catalogue(failure)) << failure;
  ASSERT_TRUE(Read_Star(1, true));
  EXPECT_EQ(Field_Value(1), "12346");
  EXPECT_EQ(Field_Value(2), "-4568");
  EXPECT_EQ(Field_Value(3), " 831");
  EXPECT_EQ(Field_Value(4), " 13");
  EXPECT_EQ(Field_Value(5), " 820");
  EXPECT_EQ(Field_Value(6), " 845");
  EXPECT_FALSE(Read_Star(2, true));
}

TEST_F(Stars_Test, LabelAndMarkingColumns) {
  Write("hip_main.dat", Line_Of(452, {{3, "HIP 32349"}, {42, " 1.00"}, {52, " 10.000000"}, {65, "+20.000000"},
                                      {400, "*"}}));
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, "");
  EXPECT_EQ(Add_Marking_Column(400), 9);
  EXPECT_EQ(Add_Label_Column(3, 9), 1);
  std::string failure;
  ASSERT_TRUE(Open_Catalogue(failure));
  ASSERT_TRUE(Read_Star(1, true));
  EXPECT_EQ(Field_Value(9), "*");
  ASSERT_TRUE(Read_Star(1, false));
  EXPECT_EQ(Field_Value(1), "HIP 32349");
}

TEST_F(Stars_Test, BscPlacesAreCorrectedOnlyBeyondThreeYears) {
  Star_Record s;
  s.Has_Place = s.Has_Magnitude = true;
  s.Ra = 101.29;
  s.De = -16.72;
  s.Ra_Cd = 10129;
  s.De_Cd = -1672;
  EXPECT_FALSE(Prepare_Place_Correction(2003.0));
  Star_Record t = s;
  Correct_Place(t);
  EXPECT_EQ(t.Ra_Cd, 10129);
  EXPECT_FALSE(Prepare_Place_Correction(1997.0));
  EXPECT_TRUE(Prepare_Place_Correction(2003.01));
  EXPECT_TRUE(Prepare_Place_Correction(2100.0));
  t = s;
  Correct_Place(t);
  EXPECT_EQ(t.Ra_Cd, 10241);  // ERFA pmat76: 102.40739, -16.83429
  EXPECT_EQ(t.De_Cd, -1683);
  // Text catalogues are always corrected.
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, "");
  EXPECT_TRUE(Prepare_Place_Correction(2000.0));
}

TEST_F(Stars_Test, TychoBelts) {
  EXPECT_EQ(Tycho_Belt_Start[0], 1);
  EXPECT_EQ(Tycho_Belt_Start[12], 503484);
  EXPECT_EQ(Tycho_Belt_Start[24], 1058333);
  EXPECT_EQ(Tycho_Belt_Of(0.0), 0);
  EXPECT_EQ(Tycho_Belt_Of(7.5), 1);
  EXPECT_EQ(Tycho_Belt_Of(-0.1), 12);
  EXPECT_EQ(Tycho_Belt_Of(-52.0), 18);
  EXPECT_EQ(Tycho_Belt_Of(90.0), 11);
  EXPECT_EQ(Tycho_Belt_Of(-90.0), 23);
  EXPECT_EQ(Tycho_Belt_Text(0), " belt   3; outside:");
  EXPECT_EQ(Tycho_Belt_Text(1), " belt  11; outside:");
  EXPECT_EQ(Tycho_Belt_Text(13), " belt -11; outside:");
  EXPECT_EQ(Tycho_Belt_Text(23), " belt -86; outside:");
}

}  // namespace
