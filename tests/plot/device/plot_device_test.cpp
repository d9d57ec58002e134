// Picture geometry, line clipping, parallels and the star tables.
#include <cstdint>
#include <limits>

#include "picture_fixture.hpp"
#include "plot/svga_option.hpp"
#include "tests/common/stop_expect.hpp"

namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

TEST_F(Picture_Test, SizesFollowThePercentagesOfTheVgaScreen) {
  Plot_Settings.Output_Kind = Output_File_Kind::None;
  Open_Picture(50, 100);
  EXPECT_EQ(Plot_Picture.Picture_Width, 5120);
  EXPECT_EQ(Plot_Picture.Picture_Height, 7680);
  EXPECT_DOUBLE_EQ(Plot_Picture.Unit_Mm, 0.024);
  // The null screen's text height 1 gives 1 x 16 + 48.
  EXPECT_EQ(Plot_Picture.Text_Unit, 64);
  EXPECT_EQ(Plot_Picture.Text_Margin, 128);
  EXPECT_EQ(Plot_Picture.Right_Limit, 5120 - 128);
  EXPECT_EQ(Plot_Picture.Bottom_Limit_2, 7680 - 256);
  EXPECT_FALSE(Plot_Picture.Many_Colours);
  Close_Picture();
  Open_Picture(100, 37);
  EXPECT_EQ(Plot_Picture.Picture_Width, 10240);
  EXPECT_EQ(Plot_Picture.Picture_Height, 2842);  // 0.37 x 480 x 16 = 2841.6
  Close_Picture();
}

TEST_F(Picture_Test, SvgaOptionOnTheNullScreenChangesNothing) {
  ASSERT_TRUE(Read_Svga_Option("SVGA"));
  testing::internal::CaptureStdout();
  const std::string with = Draw(Output_File_Kind::Eps, [] { Draw_Line(0, 0, 100, 100); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Plot_Picture.Picture_Width, 10240);
  Plot_Settings.Svga_Wanted = false;
  const std::string without = Draw(Output_File_Kind::Eps, [] { Draw_Line(0, 0, 100, 100); });
  // Only the creation moment may differ.
  EXPECT_EQ(with.size(), without.size());
}

struct Clip_Case {
  const char* what;
  std::int32_t x1, y1, x2, y2;
  const char* written;  // "" when nothing is drawn
};

// Picture 10240 x 7680: x in 0 .. 10239, y in 0 .. 7679, PostScript Y = 7680 - y.
const Clip_Case Clip_Cases[] = {
    {"inside", 100, 200, 300, 400, "100 7480 moveto 300 7280 lineto stroke"},
    {"right to left is written left to right", 3000, 100, 1000, 200,
     "1000 7480 moveto 3000 7580 lineto stroke"},
    {"wholly left", -100, 10, 0, 500, ""},
    {"wholly left, reversed", 0, 500, -300, 10, ""},
    {"wholly right", 10240, 0, 20000, 50, ""},
    {"wholly below", 10, 7680, 500, 9000, ""},
    {"wholly above", 0, -5, 100, 0, ""},
    {"across the left edge", -100, 0, 100, 200, "0 7580 moveto 100 7480 lineto stroke"},
    {"across the right edge", 10000, 0, 10400, 400, "10000 7680 moveto 10239 7441 lineto stroke"},
    {"across the top", 500, -100, 700, 100, "600 7680 moveto 700 7580 lineto stroke"},
    {"across the top, second end", 700, 100, 900, -100, "700 7580 moveto 800 7680 lineto stroke"},
    {"vertical across the bottom", 5000, 7000, 5000, 8000, "5000 680 moveto 5000 1 lineto stroke"},
    {"across the bottom, first end", 100, 8000, 300, 7000,
     "164 1 moveto 300 680 lineto stroke"},  // 100 + 0.2 x 321
    {"a half rounds upward", -1, 0, 1, 1, "0 7679 moveto 1 7679 lineto stroke"},
    {"corner to corner of the 32-bit range", Min32, Min32, Max32, Max32,
     "0 7680 moveto 7679 1 lineto stroke"},
    {"along the 32-bit top", Min32, Min32, Max32, Min32, ""},
};

TEST_F(Picture_Test, LinesAreClippedToThePicture) {
  for (const Clip_Case& c : Clip_Cases) {
    const auto painted = Painted(Output_File_Kind::Eps, [&] { Draw_Line(c.x1, c.y1, c.x2, c.y2); });
    if (*c.written == 0) {
      EXPECT_TRUE(painted.empty()) << c.what << ": " << painted.front();
    } else {
      EXPECT_EQ(painted, Lines_List{c.written}) << c.what;
    }
  }
}

TEST_F(Picture_Test, ParallelPassesThroughThePoint) {
  // Horizontal segment moved down to the point's height.
  EXPECT_EQ(Painted(Output_File_Kind::Eps, [] { Draw_Parallel(0, 0, 100, 0, 50, 30); }),
            Lines_List{"0 7650 moveto 100 7650 lineto stroke"});
  // Whole-number shifts truncate toward zero: (6.4, -4.8) becomes (6, -4).
  EXPECT_EQ(Painted(Output_File_Kind::Eps,
                    [] { Draw_Parallel(1000, 1000, 1003, 1004, 1010, 1000); }),
            Lines_List{"1006 6684 moveto 1009 6680 lineto stroke"});
  // Products beyond 64 bits stay exact.
  EXPECT_EQ(Painted(Output_File_Kind::Eps, [] { Draw_Parallel(Min32, 0, Max32, 0, 0, 100); }),
            Lines_List{"0 7580 moveto 10239 7580 lineto stroke"});
  // A point segment has no direction: it stays where it is.
  EXPECT_EQ(Painted(Output_File_Kind::Eps, [] { Draw_Parallel(10, 10, 10, 10, 500, 500); }),
            Lines_List{"10 7670 moveto 10 7670 lineto stroke"});
}

TEST(Star_Tables, BlackAndWhiteThresholds) {
  Init_Star_Tables();
  const int expected[] = {58, 43, 34, 27, 22, 18, 15, 11, 9, 6, 3, 1, -2, -4, -10};
  for (int k = 1; k <= Bw_Classes; ++k) EXPECT_EQ(Star_Tables.Bw_Threshold[k], expected[k - 1]) << k;
  EXPECT_EQ(Star_Tables.Bw_Three_Pixels, 68);
  EXPECT_EQ(Star_Tables.Bw_One_Pixel, 78);
  EXPECT_EQ(Star_Tables.Star_Chars, 220);
}

TEST(Star_Tables, StarFontCharacters) {
  struct Case {
    int star_class, plain, variable;
  };
  for (const Case c : {Case{-5, 110, 220}, Case{0, 110, 220}, Case{1, 109, 219}, Case{50, 60, 170},
                       Case{109, 1, 111}, Case{110, 1, 111}, Case{300, 1, 111}}) {
    EXPECT_EQ(Plain_Star_Char(c.star_class), c.plain) << c.star_class;
    EXPECT_EQ(Variable_Star_Char(c.star_class), c.variable) << c.star_class;
  }
}

TEST(Star_Tables, RadiusGrowsTenfoldEveryFiftyClasses) {
  EXPECT_EQ(Star_Radius(0), 2);  // 1.910
  EXPECT_EQ(Star_Radius(1), 2);
  EXPECT_EQ(Star_Radius(26), 6);    // 6.325
  EXPECT_EQ(Star_Radius(51), 20);   // 20.0009
  EXPECT_EQ(Star_Radius(101), 200);
  EXPECT_EQ(Star_Radius(255), 240479);
}

TEST(Svga_Option, Forms) {
  struct Case {
    const char* param;
    const char* driver;
    int mode;
  };
  for (const Case c : {Case{"SVGA", "SVGA256", 4}, Case{"SVGA3", "SVGA256", 3},
                       Case{"SVGA16:2", "SVGA16", 2}, Case{"SVGA:2", "SVGA", 2},
                       Case{"SVGA256:1", "SVGA256", 1}, Case{"SVGA16", "SVGA16", 4},
                       Case{"SVGA256XYZ", "SVGA256", 4}, Case{"SVGA:X", "SVGA", 0},
                       Case{"SVGA:999", "SVGA", 255}}) {
    Plot_Settings = Plot_Settings_Record{};
    EXPECT_TRUE(Read_Svga_Option(c.param)) << c.param;
    EXPECT_TRUE(Plot_Settings.Svga_Wanted) << c.param;
    EXPECT_EQ(Plot_Settings.Svga_Driver, c.driver) << c.param;
    EXPECT_EQ(Plot_Settings.Svga_Mode, c.mode) << c.param;
  }
  EXPECT_STOP(Read_Svga_Option("SVGAX"), 2,
              "Parameter \"SVGAX\" gives no number introduced by \"SVGA\"\n"
              " - the 1-th character is bad.\n");
  Plot_Settings = Plot_Settings_Record{};
  EXPECT_FALSE(Read_Svga_Option("SVG"));
  EXPECT_FALSE(Read_Svga_Option("S20"));
  EXPECT_FALSE(Plot_Settings.Svga_Wanted);
}

}  // namespace
