// The paper of a true-size dial: the tiles cover the whole picture and
// overlap by 10 mm; the tile files are named after the picture file.
#include <gtest/gtest.h>

#include "horalis_run.hpp"
#include "plot/plot_device.hpp"
#include "programs/horalis/dial_paper.hpp"
#include "programs/horalis/dial_setup.hpp"

namespace {

TEST(Tile_Name, NumberBeforeTheExtension) {
  struct Case {
    const char* name;
    int number;
    const char* file;
  };
  const Case cases[] = {
      {"screen.eps", 3, "screen-3.eps"}, {"dial", 1, "dial-1"},
      {"out.d/dial", 2, "out.d/dial-2"}, {".hidden", 1, ".hidden-1"},
      {"a/b.c.ltx", 12, "a/b.c-12.ltx"}, {"dir\\x.eps", 4, "dir\\x-4.eps"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tile_Name(c.name, c.number), c.file) << c.name;
}

class Paper : public testing::Test {
 protected:
  void SetUp() override { Init_Dial_Setup(); }
  void TearDown() override { Dial_Setup = Dial_Setup_Record(); }
};

// R = 30 mm: the picture of 12.8 by 9.024 R (384 by 270.7 mm) needs two
// rows of two pages of 245.76 by 173.28 mm.
TEST_F(Paper, TilesCoverThePictureWithTheirOverlap) {
  Read_Dial_Option("G30:T");
  const Dial_Paper_Record paper = Plan_Paper(100, 94);
  ASSERT_EQ(paper.Rows, 2);
  ASSERT_EQ(paper.Columns, 2);
  EXPECT_NEAR(paper.Whole_Width * paper.Unit_Mm, 384.0, 0.05);
  EXPECT_NEAR(paper.Tile_Width * paper.Unit_Mm, 245.76, 0.05);
  EXPECT_NEAR((paper.Tile_Width - paper.Step_X) * paper.Unit_Mm, Tile_Overlap_Mm, 0.05);
  EXPECT_NEAR((paper.Tile_Height - paper.Step_Y) * paper.Unit_Mm, Tile_Overlap_Mm, 0.05);
  const Dial_Tile last = Tile_At(paper, 4);
  EXPECT_EQ(last.Row, 2);
  EXPECT_EQ(last.Column, 2);
  EXPECT_GE(last.Left + last.Width, paper.Whole_Width);
  EXPECT_GE(last.Top + last.Height, paper.Whole_Height);
}

// Without :T, or when the picture fits the screen's page, one page.
TEST_F(Paper, OnePageUnlessAskedAndNeeded) {
  for (const char* option : {"G50", "G15:T"}) {
    Init_Dial_Setup();
    Read_Dial_Option(option);
    const Dial_Paper_Record paper = Plan_Paper(100, 94);
    EXPECT_FALSE(Is_Tiled(paper)) << option;
    EXPECT_NEAR(paper.Unit_Mm * Device_Per_R, Dial_Setup.Gnomon_Distance, 1e-12) << option;
  }
}

// Without G the picture keeps the screen's scale.
TEST_F(Paper, ScreenScaleWithoutG) {
  Read_Dial_Option("R2");
  EXPECT_EQ(Plan_Paper(100, 94).Unit_Mm, 0);
}

// Bad values of G: the messages of every option, then the help.
class Paper_Options : public Horalis_Run {};

TEST_F(Paper_Options, BadValuesAreRefused) {
  struct Case {
    const char* item;
    const char* message;
  };
  const Case cases[] = {
      {"G0", "Sorry, the parameter \"G0\" gives a value out of range."},
      {"G1001", "Sorry, the parameter \"G1001\" gives a value out of range."},
      {"G50:X", "Sorry, the parameter \"G50:X\" gives a value out of range."},
      {"G5a:T", "Sorry, the parameter \"G5a:T\" gives no number - 3-th character is bad."},
  };
  for (const Case& c : cases) {
    std::string said;
    EXPECT_EQ(Run(std::string(c.item) + " Q", said), 2) << c.item;
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  }
}

}  // namespace
