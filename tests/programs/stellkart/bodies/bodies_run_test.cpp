// Whole runs of the star map with the Sun, planets and Moon: the series of
// positions and their labels, the body module, the geocentric Moon, the
// image places against PyEphem (bodies_reference.txt), and input that
// must neither hang nor break the file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/run_program.hpp"

namespace {

namespace fs = std::filesystem;

const std::string Batch = SKY_BIN_DIR "/stellkart-batch";

bool Ends_With(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Complete_Eps(const std::string& text) {
  return text.rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0) == 0 && Ends_With(text, "showpage\r\n%%EOF\r\n\r\n");
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

class Bodies_Run : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("stellkart_bodies_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the batch build with the items and "wPmap.eps Q"; the file's text.
  std::string Map(std::vector<std::string> items, Run_Result* result = nullptr, int seconds = 60) {
    items.push_back("wPmap.eps");
    items.push_back("Q");
    Run_Request request;
    request.program = Batch;
    request.args = items;
    request.folder = folder_.string();
    request.seconds = seconds;
    const Run_Result r = Run_Program(request);
    if (result != nullptr) *result = r;
    return Read_File((folder_ / "map.eps").string());
  }

  fs::path folder_;
};

// The labels written beside a body ("x y dx 0 angle (text) trdl" after the
// name centred on it, "(name) trdc").
std::vector<std::string> Labels_Of(const std::string& eps, const std::string& name) {
  const std::regex label("\\(" + name + "\\) trdc\r\n[-0-9]+ [-0-9]+ [0-9]+ 0 [-0-9]+ \\(([^\r\n]*)\\) trdl");
  std::vector<std::string> labels;
  for (std::sregex_iterator i(eps.begin(), eps.end(), label), end; i != end; ++i) labels.push_back((*i)[1]);
  return labels;
}

TEST_F(Bodies_Run, FourPositionsTwoHoursApartWithHourLabels) {
  const std::string eps = Map({"D15.8.2024", "T21", "UT2", "PlN3:2h"});
  ASSERT_TRUE(Complete_Eps(eps));
  EXPECT_EQ(Count(eps, "% Six planets:"), 4);
  const auto labels = Labels_Of(eps, "M");
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0], "2024- 8-15(Thu)21: 0");
  EXPECT_EQ(labels[1], " 23: 0");
  EXPECT_EQ(labels[2], "-16(Fri) 1: 0");
  EXPECT_EQ(labels[3], "  3: 0");
  // Positions before the map's moment only: times of day as well.
  const auto before = Labels_Of(Map({"D15.8.2024", "T21", "UT2", "PlB1:2h"}), "M");
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[1], " 19: 0");
}

TEST_F(Bodies_Run, TwoDayStepsAreLabelledWithoutTheTime) {
  // Saturn, up all night, is the first body labelled at each moment.
  const std::string eps = Map({"D15.8.2024", "T23:30", "UT2", "PlN3:2"});
  const auto labels = Labels_Of(eps, "Sa");
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0], "2024- 8-15(Thu)23:30");  // the first label is full
  EXPECT_EQ(labels[1], "-17(Sat)");
  EXPECT_EQ(labels[2], "-19(Mon)");
  EXPECT_EQ(labels[3], "-21(Wed)");
}

TEST_F(Bodies_Run, BodyModuleTwoShowsOnlyTheMoonAtOddPositions) {
  // Saturn is up all night: it stands at positions 0 and 2 only.
  const std::string eps = Map({"D15.8.2024", "T23:30", "UT2", "PlN3:2h:2"});
  EXPECT_EQ(Count(eps, "% Six planets:"), 2);
  EXPECT_EQ(Count(eps, "(Sa) trdc"), 2);
  EXPECT_EQ(Count(eps, "gsave 0.5 setgray"), 4);
}

TEST_F(Bodies_Run, MoonLowAboveTheHorizonIsDrawnTwiceUnlessNg) {
  // 16 August 2024, 0:30 zone time: the Moon about a degree above the
  // horizon at Velmora (PyEphem: 1.17 degrees, topocentric).
  const std::vector<std::string> when = {"D16.8.2024", "T0:30", "UT2"};
  const std::string both = Map(when);
  EXPECT_EQ(Count(both, "% Moon:"), 1);
  EXPECT_EQ(Count(both, "(M) trdc"), 1);
  EXPECT_EQ(Count(both, "gsave 0.5 setgray"), 1);
  auto without = when;
  without.push_back("NG");
  const std::string topocentric = Map(without);
  EXPECT_EQ(Count(topocentric, "% Moon:"), 0);
  EXPECT_EQ(Count(topocentric, "(M) trdc"), 0);
  EXPECT_EQ(Count(topocentric, "gsave 0.5 setgray"), 1);
}

TEST_F(Bodies_Run, SiderealTimeRightAscensionAndGalacticMapsTurnPlanetsOffUnlessPl) {
  const struct {
    std::vector<std::string> items;
    bool bodies;
  } cases[] = {
      {{"TS5"}, false}, {{"RA75"}, false},      {{"G"}, false},       {{"TS5", "Pl"}, true},
      {{"Pl", "RA75"}, true}, {{"G", "Pl+"}, true}, {{"Pl-"}, false}, {{}, true},
  };
  for (const auto& c : cases) {
    auto items = c.items;
    items.insert(items.end(), {"D15.8.2024", "T23:30", "UT2", "NP"});
    const std::string eps = Map(items);
    ASSERT_TRUE(Complete_Eps(eps)) << items[0];
    EXPECT_EQ(eps.find("% Six planets:") != std::string::npos, c.bodies) << (c.items.empty() ? "" : c.items[0]);
  }
}

TEST_F(Bodies_Run, ImagesLieWherePyEphemPutsTheBodies) {
  std::ifstream in(SKY_SOURCE_DIR "/tests/programs/stellkart/bodies/bodies_reference.txt");
  std::string line, case_name, eps;
  double worst = 0;
  int compared = 0;
  while (std::getline(in, line)) {
    const auto w = Split(line);
    if (w.size() < 6 || w[0] != "image") continue;
    if (w[1] != case_name) {
      case_name = w[1];
      eps = Map(std::vector<std::string>(w.begin() + 5, w.end()));
    }
    // The Sun's circle ("x y r 0 360 arc stroke" after its comment), or a
    // planet's name centred on its image ("x y 0 0 angle (name) trdc").
    const std::regex text(w[2] == "S" ? std::string("Sun position:\\r\\n([-0-9]+) ([-0-9]+) ")
                                      : "\\n([-0-9]+) ([-0-9]+) 0 0 [-0-9]+ \\(" + w[2] + "\\) trdc");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(eps, m, text)) << line;
    const double dx = std::stod(m[1]) - std::stod(w[3]), dy = std::stod(m[2]) - std::stod(w[4]);
    const double d = std::hypot(dx, dy);
    worst = std::max(worst, d);
    ++compared;
    // 40 units a degree: 2 units are 3 minutes of arc.
    EXPECT_LT(d, 2.0) << line;
  }
  EXPECT_GE(compared, 15);
  std::printf("largest distance of %d images: %.2f device units (%.2f arcmin)\n", compared, worst,
              worst / 40 * 60);
}

TEST_F(Bodies_Run, SeriesOfTwilightsOnACylinderLabelsItsStarLayers) {
  Run_Result r;
  // M300: stars in the layers (without M the series draws none).
  const std::string eps = Map({"D15.8.2024", "UT2", "Ho", "TE", "PlN3", "PlB3", "M300"}, &r);
  ASSERT_TRUE(Complete_Eps(eps));
  EXPECT_EQ(r.out,
            "plotted/read:    7 /   3507\n"
            "Base: 15. 8.2024 , 21:28:33\n"
            "First: 12. 8.2024 , 21:35:21\n"
            "plotted/read:    6 /   3507\n"
            "Last: 18. 8.2024 , 21:21:37\n"
            "plotted/read:    7 /   3413\n");
  const std::size_t first = eps.find("\r\n% \r\n%Fixed Stars at the first moment when a solar system body appeared:\r\n");
  const std::size_t last = eps.find("\r\n% \r\n%Fixed Stars at the last moment when a solar system body appeared:\r\n");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(last, std::string::npos);
  EXPECT_LT(first, last);
  // The layers' stars carry a tick downward from their centres.
  EXPECT_TRUE(std::regex_search(eps.substr(first), std::regex("\r\n ([0-9]+) +([0-9]+) +[0-9]+ star %[^\r]*\r\n\\1 \\2 moveto \\1 [0-9]+ lineto stroke")));
  // Forward only: no first layer; NP: no screen texts.
  const std::string forward = Map({"D15.8.2024", "UT2", "Ho", "TE", "PlN3", "NP"}, &r);
  EXPECT_EQ(forward.find("%Fixed Stars at the first"), std::string::npos);
  EXPECT_NE(forward.find("%Fixed Stars at the last"), std::string::npos);
  EXPECT_EQ(r.out, "");
}

TEST_F(Bodies_Run, TwilightThatNeverComesEndsTheSeriesWithACompleteFile) {
  // Astronomical twilight stops at Velmora in early June.
  Run_Result r;
  const std::string eps = Map({"D25.5.2024", "UT2", "TE18", "PlN30"}, &r);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "The Sun does not reach  18.0 degrees below the horizon in the evening of  8. 6.2024.\n");
  EXPECT_TRUE(Complete_Eps(eps));
}

TEST_F(Bodies_Run, HugeCountsAreCutAndBadStepsDrawOnePosition) {
  Run_Result r;
  const std::string many = Map({"D1.1.2024", "T22", "PlN32767:1m", "PlB32767:1m", "NP"}, &r, 120);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Planetary positions are limited to 10000 in each direction.\n");
  EXPECT_TRUE(Complete_Eps(many));
  // Steps that leave the series' reach end the series with a note.
  const std::string far = Map({"D1.1.2024", "T22", "PlN3:1e9", "NP"}, &r);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "The Sun, planets and Moon are not drawn for moments more than 40000 years from 2000.\n");
  EXPECT_TRUE(Complete_Eps(far));
  EXPECT_EQ(Count(far, "% Six planets:"), 1);
  for (const char* step : {"PlN5:0", "PlN5:-1", "PlN5:0h", "PlB5:-2m"}) {
    const std::string eps = Map({"D15.8.2024", "T21", "UT2", step, "NP"}, &r);
    EXPECT_EQ(r.status, 0) << step;
    EXPECT_TRUE(Complete_Eps(eps)) << step;
    EXPECT_EQ(Count(eps, "% Six planets:"), 1) << step;
  }
}

TEST_F(Bodies_Run, DistantYearsMakeSoundMaps) {
  for (const char* year : {"D1.1.-4000", "D1.1.6000", "D1.7.-4000", "D1.7.6000"}) {
    Run_Result r;
    const std::string eps = Map({year, "T22", "PlN3:30", "PlB3:30", "NP"}, &r);
    EXPECT_EQ(r.status, 0) << year;
    EXPECT_FALSE(r.timed_out) << year;
    EXPECT_TRUE(Complete_Eps(eps)) << year;
    EXPECT_EQ(eps.find("nan"), std::string::npos) << year;
  }
}

}  // namespace
