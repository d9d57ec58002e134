// The star map's option reader: what each item stores, the order of
// parameter files and command line, comment words, and the settings derived
// from several options. Items that end the run (help, refused values) are
// run end to end in stellkart_run_test.cpp.
#include "programs/stellkart/map/map_options.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "catalog/stars.hpp"
#include "common/observing.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/map/map_projection.hpp"

namespace {

namespace fs = std::filesystem;

const Map_Options_Record& O = Map_Options;
const Map_Projection_Record& P = Map_Projection;
const Furniture_Settings& F = Map_Options.Furniture;

// Reads a command line (parameter files included) into fresh records.
void Read(const std::vector<std::string>& items) {
  Reset_Map_Options();
  Read_Map_Parameters(items);
}

// Runs each test in a scratch folder of its own, for parameter files.
class Map_Options_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    folder_ = fs::temp_directory_path() / ("stellkart_options_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(folder_);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name, std::ios::binary) << text; }
  fs::path home_, folder_;
};

TEST_F(Map_Options_Test, LeadingDashOrSlashAndCaseDoNotMatter) {
  for (const char* item : {"-M650", "/m650", "M650", "m650"}) {
    Read({item});
    EXPECT_EQ(O.Limit, 650) << item;
    EXPECT_TRUE(O.Limit_Given) << item;
  }
}

TEST_F(Map_Options_Test, ParameterFilesComeBeforeEveryCommandLineItem) {
  Write("deep.cnf", "M700 B-250\n");
  Read({"M600", "@deep"});
  EXPECT_EQ(O.Limit, 600);
  EXPECT_EQ(O.Faintness_Base, -250);
  // Files in command-line order: the later one wins.
  Write("first.cnf", "M100\r\nZ30\r\n");
  Write("second.cnf", "M200\n");
  Read({"@second", "@first"});
  EXPECT_EQ(O.Limit, 100);
  EXPECT_EQ(O.Zenith_Extinction, 30);
  // A file names no further files: its "@" words are passed over.
  Write("outer.cnf", "@first M300\n");
  Read({"@outer"});
  EXPECT_EQ(O.Limit, 300);
  EXPECT_EQ(O.Zenith_Extinction, 20);
  // The search path of an LE read from an earlier file; the default
  // suffix is cnf.
  fs::create_directories(folder_ / "conf");
  Write("conf/night.cnf", "M450\n");
  Write("path.cnf", "LE" + (folder_ / "conf").string() + "\n");
  Read({"@path", "@night"});
  EXPECT_EQ(O.Limit, 450);
}

TEST_F(Map_Options_Test, CommentWordsEndALineOrTheCommandLine) {
  Write("faint.cnf", "M500 %faint M400\n%M300\nB-50 &B-60 Z40\n #Z50\nZ45\tR30 # R40\n");
  Read({"@faint"});
  EXPECT_EQ(O.Limit, 500);
  EXPECT_EQ(O.Zenith_Extinction, 45);
  EXPECT_DOUBLE_EQ(P.Field_Radius, 30);
  Read({"M500", "&rest", "M700"});
  EXPECT_EQ(O.Limit, 500);
  Read({"M500", "%", "M700"});
  EXPECT_EQ(O.Limit, 500);
  Read({"M500", "#M700"});
  EXPECT_EQ(O.Limit, 500);
  // Words inside one argument count as items of their own.
  Read({"M500 Z30"});
  EXPECT_EQ(O.Limit, 500);
  EXPECT_EQ(O.Zenith_Extinction, 30);
}

TEST_F(Map_Options_Test, QueueSizes) {
  struct Case {
    std::vector<std::string> items;
    int size, part, limit, read_limit;
    bool overflow;
  };
  const Case cases[] = {
      {{}, 150, 100, 500, 1300, true},
      {{"wPmap.eps"}, 850, 100, 500, 1300, true},
      {{"Q100"}, 100, 80, 500, 1300, true},
      {{"Q20"}, 20, 20, 500, 1300, false},
      {{"Q300"}, 300, 100, 500, 1300, true},
      {{"Q0"}, 0, 0, 0, 800, false},
      {{"Q200:50:300", "M600"}, 200, 50, 300, 900, true},
      {{"Q40:35"}, 35, 35, 500, 1300, false},   // size below part + 10
      {{"Q500", "HF"}, 100, 100, 500, 1300, false},
      {{"wTmap.ltx"}, 150, 100, 500, 1300, false},
      {{"HI"}, 150, 100, 200, 1000, true},
      {{"Q-5"}, 0, 0, 500, 1300, false},       // no negative queue
  };
  for (const Case& c : cases) {
    Read(c.items);
    const std::string name = c.items.empty() ? "defaults" : c.items[0];
    EXPECT_EQ(O.Queue_Size, c.size) << name;
    EXPECT_EQ(O.Queue_Part, c.part) << name;
    EXPECT_EQ(O.Queue_Limit, c.limit) << name;
    EXPECT_EQ(O.Read_Limit, c.read_limit) << name;
    EXPECT_EQ(O.Overflow_Handling, c.overflow) << name;
  }
  Read({"HF"});
  EXPECT_TRUE(Plot_Settings.Combine_Or);
}

TEST_F(Map_Options_Test, FaintnessBase) {
  struct Case {
    std::vector<std::string> items;
    int base;
  };
  const Case cases[] = {
      {{}, -200},           {{"R6"}, 0},          {{"B-250"}, -250}, {{"R6", "B-250"}, -250},
      {{"B-250", "R6"}, -250}, {{"E"}, -300},     {{"G"}, -300},     {{"G", "R6"}, -100},
      {{"R7"}, -29},        {{"B2000"}, -200},    {{"B1999"}, 1999},
  };
  for (const Case& c : cases) {
    Read(c.items);
    EXPECT_EQ(O.Faintness_Base, c.base) << (c.items.empty() ? "defaults" : c.items[0]);
  }
}

// Items and what they store, one check per row.
struct Effect {
  std::vector<std::string> items;
  std::function<bool()> holds;
  const char* what;
};

TEST_F(Map_Options_Test, EachOptionStoresItsValue) {
  const Effect effects[] = {
      {{"Z15"}, [] { return O.Zenith_Extinction == 15; }, "Z15 is accepted"},
      {{"TR15"}, [] { return O.Transform == 15; }, "TR"},
      {{"TR-3.6"}, [] { return O.Transform == -4; }, "TR rounded"},
      {{"M650:900"}, [] { return O.Limit == 650 && O.Particle_Limit == 900; }, "M#:#"},
      {{"M650:x"}, [] { return O.Limit == 650 && O.Particle_Limit == 0; }, "M#:# no number"},
      {{"BG20"}, [] { return Plot_Settings.Background_Percent == 20; }, "BG"},
      {{"BC"}, [] { return Plot_Settings.Border_Style == 'C' && F.Border_Kind == 'C'; }, "BC"},
      {{"BM-"}, [] { return Plot_Settings.Border_Style == ' ' && F.Border_Kind == ' '; }, "BM-"},
      {{"BF2.5"}, [] { return F.Border_Kind == 'F' && O.Cut_Shift_Hundredths == 250; }, "BF#"},
      {{"NB"}, [] { return Plot_Settings.Border_Style == ' ' && F.Border_Kind == ' '; }, "NB"},
      {{"CR-"}, [] { return !F.Central_Cross; }, "CR-"},
      {{"CR-", "CR"}, [] { return F.Central_Cross; }, "CR"},
      {{"C"}, [] { return F.Colures && F.Colure_Step == 18; }, "C"},
      {{"C10"}, [] { return F.Colures && F.Colure_Step == 2; }, "C10"},
      {{"C7"}, [] { return F.Colure_Step == 1; }, "C7 as C5"},
      {{"C0"}, [] { return F.Colures && F.Colure_Step == 1; }, "C0"},
      {{"C10", "C-"}, [] { return !F.Colures; }, "C-"},
      {{"HC"}, [] { return F.Height_Circles && F.Height_Step == 18; }, "HC"},
      {{"HC1000"}, [] { return F.Height_Circles && F.Height_Step == 200; }, "HC1000"},
      {{"HC", "HC-"}, [] { return !F.Height_Circles; }, "HC-"},
      {{"LL4"}, [] { return F.Half_Segment == 2; }, "LL halved"},
      {{"LL0"}, [] { return F.Half_Segment == 0; }, "LL0"},
      {{"IE", "NE"}, [] { return F.Ecliptic_Marks && !F.Equator; }, "IE NE"},
      {{"MO"}, [] { return F.Months; }, "MO"},
      {{"MO", "MO-"}, [] { return !F.Months; }, "MO-"},
      {{"GR"}, [] {
         return F.Grid_Mask && P.Pole_Sidereal == 12 && O.Limit == -2 && P.Below_Request && !O.Planets;
       }, "GR"},
      {{"GR", "GR-"}, [] { return !F.Grid_Mask; }, "GR-"},
      {{"GRI-", "GRO-"}, [] { return !F.Inner_Scale && !F.Outer_Scale; }, "GRI- GRO-"},
      {{"GRI-", "GRI"}, [] { return F.Inner_Scale; }, "GRI"},
      {{"GR2"}, [] { return !Plot_Settings.Gray_Stars && O.Line_Percent == 60; }, "GR2"},
      {{"GR45"}, [] { return Plot_Settings.Gray_Stars && O.Line_Percent == 45; }, "GR45"},
      {{"GR150"}, [] { return O.Line_Percent == 100; }, "GR150 at most white"},
      {{"P"}, [] { return P.Pole_Centred && !P.South && P.Tops_North; }, "P"},
      {{"PS"}, [] { return P.Pole_Centred && P.South && P.Tops_North; }, "PS"},
      {{"PSS"}, [] { return P.South && !P.Tops_North; }, "PSS"},
      {{"PNS"}, [] { return !P.South && !P.Tops_North; }, "PNS"},
      {{"TS5"}, [] { return P.Pole_Sidereal == 5 && !O.Planets; }, "TS turns planets off"},
      {{"PL", "TS5"}, [] { return O.Planets; }, "PL before TS"},
      {{"TS5", "PL"}, [] { return O.Planets; }, "PL after TS"},
      {{"PL-"}, [] { return !O.Planets && O.Planets_Explicit; }, "PL-"},
      {{"TS24"}, [] { return P.Pole_Sidereal == 0; }, "TS24"},
      {{"TS12:30"}, [] { return P.Pole_Sidereal == 12.5; }, "TS h:m"},
      {{"RA90"}, [] { return P.Pole_Sidereal == 6 && !O.Planets; }, "RA"},
      {{"RA-90"}, [] { return P.Pole_Sidereal == 18; }, "RA negative"},
      {{"DE30"}, [] { return std::fabs(P.Pole_Latitude - M_PI / 6) < 1e-12 && P.Pole_Latitude_Given; }, "DE"},
      {{"E"}, [] {
         return P.Surface == Cylinder && P.Field_Radius == 67 && O.Y_Side == 50 && O.Limit == 500 &&
                P.Central_Longitude == 90 && P.Below_Request && O.Planets;
       }, "E"},
      {{"E200"}, [] { return P.Central_Longitude == 200; }, "E200"},
      {{"E-30"}, [] { return P.Central_Longitude == 330; }, "E-30"},
      {{"E-400"}, [] { return P.Central_Longitude == 320; }, "E-400"},
      {{"G"}, [] {
         return P.Surface == Cylinder && P.Field_Radius == 67 && O.Y_Side == 50 && O.Limit == 800 &&
                P.Pole_Sidereal == 12.857286666665459 && P.Central_Azimuth == 303 && !O.Planets &&
                std::fabs(P.Pole_Latitude * 180 / M_PI - 27.1283) < 1e-12;
       }, "G"},
      // Galactic longitudes grow against the azimuth seen from their pole.
      {{"G100"}, [] { return P.Central_Azimuth == 203; }, "G100"},
      {{"A10"}, [] { return P.Central_Azimuth == 190; }, "A"},
      {{"AA10"}, [] { return P.Central_Azimuth == 10; }, "AA"},
      {{"RO-90"}, [] { return P.Rotation == -90; }, "RO"},
      {{"RO1e9"}, [] { return P.Rotation == 280; }, "RO whole turns dropped"},
      {{"R-"}, [] { return P.No_Label_Turn && Plot_Settings.Unrotated_Texts; }, "R-"},
      {{"R30"}, [] { return P.Field_Radius == 30 && P.Radius_Given; }, "R"},
      {{"HO"}, [] { return P.Surface == Cylinder && P.Horizon_Mode && !P.Below_Horizon; }, "HO"},
      {{"NIB", "IB"}, [] { return P.Below_Horizon && P.Below_Request; }, "IB after NIB"},
      {{"IB", "NI"}, [] { return !P.Below_Horizon && !P.Below_Request; }, "NI after IB"},
      {{"X5"}, [] { return P.Shift_X_Tenths == 50 && !P.Shift_X_Percent; }, "X"},
      {{"XP-2.55"}, [] { return P.Shift_X_Tenths == -25 && P.Shift_X_Percent; }, "XP truncated"},
      {{"Y24"}, [] { return P.Shift_Y_Tenths == 240 && P.Shift_Y_Given; }, "Y"},
      {{"XS50", "YS255"}, [] { return O.X_Side == 50 && O.Y_Side == 255; }, "XS YS"},
      {{"CW3"}, [] { return O.Compose_Minutes == 3 && O.Compose_Given; }, "CW"},
      {{"CW0"}, [] { return O.Compose_Minutes == 0 && !O.Compose_Given; }, "CW0"},
      {{"LS1"}, [] { return O.Label_Field == 1; }, "LS"},
      {{"CS3"}, [] { return O.Comment_Field == 3; }, "CS"},
      {{"HI", "LS10:6", "CS20:4"}, [] { return O.Label_Field == 1 && O.Comment_Field == 2; }, "label columns"},
      {{"HI", "CS3"}, [] { return O.Comment_Field == 0; }, "no comment column"},
      {{"S:a5"}, [] { return O.Marking && O.Marking_Char == 'a' && O.Marking_Field == 5; }, "S:"},
      {{"S:*"}, [] { return O.Marking && O.Marking_Char == '*' && O.Marking_Field == 9; }, "S: field 9"},
      {{"TI", "S:V30"}, [] { return O.Marking_Field == 9 && Catalogue.Columns[9].Start == 30; }, "S: column"},
      {{"S"}, [] { return O.Stereo && O.Star_Parallax == 20 && O.Furniture.Stereo_Pair; }, "S"},
      {{"S0"}, [] { return !O.Stereo; }, "S0"},
      {{"S10!5"}, [] { return O.Stereo && O.Star_Parallax == 10 && O.Planet_Parallax == 5 && O.Moon_Parallax == 5; }, "S!"},
      {{"S10:80:0.5"}, [] { return O.Shift_Percent == 80 && O.Near_Viewpoint == 0.5 && O.Planet_Parallax == 10; }, "S:"},
      {{"SC"}, [] { return O.Stereo && O.Shift_Percent == 0 && Plot_Settings.Stereo_Colour; }, "SC"},
      {{"SC120"}, [] { return Plot_Settings.Green_Percent == 100; }, "SC at most 100"},
      {{"SCR40", "SCB"}, [] { return Plot_Settings.Red_Percent == 40 && !Plot_Settings.Right_Eye_Green; }, "SC R B"},
      {{"SC", "SC-"}, [] { return O.Stereo && !Plot_Settings.Stereo_Colour; }, "SC-"},
      {{"SM"}, [] { return O.Stereo && O.Mirror && O.Shift_Percent == 190; }, "SM"},
      {{"SD"}, [] { return O.Show_Distances; }, "SD"},
      {{"SVGA3"}, [] { return Plot_Settings.Svga_Wanted && Plot_Settings.Svga_Mode == 3; }, "SVGA"},
      {{"TE"}, [] {
         return O.Twilight_Kind == 'E' && O.Twilight_Depth == 12 && Observing_Setup.Hour == 12 &&
                Observing_Setup.Minute == 0 && Observing_Setup.Time_Text == "12: 0: 0";
       }, "TE"},
      {{"TB8.5"}, [] { return O.Twilight_Kind == 'B' && O.Twilight_Depth == 8.5; }, "TB"},
      {{"TT65"}, [] { return Observing_Setup.Tt_Given; }, "TT"},
      {{"T22.5"}, [] { return Observing_Setup.Hour == 22 && Observing_Setup.Minute == 30; }, "T"},
      {{"D24.12.2000", "UT1"}, [] { return Observing_Setup.Day == 24 && Observing_Setup.Year == 2000; }, "D"},
      {{"L-70.5", "F-30"}, [] {
         return std::fabs(Observing_Setup.Longitude * 180 / M_PI + 70.5) < 1e-12 &&
                std::fabs(Observing_Setup.Latitude * 180 / M_PI + 30) < 1e-12;
       }, "L F"},
      {{"FG", "FJ"}, [] { return Force_Gregorian && Force_Julian; }, "FG FJ"},
      {{"PR0.9", "CT-5", "RH40"}, [] {
         return Observing_Setup.Pressure == 0.9 && Observing_Setup.Temperature == -5 && Observing_Setup.Humidity == 40;
       }, "PR CT RH"},
      {{"NR"}, [] { return O.No_Refraction; }, "NR"},
      {{"NP", "NG", "NDP"}, [] { return !O.Status_Texts && !O.Geocentric_Moon && O.No_Date && O.Print_Parameters; }, "NP NG NDP"},
      {{"Q"}, [] { return O.Batch; }, "Q"},
      {{"wPMy 1Map.eps"}, [] {
         return Plot_Settings.Output_Kind == Output_File_Kind::Eps && Plot_Settings.Output_Name == "My";
       }, "wP: words split at blanks"},
      {{"wPMyMap.eps"}, [] { return Plot_Settings.Output_Name == "MyMap.eps"; }, "wP keeps the case"},
      {{"WT-Part.ltx"}, [] {
         return Plot_Settings.Output_Kind == Output_File_Kind::Latex && Plot_Settings.Picture_Only &&
                Plot_Settings.Output_Name == "Part.ltx";
       }, "wT-"},
      {{"wH"}, [] { return Plot_Settings.Output_Kind == Output_File_Kind::Hpgl && Plot_Settings.Output_Name.empty(); }, "wH"},
      {{"WSSky.svg"}, [] {
         return Plot_Settings.Output_Kind == Output_File_Kind::Svg && Plot_Settings.Output_Name == "Sky.svg";
       }, "wS"},
      {{"LA"}, [] { return Plot_Settings.Landscape; }, "LA"},
      {{"HIe:"}, [] { return Catalogue.Source == Catalogue_Source::Hipparcos && Catalogue.Directory == "e:\\cats\\"; }, "HI"},
      {{"TY"}, [] { return Catalogue.Source == Catalogue_Source::Tycho; }, "TY"},
      {{"LB/My/Cats"}, [] { return Catalogue.Bsc_Path == "/My/Cats"; }, "LB"},
      {{"LE/A/b;/C/d"}, [] { return O.Config_Dirs == "/A/b;/C/d"; }, "LE"},
      {{"LE" + std::string(150, 'x')}, [] { return O.Config_Dirs == std::string(100, 'x'); }, "LE at most 100"},
      {{}, [] { return O.Config_Dirs.size() == 100; }, "Config_Dirs default"},
      {{"O"}, [] { return O.Objects && O.Objects_Table == "obj.dbf" && O.Objects_Maps == "A"; }, "O"},
      {{"OMessier:b"}, [] { return O.Objects_Table == "Messier.dbf" && O.Objects_Maps == "B"; }, "O name"},
      {{"IMAtlas"}, [] { return O.Minor_Maps && O.Maps_Table == "Atlas.dbf"; }, "IM"},
      {{"IM", "IP"}, [] { return O.Maps_Table == "maps.dbf" && O.Planet_Poles; }, "IM IP"},
      // The constellation and Milky Way layers, off by default.
      {{}, [] {
         return !O.Figures && !O.Boundaries && O.Constellation_Names == ' ' && O.Milky_Way_Steps == 0 &&
                !O.Furniture.Colures;
       }, "layers off"},
      {{"CL", "CB", "CN", "MW"}, [] {
         return O.Figures && O.Boundaries && O.Constellation_Names == 'A' && O.Milky_Way_Steps == 1 &&
                !O.Furniture.Colures;
       }, "CL CB CN MW"},
      {{"CL", "CL-", "CB", "cb-", "CN", "CNL"}, [] {
         return !O.Figures && !O.Boundaries && O.Constellation_Names == 'L';
       }, "CL- CB- CNL"},
      {{"CNL", "CN-", "MW5", "MW-"}, [] { return O.Constellation_Names == ' ' && O.Milky_Way_Steps == 0; }, "CN- MW-"},
      {{"-MW3"}, [] { return O.Milky_Way_Steps == 3; }, "MW3"},
      {{"PLN3:2h:2"}, [] { return O.Next_Count == 3 && O.Time_Step == 2.0 / 24 && O.Body_Module == 2; }, "PLN"},
      {{"PLB4:90m:0"}, [] { return O.Before_Count == 4 && O.Time_Step == 90.0 / 1440 && O.Body_Module == 1; }, "PLB"},
      {{"PLT3"}, [] { return O.Time_Module == 3 && O.Moon_Time_Module == 3; }, "PLT"},
      {{"PLT3:0"}, [] { return O.Time_Module == 3 && O.Moon_Time_Module == 0; }, "PLT:"},
      {{"$@comet", "-$MA40", "$m*"}, [] {
         return O.Comet_Items.size() == 3 && O.Comet_Items[0].Text == "$@comet" && O.Comet_Items[1].Text == "$MA40" &&
                O.Comet_Items[2].Text == "$m*" && O.Comet_Items[2].From_Command_Line;
       }, "$ items kept as typed"},
      // One letter where a value is needed: nothing happens.
      {{"M", "B", "D", "T", "K", "R", "Z", "A", "X", "L", "F", "U"}, [] {
         return O.Limit == 800 && O.Faintness_Base == -200 && O.Zenith_Extinction == 20 && P.Field_Radius == 95;
       }, "bare letters"},
      {{"-", "/", "9x", "\xe9t\xe9"}, [] { return O.Limit == 800; }, "nothing to read"},
  };
  for (const Effect& e : effects) {
    Read(e.items);
    EXPECT_TRUE(e.holds()) << e.what;
  }
}

TEST_F(Map_Options_Test, CometItemsOfFilesComeFirst) {
  Write("comet.cnf", "$@halley $S2\n");
  Read({"$N5", "@comet"});
  ASSERT_EQ(O.Comet_Items.size(), 3u);
  EXPECT_EQ(O.Comet_Items[0].Text, "$@halley");
  EXPECT_FALSE(O.Comet_Items[0].From_Command_Line);
  EXPECT_EQ(O.Comet_Items[2].Text, "$N5");
  EXPECT_TRUE(O.Comet_Items[2].From_Command_Line);
  EXPECT_TRUE(O.Command_Line_Given);
}

TEST_F(Map_Options_Test, ProjectionKinds) {
  Read({"Kcone10"});
  EXPECT_EQ(P.Surface, Cone);
  EXPECT_EQ(P.Cone_Height, 10);
  Read({"KS"});
  EXPECT_EQ(P.Surface, Plane);
  EXPECT_EQ(P.Geometry, Conformal);
  Read({"Kconf:cyl"});
  EXPECT_EQ(P.Surface, Cylinder);
  EXPECT_EQ(P.Geometry, Conformal);
}

// G#: the galactic longitude # lies at the centre of the map, east (larger
// longitudes) to the left as on the sky. The places of the galactic
// equator come from the IAU galactic pole (J2000: right ascension
// 192.85948, declination 27.12825, the celestial pole at longitude
// 122.93192), a second way to the one the map takes (its azimuth offset).
// astropy's galactic frame agrees with these places within 0.001 degree.
TEST_F(Map_Options_Test, GalacticMapsAreCentredOnTheirLongitude) {
  const double pole_ra = 192.85948, pole_dec = 27.12825, ncp_l = 122.93192;
  auto equatorial = [&](double l, double& ra, double& dec) {
    const double d = Deg_To_Rad(pole_dec), turn = Deg_To_Rad(ncp_l - l);
    dec = Rad_To_Deg(std::asin(std::cos(d) * std::cos(turn)));
    ra = pole_ra + Rad_To_Deg(std::atan2(std::sin(turn), -std::sin(d) * std::cos(turn)));
  };
  for (const double l : {0.0, 30.0, 90.0, 200.0, 330.0}) {
    const std::string item = "G" + std::to_string(static_cast<int>(l));
    Read({item, "NR"});
    Plot_Settings = Plot_Settings_Record{};
    Open_Picture(Map_Options.X_Side, Map_Options.Y_Side);
    Projection_Context context;
    context.Place_Latitude = Observing_Setup.Latitude;
    Setup_Projection(context);
    double ra, dec, azimuth;
    equatorial(l, ra, dec);
    const Projected_Point centre = Project_Equatorial(ra, dec, azimuth);
    // The map's pole and its offset 303 (for 302.932) stand a tenth of a
    // degree from the IAU's.
    EXPECT_NEAR(centre.X, P.Centre_X, 0.1 * P.Units_Per_Degree_X) << item;
    EXPECT_NEAR(centre.Y, P.Centre_Y, 0.1 * P.Units_Per_Degree) << item;
    equatorial(l + 10, ra, dec);
    EXPECT_NEAR(Project_Equatorial(ra, dec, azimuth).X, P.Centre_X - 10.0 * P.Units_Per_Degree_X,
                0.1 * P.Units_Per_Degree_X)
        << item;
    Close_Picture();
  }
}

}  // namespace
