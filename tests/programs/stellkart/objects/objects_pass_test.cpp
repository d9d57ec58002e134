// The object pass called directly, as the twilight series of cylinder maps
// calls it again for the first and last moments: the LaTeX style line of
// the Greek font once per run, the comment block and labels each time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "map_layers.hpp"
#include "programs/stellkart/objects_pass.hpp"
#include "programs/stellkart/star_size.hpp"

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(Objects_Pass, TheLatexStyleLineComesOnceForThreePasses) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("objects_pass_" + std::to_string(::getpid()) + ".ltx");
  Open_Layer_Map({"O" + (Layer_Tables / "deepsky").string(), "wT" + file.string()});
  for (int pass = 0; pass < 3; ++pass) Objects_Pass();
  Close_Picture();
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(file);
  const std::string latex = text.str();
  EXPECT_EQ(Count(latex, "\\input{gree3tm.sty}"), 1);
  EXPECT_EQ(Count(latex, "\\input{gree3tm.sty}\r\n\\p"), 1);
  EXPECT_EQ(Count(latex, "% Deep-sky objects:\r\n"), 3);
  EXPECT_EQ(Count(latex, "{\\it{}3C 84}"), 3);
  EXPECT_EQ(Count(latex, "$\\chi Per$"), 3);
  EXPECT_EQ(Count(latex, "\\un}M 31}"), 3);
}

// The image size of a magnitude on the default scale (base -200, 10 cmag a
// step): 2 x 10^((step - 1) / 50) units; steps beyond the device's classes
// take the nearer end instead of wrapping.
TEST(Star_Size, StepsOfTheScaleAndTheirEnds) {
  Reset_Map_Options();
  Map_Options.Faintness_Base = -200;
  Map_Options.Transform = 10;
  EXPECT_EQ(Faintness_Step(0), 20);
  EXPECT_EQ(Faintness_Step(800), 100);
  EXPECT_EQ(Faintness_Step(-205), 0);   // truncated toward zero
  EXPECT_EQ(Star_Size(0), 5);           // 4.797
  EXPECT_EQ(Star_Size(800), 191);       // 191.0
  EXPECT_EQ(Star_Size(-32768), 2);      // step below 0: class 0, 1.910
  EXPECT_EQ(Star_Size(2350), 240479);   // step 255
  EXPECT_EQ(Star_Size(32767), 240479);  // step 3296: class 255
  Map_Options.Transform = -10;
  EXPECT_EQ(Star_Size(800), 2);
}

}  // namespace
