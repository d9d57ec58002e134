// The map furniture drawn into PostScript and LaTeX pictures: the comment
// blocks, the elements the options change, and the places of the pole
// crosses and the ecliptic against astropy (furniture_reference.py).
#include <cmath>
#include <iostream>
#include <map>

#include "astro/calendar.hpp"
#include "astro/sun.hpp"
#include "map_fixture.hpp"

namespace {

const auto Eps = Output_File_Kind::Eps;

// Lines that begin with "%": the comment lines.
Lines_List Comments(const Lines_List& lines) {
  Lines_List found;
  for (const std::string& line : lines)
    if (!line.empty() && line[0] == '%') found.push_back(line);
  return found;
}

double Length(const Line_Command& c) { return std::hypot(c.X2 - c.X1, c.Y2 - c.Y1); }

class Furniture_Test : public Map_Test {
 protected:
  void SetUp() override {
    Map_Test::SetUp();
    Obliquity(J2000);
  }
  Lines_List Zenith_Map(const Furniture_Settings& s, Output_File_Kind kind = Eps) {
    return Written(kind, [&] {
      Draw_Central_Cross(s);
      Draw_Zenith_Furniture(s, true);
    });
  }
  Lines_List Pole_Map(const Furniture_Settings& s) {
    Map_Projection.Pole_Centred = true;
    return Written(Eps, [&] {
      Draw_Central_Cross(s);
      Draw_Pole_Furniture(s);
    });
  }
};

TEST_F(Furniture_Test, CommentBlocksOfADefaultZenithMap) {
  Furniture_Settings s;
  const Lines_List lines = Zenith_Map(s);
  const Lines_List comments = Comments(lines);
  const Lines_List expected = {
      "% ",
      "% Equidistant projection to a plane",
      "% Original scale is 41.67 units per millimeter, and  40.00 units per degree ",
      "%  in zenith/pole",
      "%  and along lines going from the zenith/pole.",
      "% cross at zenith - i.e., at center of projection:",
      "% cross at the pole, 2.5 degrees long:",
      "% cross at the ecliptics pole, equinox J2000.0:",
      "% ",
      "% Horizon:",
      "% Horizon as a circle:",
      "% Azimuth marks:",
      "% Clipping by this circle, can be moved just behind initial clipping by bordes:",
      "%  (end of Horizon)",
      "% ",
      "% Ecliptics:",
      "%  (end of Ecliptics)",
      "% ",
      "% Equator:",
      "%  (end of Equator)",
  };
  EXPECT_EQ(comments, expected);
  // The horizon as one circle round the zenith, and the clip by it after
  // the marks, whose letters stand outside the circle.
  const Lines_List circle = Block(lines, "% Horizon as a circle:", "% Azimuth marks:");
  EXPECT_EQ(circle, (Lines_List{"% Horizon as a circle:", "5120 3840 3600 0 360 arc stroke",
                                "% Azimuth marks:"}));
  const Lines_List clip = Block(lines, "% Clipping by this circle, can be moved just behind initial "
                                       "clipping by bordes:", "%  (end of Horizon)");
  EXPECT_EQ(clip, (Lines_List{"% Clipping by this circle, can be moved just behind initial "
                              "clipping by bordes:",
                              " 5120  3840  3600 clhw add 0 360 arc clip", "newpath", "",
                              "%  (end of Horizon)"}));
  // The central cross: two arms of 2 degrees through the centre.
  const Lines_List cross =
      Block(lines, "% cross at zenith - i.e., at center of projection:", "% cross at the pole, 2.5 degrees long:");
  EXPECT_EQ(cross[1], "5120 3800 moveto 5120 3880 lineto stroke");
  EXPECT_EQ(cross[2], "5080 3840 moveto 5160 3840 lineto stroke");
  // The direction letters, turned with their tops toward the centre.
  EXPECT_TRUE(Has_Line(lines, "5120 140 0 0 0 (S) trdc"));
  EXPECT_TRUE(Has_Line(lines, "8820 3840 0 0 90 (W) trdc"));
  EXPECT_TRUE(Has_Line(lines, "5120 7540 0 0 180 (N) trdc"));
  EXPECT_TRUE(Has_Line(lines, "1420 3840 0 0 270 (E) trdc"));
  // On the circle only the 72 ticks: 10-degree ticks twice as long as
  // 5-degree ones, the main directions twice again.
  const auto ticks = Line_Commands(Block(lines, "% Azimuth marks:", "%  (end of Horizon)"));
  ASSERT_EQ(ticks.size(), 72u);
  std::map<long, int> lengths;
  for (const Line_Command& c : ticks) ++lengths[std::lround(Length(c) / 40)];
  EXPECT_EQ(lengths, (std::map<long, int>{{1, 36}, {2, 32}, {4, 4}}));
  EXPECT_FALSE(Pole_Not_Shown);
}

TEST_F(Furniture_Test, LongerSegmentsKeepThePoleCrossComment) {
  Furniture_Settings s;
  const auto arms = [&] {
    Map_Projection = Map_Projection_Record{};
    const Lines_List lines = Zenith_Map(s);
    return Line_Commands(Block(lines, "% cross at the pole, 2.5 degrees long:",
                               "% cross at the ecliptics pole, equinox J2000.0:"));
  };
  const auto short_arms = arms();
  s.Half_Segment = 2;  // LL4
  const auto long_arms = arms();
  ASSERT_EQ(short_arms.size(), 2u);
  ASSERT_EQ(long_arms.size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(Length(long_arms[i]) / Length(short_arms[i]), 2, 0.03);
}

TEST_F(Furniture_Test, HorizonIsACircleOnlyOnPostscriptPlanesHidingWhatIsBelow) {
  struct Case {
    const char* name;
    Output_File_Kind kind;
    Projection_Surface surface;
    bool below;
    bool circle;
  };
  const Case cases[] = {
      {"PostScript plane", Eps, Plane, false, true},
      {"stars below", Eps, Plane, true, false},
      {"cylinder", Eps, Cylinder, false, false},
      {"LaTeX", Output_File_Kind::Latex, Plane, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Map_Projection = Map_Projection_Record{};
    Map_Projection.Surface = c.surface;
    Map_Projection.Below_Request = c.below;
    const Lines_List lines = Zenith_Map(Furniture_Settings{}, c.kind);
    EXPECT_TRUE(Has_Line(lines, "% Horizon:"));
    EXPECT_EQ(Has_Line(lines, "% Horizon as a circle:"), c.circle);
    if (c.kind != Eps) continue;
    // Without the circle, a dash of the horizon on every 5 degrees too.
    const auto marks = Line_Commands(Block(lines, "% Azimuth marks:", "%  (end of Horizon)"));
    const bool dashes = std::any_of(marks.begin(), marks.end(), [](const Line_Command& m) {
      return std::fabs(m.Y1 - m.Y2) < std::fabs(m.X1 - m.X2) / 3;  // along the horizon
    }) && c.surface == Cylinder;
    if (c.circle)
      EXPECT_EQ(marks.size(), 72u);
    else
      EXPECT_TRUE(marks.size() > 100u || dashes);
  }
}

TEST_F(Furniture_Test, NoEquatorBlockWithNE) {
  Furniture_Settings s;
  s.Equator = false;
  Lines_List lines = Zenith_Map(s);
  EXPECT_FALSE(Has_Line(lines, "% Equator:"));
  EXPECT_FALSE(Has_Line(lines, "%  (end of Equator)"));
  Map_Projection = Map_Projection_Record{};
  lines = Pole_Map(s);
  EXPECT_FALSE(Has_Line(lines, "% Equator:"));
  EXPECT_TRUE(Has_Line(lines, "% Ecliptics:"));
}

// A north pole map of radius 200 degrees shows every node; parallel dashes
// lie across the radius, meridian dashes along it.
TEST_F(Furniture_Test, GridStepThinsTheNet) {
  struct Count {
    int across_70, across_50, across_80, along_5, along_10;
  };
  const auto count = [&](int step) {
    Map_Projection = Map_Projection_Record{};
    Map_Projection.Field_Radius = 200;
    Furniture_Settings s;
    s.Equator = false;
    s.Colures = true;
    s.Colure_Step = step;
    const Lines_List lines = Pole_Map(s);
    const double unit = 19;  // 3840 / 200
    Count n{};
    for (const Line_Command& c : Line_Commands(Block(lines, "% Colurs:", "%  (end of Colurs)"))) {
      const double r1 = std::hypot(c.X1 - 5120, c.Y1 - 3840);
      const double r2 = std::hypot(c.X2 - 5120, c.Y2 - 3840);
      const double mx = (c.X1 + c.X2) / 2 - 5120, my = (c.Y1 + c.Y2) / 2 - 3840;
      if (std::fabs(r1 - r2) < 10) {
        const long dec = std::lround(90 - std::hypot(mx, my) / unit);
        n.across_70 += dec == 70;
        n.across_50 += dec == 50;
        n.across_80 += dec == 80;
      } else {
        // North pole map: X = centre - r sin RA, Y = centre + r cos RA.
        const long ra = std::lround(Bas_Int(Rad_To_Deg(std::atan2(-mx, my)), 360));
        n.along_5 += ra == 5;
        n.along_10 += ra == 10;
      }
    }
    return n;
  };
  // C5 (and C7, 7 div 5 = 1): every node; dashes across on every 10
  // degrees of declination, along on every 10 degrees of right ascension.
  const Count c5 = count(1);
  EXPECT_EQ(c5.across_70, 72);
  EXPECT_EQ(c5.across_50, 72);
  EXPECT_EQ(c5.across_80, 24);  // near the pole only every 15 degrees
  EXPECT_EQ(c5.along_5, 0);
  EXPECT_EQ(c5.along_10, 31);
  // C10: nodes on every 10-degree meridian, and on every 10-degree
  // parallel near the equator.
  const Count c10 = count(2);
  EXPECT_EQ(c10.across_70, 36);
  EXPECT_EQ(c10.across_50, 72);
  EXPECT_EQ(c10.across_80, 12);
  EXPECT_EQ(c10.along_5, 0);
  EXPECT_EQ(c10.along_10, 31);
  // The default 90: the colures with crosses on every 10 degrees, and the
  // equator.
  const Count c90 = count(18);
  EXPECT_EQ(c90.across_70, 4);
  EXPECT_EQ(c90.across_50, 4);
  EXPECT_EQ(c90.along_5, 0);
}

TEST_F(Furniture_Test, GridLeavesOutTheMapPolesNadir) {
  // A zenith map with everything below the horizon shown: the height
  // circles' nodes 90 degrees below stay out, those above -89 are drawn.
  Map_Projection.Below_Request = true;
  Map_Projection.Field_Radius = 200;
  Furniture_Settings s;
  s.Height_Circles = true;
  s.Height_Step = 1;
  const Lines_List lines = Zenith_Map(s);
  const auto dashes = Line_Commands(Block(lines, "% Height circles:", "%  (end of Height circles)"));
  ASSERT_FALSE(dashes.empty());
  for (const Line_Command& c : dashes)
    EXPECT_LT(std::hypot((c.X1 + c.X2) / 2 - 5120, (c.Y1 + c.Y2) / 2 - 3840), 176 * 19);
  EXPECT_FALSE(Has_Line(lines, "% Nadir:"));
}

TEST_F(Furniture_Test, CentralCrossComments) {
  Furniture_Settings s;
  Map_Projection.Pole_Centred = true;
  Lines_List lines = Written(Eps, [&] { Draw_Central_Cross(s); });
  auto cross = Block(lines, "% cross at pole - i.e., at center of projection:", "");
  EXPECT_EQ(Line_Commands(cross).size(), 2u);
  // Without the cross its comment still stands, under the pole's words.
  Map_Projection = Map_Projection_Record{};
  s.Central_Cross = false;
  lines = Written(Eps, [&] { Draw_Central_Cross(s); });
  EXPECT_TRUE(Has_Line(lines, "% cross at pole - i.e., at center of projection:"));
  EXPECT_TRUE(Line_Commands(lines).empty());
  // Stereo pairs draw no furniture but the horizon circle.
  Map_Projection = Map_Projection_Record{};
  s = Furniture_Settings{};
  s.Stereo_Pair = true;
  lines = Written(Eps, [&] {
    Draw_Central_Cross(s);
    Draw_Zenith_Furniture(s, false);
  });
  EXPECT_TRUE(Line_Commands(lines).empty());
  EXPECT_FALSE(Has_Line(lines, "% Equator:"));
  EXPECT_TRUE(Map_Projection.Below_Horizon);
  // Cylinders have no central cross at all.
  Map_Projection = Map_Projection_Record{};
  Map_Projection.Surface = Cylinder;
  lines = Written(Eps, [&] { Draw_Central_Cross(Furniture_Settings{}); });
  EXPECT_TRUE(Comments(lines).size() == 6u);  // the projection's block only
}

TEST_F(Furniture_Test, MonthsAlongTheEcliptic) {
  Furniture_Settings s;
  s.Months = true;
  s.Equator = false;
  const Lines_List lines = Pole_Map(s);
  const Lines_List months = Block(lines, "% Midnight Months along Ecliptics:",
                                  "%  (end of Midnight Months along Ecliptics)");
  ASSERT_EQ(months.size(), 3u + 2 + 12 + 1);
  EXPECT_EQ(months[1], "% [ Format is:");
  EXPECT_EQ(months[2], "% x  y  x-shift  y-shift  angle  (string) justification_procedure");
  EXPECT_EQ(months[3], "gsave RR");
  EXPECT_EQ(months[4], "[ljp dup 4 mul] 0 setdash");
  auto at = std::find(lines.begin(), lines.end(), months.back());
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(*(at + 1), "r grestore");
  // January stands at the Sun's place of mid-January, ecliptic longitude
  // 30 - 7 - 90 = 293 degrees, turned along the ecliptic.
  double alpha, delta, azimuth;
  Ecliptic_To_Equatorial(293, 0, alpha, delta);
  Map_Projection.Wrap_Enabled = false;
  const Projected_Point p = Project_Equatorial(alpha, delta, azimuth);
  int x, y, dx, dy, angle;
  char name[32] = {};
  ASSERT_EQ(std::sscanf(months[5].c_str(), "%d %d %d %d %d (%31[^)]) trdo", &x, &y, &dx, &dy,
                        &angle, name),
            6)
      << months[5];
  EXPECT_EQ(std::string(name), "January");
  EXPECT_EQ(x, p.X);
  EXPECT_EQ(y, 7680 - p.Y);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 150);
  // The ecliptic's direction there on the page (Y upward) matches the turn
  // up to a half turn.
  Ecliptic_To_Equatorial(294, 0, alpha, delta);
  const Projected_Point q = Project_Equatorial(alpha, delta, azimuth);
  const double along = Rad_To_Deg(std::atan2(-(q.Y - p.Y), q.X - p.X));
  EXPECT_NEAR(std::fabs(std::remainder(angle - along, 180.0)), 0, 2);
  EXPECT_NE(months[16].find("(December) trdo"), std::string::npos);
}

TEST_F(Furniture_Test, MaskWithFoldAndCutLines) {
  Map_Projection.Below_Request = true;
  Map_Projection.Pole_Sidereal = 12;
  context_.Grid_Mask = true;
  Furniture_Settings s;
  s.Grid_Mask = true;
  s.Border_Kind = 'F';
  s.Colures = true;
  const Lines_List lines = Zenith_Map(s);
  EXPECT_EQ(Map_Projection.Rotation, 90);
  const Lines_List comments = Comments(lines);
  const Lines_List expected = {
      "% cross at pole - i.e., at center of projection:",
      "% cross at zenith, 2.5 degrees long:",
      "% ",
      "% Height circles:",
      "% ",
      "% Clipping:",
      "%  (end of Height circles)",
      "% ",
      "% Hour scale:",
      "%  (end of Hour scale)",
      "% ",
      "% Lines to fold and cut the mask:",
      "% ",
      "% Horizon:",
      "%  (end of Horizon)",
  };
  ASSERT_GT(comments.size(), 5u);
  EXPECT_EQ(Lines_List(comments.begin() + 5, comments.end()), expected);
  EXPECT_TRUE(Has_Line(lines, "gsave currentlinewidth 2 mul setlinewidth"));
  EXPECT_TRUE(Has_Line(lines, "/cutpath {  5120  3840  3840 -135  135 arc  -311  3840 lineto  "
                              "2405  1125 lineto clip newpath} def"));
  const Lines_List hours = Block(lines, "% Hour scale:", "%  (end of Hour scale)");
  ASSERT_GT(hours.size(), 3u);
  EXPECT_EQ(hours[1], "gsave RR");
  EXPECT_EQ(hours[2], "cutpath");
  // |latitude| below 1 radian: hours 10 to 14 are left out of both scales.
  for (const std::string& line : hours) {
    for (const char* hidden : {"(10) trdo", "(11) trdo", "(12) trdo", "(13) trdo", "(14) trdo"})
      EXPECT_EQ(line.find(hidden), std::string::npos) << line;
  }
  EXPECT_NE(std::find_if(hours.begin(), hours.end(),
                         [](const std::string& l) { return l.find(" -90 (2) trdo") != std::string::npos; }),
            hours.end());
  const Lines_List cut = Block(lines, "% Lines to fold and cut the mask:", "r grestore");
  const Lines_List expected_cut = {
      "% Lines to fold and cut the mask:",
      "grestore gsave",
      "[40 60 5 60] 0 setdash",
      "0 1125 moveto 2405 1125 lineto stroke",
      "0 6555 moveto 2405 6555 lineto stroke",
      "[40 40] 0 setdash",
      "0 3529 moveto 2405 1125 lineto stroke",
      "0 4151 moveto 2405 6555 lineto stroke",
      "[40 60 5 60] 0 setdash 2405 0 10240  7680 rectclip",
      "5120 3840 3840 0 360 arc stroke",
      "r grestore",
  };
  EXPECT_EQ(cut, expected_cut);
  // The horizon of the mask with the names of the main directions.
  const Lines_List horizon = Block(lines, "% Horizon:", "%  (end of Horizon)");
  ASSERT_GT(horizon.size(), 3u);
  EXPECT_EQ(horizon[1], "gsave RR ljp 2 mul setlinewidth");
  EXPECT_EQ(horizon[2], "cutpath");
  int names = 0;
  for (const std::string& line : horizon)
    for (const char* name : {"(South) trdo", "(North) trdo", "(East) trdo", "(West) trdo"})
      names += line.find(name) != std::string::npos;
  EXPECT_GT(names, 0);
  EXPECT_EQ(names % 2, 0);
}

TEST_F(Furniture_Test, MaskWithoutGridStillDefinesItsClipPath) {
  Map_Projection.Below_Request = true;
  context_.Grid_Mask = true;
  Furniture_Settings s;
  s.Grid_Mask = true;
  s.Border_Kind = 'M';
  const Lines_List lines = Zenith_Map(s);
  const auto def = std::find(lines.begin(), lines.end(), "% Clipping:");
  ASSERT_NE(def, lines.end());
  EXPECT_EQ((def + 1)->substr(0, 10), "/cutpath {");
  EXPECT_EQ(*(def + 2), "% ");
  EXPECT_EQ(*(def + 3), "% Hour scale:");
  const Lines_List cut = Block(lines, "% Lines to fold and cut the mask:", "r grestore");
  ASSERT_GT(cut.size(), 2u);
  EXPECT_EQ(cut[1], "[40 60 5 60] 0 setdash");
}

// ---- Places against astropy -------------------------------------------------

struct Reference_Point {
  double Height, Azimuth;
};

std::map<std::string, Reference_Point> Reference(const std::string& wanted) {
  std::ifstream in(SKY_SOURCE_DIR "/tests/programs/stellkart/map/furniture_reference.txt");
  std::map<std::string, Reference_Point> found;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, point, utc;
    double lon, lat;
    Reference_Point p;
    fields >> name >> point >> utc >> lon >> lat >> p.Height >> p.Azimuth;
    if (name == wanted) found[point] = p;
  }
  return found;
}

// The equidistant zenith plane of R 95: 40 units per degree.
void Place(const Reference_Point& p, double& x, double& y) {
  const double r = (90 - p.Height) * 40;
  x = 5120 + r * std::sin(Deg_To_Rad(p.Azimuth));
  y = 3840 + r * std::cos(Deg_To_Rad(p.Azimuth));
}

double Midpoint_Distance(const Line_Command& c, const Reference_Point& p) {
  double x, y;
  Place(p, x, y);
  return std::hypot((c.X1 + c.X2) / 2 - x, (c.Y1 + c.Y2) / 2 - y);
}

TEST_F(Furniture_Test, PoleCrossesAndEclipticAgreeWithAstropy) {
  struct Moment {
    const char* name;
    int year, month, day;
    double ut_hours, longitude, latitude;
    const char* celestial_pole;
    bool pole_shown;
  };
  const Moment moments[] = {
      {"velmora", 2026, 12, 13, 19.0, 16.6, 49.2, "NCP", true},
      {"south", 2000, 6, 21, 3.5, -70.4, -24.6, "SCP", false},
  };
  double largest = 0, largest_cross = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    const auto reference = Reference(m.name);
    ASSERT_EQ(reference.size(), 76u);
    Map_Projection = Map_Projection_Record{};
    Pole_Not_Shown = false;
    const double jd = Julian_Date(m.year, m.month, m.day) + m.ut_hours / 24;
    context_.Local_Sidereal = Sidereal_Time_Jd(jd, Deg_To_Rad(m.longitude));
    context_.Place_Latitude = Deg_To_Rad(m.latitude);
    context_.Obliquity = Obliquity(jd);
    const Lines_List lines = Zenith_Map(Furniture_Settings{});
    EXPECT_EQ(Pole_Not_Shown, !m.pole_shown);
    // One celestial pole above the horizon: its cross, arm 1 through it.
    const auto pole = Line_Commands(Block(lines, "% cross at the pole, 2.5 degrees long:",
                                          "% cross at the ecliptics pole, equinox J2000.0:"));
    ASSERT_EQ(pole.size(), 2u);
    const double d_pole = Midpoint_Distance(pole[0], reference.at(m.celestial_pole));
    EXPECT_LE(d_pole, 1.5);
    largest_cross = std::max(largest_cross, d_pole);
    // The ecliptic pole above the horizon; arm 1 runs along its meridian.
    const auto ecliptic_pole =
        Line_Commands(Block(lines, "% cross at the ecliptics pole, equinox J2000.0:", "% Horizon:"));
    ASSERT_EQ(ecliptic_pole.size(), 2u);
    const double d_ecliptic_pole =
        std::min(Midpoint_Distance(ecliptic_pole[0], reference.at("NEP")),
                 Midpoint_Distance(ecliptic_pole[0], reference.at("SEP")));
    EXPECT_LE(d_ecliptic_pole, 1.5);
    largest_cross = std::max(largest_cross, d_ecliptic_pole);
    // Every dash of the ecliptic centred on a 5-degree point of it.
    const auto dashes = Line_Commands(Block(lines, "% Ecliptics:", "%  (end of Ecliptics)"));
    EXPECT_GT(dashes.size(), 30u);
    for (const Line_Command& c : dashes) {
      double nearest = 1e9;
      for (int k = 0; k < 72; ++k)
        nearest = std::min(nearest, Midpoint_Distance(c, reference.at("L" + std::to_string(5 * k))));
      EXPECT_LE(nearest, 1.5);
      largest = std::max(largest, nearest);
    }
  }
  std::cout << "largest difference from astropy: pole crosses " << largest_cross
            << ", ecliptic dashes " << largest << " device units\n";
}

}  // namespace
