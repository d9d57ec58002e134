#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalog/dbase.hpp"
#include "catalog/stars.hpp"
#include "common/convert.hpp"
#include "tools/bsc_tables/bsc_build.hpp"

namespace fs = std::filesystem;

namespace {

struct Remark_Case {
  const char* Remark;
  int V_Mmag;
  const char* Component;  // the catalogue's component letters of the star
  bool Found;
  int Brightest, Faintest;
};

TEST(Bsc_Tables, VariabilityRangeFromTheRemark) {
  const Remark_Case cases[] = {
      {"6.09 - 6.14V.", 6100, "", true, 6090, 6140},
      {"SRc 0.40 - 1.3V, 2335d.", 500, "", true, 400, 1300},
      {"EB 5.96 - 6.11B, 6.07 - 6.24V, 3.5d.", 6100, "", true, 6070, 6240},  // B range skipped
      {"ADS 254B, 9.5 - 12v.", 6000, "", false, 0, 0},                        // another component
      {"ADS 4506A, SRc 0.40 - 1.3V.", 500, "", true, 400, 1300},
      {"Amp. 0.05V.", 5000, "", false, 0, 0},
      {"M 5.8 - 14.9v, 409d.", 6000, "", true, 5800, 14900},
      {"3.0 - 3.5V.", 6000, "", false, 0, 0},  // does not hold the catalogue's V
      {"", 1000, "", false, 0, 0},
      {" - V - - 1.2 - V", 1000, "", false, 0, 0},
      // The remark names the component the star itself is (HR 1894, 6554,
      // 8086), or the catalogue names none (HR 2095).
      {"ADS 4186B, EA 7.95 - 8.52V, 6.470525d, i 87.7d.", 7960, "B", true, 7950, 8520},
      {"ADS 10628B, I, 4.84 - 4.91V.", 4880, "B", true, 4840, 4910},
      {"ADS 4566B.  Alpha CV 2.62 - 2.70V.  Amp. 0.43m at 1400A.", 2620, "", true, 2620, 2700},
      {"ADS 14702A, Alpha CV 4.58 - 4.77V, 314d.", 4690, "AB", true, 4580, 4770},
      // Another component than the catalogue's, though the range would fit.
      {"ADS 12913B, 8.55 - 8.60V.", 8570, "A", false, 0, 0},
      {"ADS 6175C at 73\" from A, EA 8.91 - 9.60V.", 9000, "A", false, 0, 0},
      // Ranges without the blanks around "-" (HR 4511, 5849, 9049).
      {"SRd 4.95 -5.12V, 130:d.  Spectrum var. F5-G0Ia-O + B1Iab.", 5030, "", true, 4950, 5120},
      {"Delta Sct 3.80-3.86V, 0.030d. Mass 1.9 solar.", 3840, "", true, 3800, 3860},
      {"E 6.06-6.30V, B6, B9, 2.445094d.", 6100, "", true, 6060, 6300},
      {"4.95- 5.12v", 5030, "", true, 4950, 5120},
      // A first magnitude with its minus sign (HR 4210, Eta Car).
      {"SN? S Dor type, -0.8 - 7.9v.  Abs. mag. -14 in 1843.", 6210, "", true, -800, 7900},
      // Spectral types and colours are no ranges.
      {"Spectrum F5-7V.", 6000, "", false, 0, 0},
      {"Range 0.00 -0.43(U-B), B-V 5 -6", 300, "", false, 0, 0},
      {"6.2 -5.1V", 5500, "", false, 0, 0},  // the wrong way round
  };
  for (const Remark_Case& c : cases) {
    Bsc_Range r;
    EXPECT_EQ(Range_Of_Remark(c.Remark, c.V_Mmag, c.Component, r), c.Found) << c.Remark;
    if (c.Found) {
      EXPECT_EQ(r.Brightest_Mmag, c.Brightest) << c.Remark;
      EXPECT_EQ(r.Faintest_Mmag, c.Faintest) << c.Remark;
    }
  }
}

struct Place_Case {
  int Ra_H, Ra_M, Ra_Tenths;
  char Sign;
  int De_D, De_M, De_S;
  const char* Ra_Cd;
  const char* De_Cd;
};

// Places half-way between two hundredths of a degree go away from zero.
TEST(Bsc_Tables, PlacesRoundedExactlyHalfAwayFromZero) {
  const Place_Case cases[] = {
      {1, 0, 36, '+', 44, 42, 48, "1502", "4471"},    // HR 283: RA 15.015
      {2, 5, 312, '+', 76, 6, 54, "3138", "7612"},    // HR 592: Dec 76.115
      {2, 32, 92, '-', 1, 2, 6, "3804", "-104"},      // HR 739: Dec -1.035
      {0, 0, 0, '+', 0, 0, 0, "0", "0"},
      {0, 0, 12, '-', 0, 0, 18, "1", "-1"},           // 0.005 both ways
      {0, 0, 11, '-', 0, 0, 17, "0", "0"},            // just below the half: "-0" is 0
      {23, 59, 599, '-', 90, 0, 0, "0", "-9000"},     // 359.9996 wraps to 0
  };
  for (const Place_Case& c : cases) {
    Bsc_Entry e;
    e.Hr = 1;
    e.Has_Place = true;
    e.Ra_H = c.Ra_H;
    e.Ra_M = c.Ra_M;
    e.Ra_Tenths = c.Ra_Tenths;
    e.De_Sign = c.Sign;
    e.De_D = c.De_D;
    e.De_M = c.De_M;
    e.De_S = c.De_S;
    Dbf_Table t = Star_Map_Table({e}, {});
    EXPECT_EQ(t.Records[0][1], c.Ra_Cd) << c.Ra_H << " " << c.Ra_M << " " << c.Ra_Tenths;
    EXPECT_EQ(t.Records[0][2], c.De_Cd) << c.Sign << c.De_D << " " << c.De_M << " " << c.De_S;
  }
}

TEST(Bsc_Tables, BadCatalogueLinesAreRefused) {
  Bsc_Entry e;
  EXPECT_FALSE(Parse_Catalogue_Line("", e));
  EXPECT_FALSE(Parse_Catalogue_Line("abcd", e));
  EXPECT_FALSE(Parse_Catalogue_Line("   0", e));
  // A removed entry: HR and name only, no place.
  ASSERT_TRUE(Parse_Catalogue_Line("  92 NOVA 1572", e));
  EXPECT_EQ(e.Hr, 92);
  EXPECT_FALSE(e.Has_Place);
  EXPECT_FALSE(e.Has_V);
  // Garbage where the J2000 place stands.
  std::string line(197, ' ');
  line.replace(0, 4, "   7");
  line.replace(75, 15, "0x12y4.5+1a2b3c");
  EXPECT_FALSE(Parse_Catalogue_Line(line, e));
}

// The catalogue kept by setup/bsc-tables.sh, else Debian's installed copy.
std::string Catalogue_Dir() {
  for (std::string d : {std::string(SKY_DATA_DIR) + "/yale", std::string("/usr/share/stardata/yale")})
    if (fs::exists(d + "/catalog.dat") && fs::exists(d + "/notes.dat")) return d;
  return "";
}

class Built_Tables : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string cat = Catalogue_Dir();
    ASSERT_FALSE(cat.empty()) << "no Yale catalogue: run setup/bsc-tables.sh";
    dir = fs::temp_directory_path() / ("bsc_tables_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string command = std::string(SKY_BIN_DIR) + "/bsc_tables " + cat + "/catalog.dat " + cat + "/notes.dat " +
                          dir.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  void TearDown() override { Close_Table(); }
  static fs::path dir;
};
fs::path Built_Tables::dir;

struct Star_Case {
  int Hr;
  const char* Name;
  const char* Ra, *De, *V, *Vmx, *Vmin, *Parallax;
};

TEST_F(Built_Tables, StarMapTableHoldsKnownStars) {
  ASSERT_TRUE(Find_Table("", (dir / "b5_cd").string()));
  EXPECT_EQ(Table.Record_Count, 9110);
  int ra = Field_Index("RA2CD"), de = Field_Index("DE2CD"), v = Field_Index("V"), vmx = Field_Index("VMX"),
      vmin = Field_Index("VMIN"), plx = Field_Index("Parms");
  EXPECT_EQ(Field_Index("HR"), 1);
  EXPECT_EQ(Field_Index("NAME"), 5);
  EXPECT_EQ(Field_Index("A"), 9);
  // Published places (J2000), V and variability ranges of the catalogue.
  const Star_Case stars[] = {
      {2491, "  9Alp CMa", "10129", "-1672", "-146", "    ", "    ", " 375"},  // Sirius 6 45 08.9 -16 42 58
      {2061, " 58Alp Ori", " 8879", "  741", "  50", "  40", " 130", "   5"},  // Betelgeuse 0.40 - 1.3V
      {424, "  1Alp UMi", " 3795", " 8926", " 202", " 192", " 207", "   7"},   // Polaris 1.92 - 2.07V
  };
  for (const Star_Case& s : stars) {
    ASSERT_TRUE(Read_Record(s.Hr));
    EXPECT_EQ(Field_Value(1), Int_Text(s.Hr, 4));
    EXPECT_EQ(Field_Value(5), s.Name);
    EXPECT_EQ(Field_Value(ra), s.Ra) << s.Hr;
    EXPECT_EQ(Field_Value(de), s.De) << s.Hr;
    EXPECT_EQ(Field_Value(v), s.V) << s.Hr;
    EXPECT_EQ(Field_Value(vmx), s.Vmx) << s.Hr;
    EXPECT_EQ(Field_Value(vmin), s.Vmin) << s.Hr;
    EXPECT_EQ(Field_Value(plx), s.Parallax) << s.Hr;
  }
  // Half-way places (HR 283, 592, 739) and the variable stars whose remark
  // names their own component or writes the range without blanks.
  const Star_Case more[] = {
      {283, "          ", " 1502", " 4471", " 604", "    ", "    ", nullptr},
      {592, " 49    Cas", " 3138", " 7612", " 522", "    ", "    ", nullptr},
      {739, " 75    Cet", " 3804", " -104", " 535", "    ", "    ", nullptr},
      {1894, " 41The1Ori", " 8382", " -539", " 796", " 795", " 852", nullptr},
      {6554, " 24Nu 1Dra", "26304", " 5518", " 488", " 484", " 491", nullptr},
      {8086, " 61    Cyg", "31673", " 3874", " 603", " 602", " 609", nullptr},
      {2095, " 37The Aur", " 8993", " 3721", " 262", " 262", " 270", nullptr},
      {4511, "          ", "17588", "-6249", " 503", " 495", " 512", nullptr},
      {5849, "  8Gam CrB", "23569", " 2630", " 384", " 380", " 386", nullptr},
      {9049, "          ", "35882", "-3192", " 610", " 606", " 630", nullptr},
      {7534, " 17    Cyg", "29661", " 3373", " 499", "    ", "    ", nullptr},  // the B star varies
  };
  for (const Star_Case& s : more) {
    ASSERT_TRUE(Read_Record(s.Hr));
    EXPECT_EQ(Field_Value(5), s.Name) << s.Hr;
    EXPECT_EQ(Field_Value(ra), s.Ra) << s.Hr;
    EXPECT_EQ(Field_Value(de), s.De) << s.Hr;
    EXPECT_EQ(Field_Value(v), s.V) << s.Hr;
    EXPECT_EQ(Field_Value(vmx), s.Vmx) << s.Hr;
    EXPECT_EQ(Field_Value(vmin), s.Vmin) << s.Hr;
  }
  // A removed entry keeps its record with blank place and magnitude.
  ASSERT_TRUE(Read_Record(92));
  EXPECT_EQ(Field_Value(ra), "     ");
  EXPECT_EQ(Field_Value(v), "    ");
}

TEST_F(Built_Tables, StarPassSeesBetelgeuseAsVariable) {
  Catalogue = Star_Catalogue();
  Set_Bsc_Path(dir.string());
  std::string failure;
  ASSERT_TRUE(Open_Catalogue(failure)) << failure;
  ASSERT_TRUE(Read_Star(2061, true));
  Star_Record s;
  Current_Star(2061, s);
  EXPECT_TRUE(s.Has_Place && s.Has_Magnitude && s.Variable);
  EXPECT_EQ(s.V, 50);
  EXPECT_EQ(s.Vmx, 40);
  EXPECT_EQ(s.Vmin, 130);
  EXPECT_DOUBLE_EQ(s.Ra, 88.79);
  ASSERT_TRUE(Read_Star(2491, true));
  Current_Star(2491, s);
  EXPECT_FALSE(s.Variable);
  EXPECT_EQ(s.Parallax, 375);
  Close_Catalogue();
  Catalogue = Star_Catalogue();
}

TEST_F(Built_Tables, PointskyTableHoldsSexagesimalPlaces) {
  ASSERT_TRUE(Find_Table("", (dir / "b5_int.dbf").string()));
  int rh = Field_Index("rh2"), dd = Field_Index("dd2");
  ASSERT_TRUE(Read_Record(2491));
  EXPECT_EQ(Field_Value(rh) + "|" + Field_Value(rh + 1) + "|" + Field_Value(rh + 2), " 6|45| 89");
  EXPECT_EQ(Field_Value(dd) + "|" + Field_Value(dd + 1) + "|" + Field_Value(dd + 2), "-16|42|580");
  EXPECT_EQ(Field_Value(Field_Index("name")), "  9Alp CMa");
  EXPECT_EQ(Field_Value(Field_Index("V")), "-1460");
  EXPECT_EQ(Field_Value(Field_Index("B_V")), "    0");
}

}  // namespace
