// HPGL output: plotter coordinates and the star plot commands.
#include <limits>

#include "picture_fixture.hpp"
#include "plot/hpgl.hpp"

namespace {

const auto Hpgl = Output_File_Kind::Hpgl;

TEST_F(Picture_Test, OnlyLinesAndTextsGiveHeaderAndTrailer) {
  const std::string text = Draw(Hpgl, [] {
    Draw_Line(0, 0, 500, 500);
    Draw_Text(100, 100, "Sirius", 'c', 0);
    Draw_Label(100, 100, "", "label", "", 'l', 0, 0, 0);
    Draw_Ellipse(100, 100, 0, 0, 180, 50, 50);
    Write_Comment("comment");
    Write_Raw("raw");
  });
  EXPECT_EQ(text, "\x1b%0B\r\nIN;\r\nSP1;SI.12,.18;\r\n\x1b.Z\x1b%0A\r\n");
}

TEST_F(Picture_Test, CirclesDiscsAndStars) {
  Plot_Settings.Border_Style = 'C';  // the frame circle is written too
  const auto lines = Lines(Hpgl, [] {
    Draw_Circle(950, 1390, 100);
    Draw_Disc(951, 1389, 1);
    Draw_Star(0, 0, 20, 6, 0, false, "not written");
    Draw_Star(10000, 8000, 20, 6, 0, true, "");
  });
  EXPECT_EQ(lines, (Lines_List{"\x1b%0B", "IN;", "SP1;SI.12,.18;",
                               // 3760 + 4170 x k, 5700 + 2450 x k
                               "PU20308,15422;CI15238;",
                               "PU3760,5700;CI397;",
                               "PU3764,5696;WG4,0,360;",
                               "PU-10,184;WG24,0,360;",
                               "PU39673,31930;CI24;",
                               "\x1b.Z\x1b%0A"}));
}

TEST(Hpgl_Point, TransformAndRounding) {
  EXPECT_EQ(Hpgl_Point(950, 1390).X, 3760);
  EXPECT_EQ(Hpgl_Point(950, 1390).Y, 5700);
  // Y is not turned: it grows downward as on the screen.
  EXPECT_EQ(Hpgl_Point(950, 1391).Y, 5704);  // 5703.968
  EXPECT_EQ(Hpgl_Length(126), 500);          // 499.99999
  constexpr auto Min32 = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(Hpgl_Point(Min32, Min32).X, -8521760518);
}

}  // namespace
