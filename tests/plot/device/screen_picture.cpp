// The plot device on the graphics screen, drawn headless through SDL's
// offscreen driver and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "plot/graph/graph.hpp"
#include "plot/plot_device.hpp"
#include "plot/screen_stars.hpp"
#include "plot/star_tables.hpp"

namespace {

class Screen_Picture : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr);
    Plot_Settings = Plot_Settings_Record{};
    Plot_Settings.Border_Style = ' ';
    Open_Picture(100, 100);
    ASSERT_TRUE(Plot_Picture.Screen_Open);
    Init_Star_Tables();
  }
  void TearDown() override { Close_Picture(); }

  static int Lit(int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += Graph_Get_Pixel(x, y) != 0;
    return n;
  }
};

TEST_F(Screen_Picture, GeometryOfTheVgaScreen) {
  EXPECT_EQ(Plot_Picture.Max_Colour, 15);
  EXPECT_EQ(Plot_Picture.Picture_Width, 10240);
  EXPECT_EQ(Plot_Picture.Picture_Height, 7680);
  EXPECT_EQ(Plot_Picture.Eye_Levels, 4);
  EXPECT_EQ(Plot_Picture.Half, 7);
  EXPECT_EQ(Plot_Picture.Level_Step, 3);
  EXPECT_EQ(Plot_Picture.Fold_Level, 29);
  EXPECT_EQ(Plot_Picture.Gray_Step, 1);
  EXPECT_NE(Plot_Picture.Text_Unit, 0);
}

TEST_F(Screen_Picture, DiscAndCircleForms) {
  Draw_Disc(16 * 300, 16 * 200, 12);  // three pixels
  EXPECT_EQ(Lit(295, 195, 305, 205), 3);
  EXPECT_NE(Graph_Get_Pixel(300, 200), 0);
  EXPECT_NE(Graph_Get_Pixel(301, 200), 0);
  EXPECT_NE(Graph_Get_Pixel(301, 201), 0);
  Draw_Disc(16 * 400, 16 * 200, 8);  // one pixel
  EXPECT_EQ(Lit(395, 195, 405, 205), 1);
  Draw_Disc(16 * 500, 16 * 200, 16 * 5);  // filled, radius 5 pixels
  EXPECT_NE(Graph_Get_Pixel(500, 200), 0);
  EXPECT_NE(Graph_Get_Pixel(503, 201), 0);
  EXPECT_EQ(Graph_Get_Pixel(507, 200), 0);
  Draw_Circle(16 * 300, 16 * 300, 16);  // one pixel
  EXPECT_EQ(Lit(295, 295, 305, 305), 1);
  Draw_Circle(16 * 400, 16 * 300, 16 * 5);  // a ring
  EXPECT_EQ(Graph_Get_Pixel(400, 300), 0);
  EXPECT_NE(Graph_Get_Pixel(405, 300), 0);
}

TEST_F(Screen_Picture, LinesAreClippedAndScaled) {
  Draw_Line(-1600, 16 * 50, 16 * 40, 16 * 50);  // from outside to pixel 40
  EXPECT_NE(Graph_Get_Pixel(0, 50), 0);
  EXPECT_NE(Graph_Get_Pixel(40, 50), 0);
  EXPECT_EQ(Graph_Get_Pixel(41, 50), 0);
}

TEST_F(Screen_Picture, StarImagesComeFromTheCache) {
  // Something in the scratch area must survive the rendering.
  Draw_Line(16 * 90, 16 * 100, 16 * 110, 16 * 100);
  const int before = Lit(80, 80, 120, 120);
  const auto radius = static_cast<std::int16_t>(Star_Radius(60));
  Draw_Star(16 * 300, 16 * 300, 60, radius, 0, false, "");
  EXPECT_EQ(Star_Image_Cache.Renders, 1);
  Draw_Star(16 * 400, 16 * 300, 60, radius, 0, false, "");
  EXPECT_EQ(Star_Image_Cache.Renders, 1);  // the second is a copy
  EXPECT_EQ(Lit(80, 80, 120, 120), before);
  // Both copies are the same image, bright in the middle.
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      EXPECT_EQ(Graph_Get_Pixel(300 + dx, 300 + dy), Graph_Get_Pixel(400 + dx, 300 + dy));
  EXPECT_EQ(Graph_Get_Pixel(300, 300), Plot_Picture.Max_Colour);
  // A variable star of the same class and the right eye's image are others.
  Draw_Star(16 * 500, 16 * 300, 60, radius, 0, true, "");
  EXPECT_EQ(Star_Image_Cache.Renders, 2);
  EXPECT_LT(Graph_Get_Pixel(500, 300), Plot_Picture.Max_Colour);  // a ring's dark middle
  Plot_Settings.Right_Eye_Pass = true;
  Draw_Star(16 * 600, 16 * 300, 60, radius, 0, false, "");
  Plot_Settings.Right_Eye_Pass = false;
  EXPECT_EQ(Star_Image_Cache.Renders, 3);
  Init_Star_Tables();
  Draw_Star(16 * 300, 16 * 400, 60, radius, 0, false, "");
  EXPECT_EQ(Star_Image_Cache.Renders, 1);
}

TEST_F(Screen_Picture, BlackAndWhiteStars) {
  Plot_Settings.Gray_Stars = false;
  Draw_Star(16 * 100, 16 * 300, 80, 5, 0, false, "");  // above T00: one pixel
  EXPECT_EQ(Lit(95, 295, 105, 305), 1);
  Draw_Star(16 * 200, 16 * 300, 70, 5, 0, false, "");  // above T0: three pixels
  EXPECT_EQ(Lit(195, 295, 205, 305), 3);
  Draw_Star(16 * 300, 16 * 300, 30, 60, 0, false, "");  // T[4] = 27 < 30: radius 4, filled
  EXPECT_NE(Graph_Get_Pixel(300, 300), 0);
  EXPECT_NE(Graph_Get_Pixel(304, 300), 0);
  EXPECT_EQ(Graph_Get_Pixel(306, 300), 0);
  Draw_Star(16 * 400, 16 * 300, 30, 60, 0, true, "");  // variable: a ring
  EXPECT_EQ(Graph_Get_Pixel(400, 300), 0);
  EXPECT_NE(Graph_Get_Pixel(404, 300), 0);
}

TEST_F(Screen_Picture, TextsAppearNearTheirPoint) {
  EXPECT_EQ(Lit(300, 380, 420, 420), 0);
  Draw_Text(16 * 300, 16 * 400, "Sirius", 'l', 0);
  EXPECT_GT(Lit(300, 380, 420, 420), 10);
  EXPECT_EQ(Lit(200, 380, 298, 420), 0);  // left-justified: nothing to the left
  Draw_Label(16 * 300, 16 * 200, "gsave rr ", "Vega", "", 'r', 0, 0, 0);
  EXPECT_GT(Lit(240, 185, 300, 215), 5);
  EXPECT_EQ(Lit(302, 185, 360, 215), 0);  // right-justified: nothing to the right
}

TEST_F(Screen_Picture, ColourStereoPairsCombine) {
  Close_Picture();
  Plot_Settings.Stereo_Colour = true;
  Open_Picture(100, 100);
  Init_Star_Tables();
  // Levels above the half (7) become eye levels 1 to 3; the right eye's
  // are shifted past the left eye's two bits, and OR-ed onto them.
  const auto radius = static_cast<std::int16_t>(Star_Radius(60));
  Draw_Star(16 * 300, 16 * 300, 60, radius, 0, false, "");
  EXPECT_EQ(Graph_Get_Pixel(300, 300), 3);
  Plot_Settings.Right_Eye_Pass = true;
  Plot_Settings.Combine_Or = true;
  Draw_Star(16 * 300, 16 * 300, 60, radius, 0, false, "");
  EXPECT_EQ(Graph_Get_Pixel(300, 300), 3 | 12);
  // A text is OR-ed too: what lay under it stays.
  Graph_Put_Pixel(420, 400, 1);
  Draw_Text(16 * 400, 16 * 400, "Sirius Sirius", 'l', 0);
  EXPECT_GT(Lit(400, 390, 480, 410), 10);
  EXPECT_NE(Graph_Get_Pixel(420, 400) & 1, 0);
}

TEST_F(Screen_Picture, SvgaModes) {
  Close_Picture();
  Plot_Settings.Svga_Wanted = true;
  Plot_Settings.Svga_Mode = 3;  // SVGA256 800 x 600
  Open_Picture(100, 100);
  EXPECT_EQ(Plot_Picture.Max_X, 799);
  EXPECT_EQ(Plot_Picture.Picture_Width, 12800);
  EXPECT_EQ(Plot_Picture.Picture_Height, 9600);
  EXPECT_DOUBLE_EQ(Plot_Picture.Unit_Mm, 11.52 / 600);
  EXPECT_EQ(Plot_Picture.Max_Colour, 255);
  EXPECT_TRUE(Plot_Picture.Many_Colours);
  EXPECT_EQ(Plot_Picture.Eye_Levels, 16);
  EXPECT_EQ(Plot_Picture.Gray_Step, 15);
  EXPECT_EQ(Plot_Picture.Eye_Bits, 4);
  Close_Picture();
  // A mode above the driver's highest keeps mode 0 (320 x 200).
  Plot_Settings.Svga_Mode = 9;
  testing::internal::CaptureStdout();
  Open_Picture(100, 100);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Plot_Picture.Max_X, 319);
  Close_Picture();
  // An unknown driver: the message, the SVGA wish dropped, VGA opened.
  Plot_Settings.Svga_Driver = "SVGAXX";
  testing::internal::CaptureStdout();
  Open_Picture(100, 100);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(said.rfind("SVGA not installed, InstallUserDriver failed.:  -", 0), 0u) << said;
  EXPECT_FALSE(Plot_Settings.Svga_Wanted);
  EXPECT_EQ(Plot_Picture.Max_X, 639);
}

TEST(Screen_Without_Display, StopsWithTheScreenMessageAndItsCause) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("DISPLAY");
        Plot_Settings = Plot_Settings_Record{};
        Open_Picture(100, 100);
      },
      testing::ExitedWithCode(1),
      "^The BGI driver is not in the directory given by the BGI environment variable\\.\n.+\n$");
}

}  // namespace
