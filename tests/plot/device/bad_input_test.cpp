// Bad input: output files that cannot be created or written, texts that
// would break the PostScript strings, the longest texts, coordinates at the
// ends of the 32-bit range, and keys that end a drawing.
#include <unistd.h>

#include <limits>

#include "common/console.hpp"
#include "common/keyboard.hpp"
#include "picture_fixture.hpp"
#include "tests/common/stop_expect.hpp"

namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

TEST_F(Picture_Test, UncreatableFileLeavesTheScreenPicture) {
  Plot_Settings.Output_Kind = Output_File_Kind::Eps;
  Plot_Settings.Output_Name = "/nonexistent-folder/map.eps";
  testing::internal::CaptureStdout();
  Open_Picture(100, 100);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(said,
            "\nThe output file >>/nonexistent-folder/map.eps<< cannot be opened. Wrong name (or "
            "disk full?).\n");
  EXPECT_EQ(Plot_Settings.Output_Kind, Output_File_Kind::None);
  EXPECT_TRUE(Plot_Picture.Screen_Open);
  Draw_Line(0, 0, 100, 100);
  Draw_Text(10, 10, "still drawing", 'l', 0);
  Close_Picture();
  EXPECT_FALSE(Plot_Picture.Screen_Open);
}

TEST_F(Picture_Test, FailingFileSystemStopsTheRun) {
  Plot_Settings.Output_Kind = Output_File_Kind::Eps;
  Plot_Settings.Output_Name = "/dev/full";
  EXPECT_STOP(
      {
        Open_Picture(100, 100);
        Close_Picture();
      },
      1, "Runtime error 101 (disk write error) in file >>/dev/full<<: No space left on device\n");
  // Past the buffer: the failure comes in the middle of the painting.
  Plot_Settings.Output_Kind = Output_File_Kind::Latex;
  EXPECT_EXIT(
      {
        dup2(2, 1);
        Open_Picture(100, 100);
        for (int i = 0; i < 100000; ++i) Draw_Line(0, i % 7000, 9000, 7000 - i % 7000);
        Console_Line("not reached");
      },
      testing::ExitedWithCode(1), "^Runtime error 101 .*No space left on device\n$");
}

// Drawn texts and star comments are cut at 255 characters; comments and raw
// fragments of the program's own pass whole.
TEST_F(Picture_Test, LongestTextsAreCut) {
  const std::string long_text(300, 'x');
  const std::string cut(255, 'x');
  EXPECT_EQ(Painted(Output_File_Kind::Eps,
                    [&] {
                      Draw_Text(0, 0, long_text, 'l', 0);
                      Draw_Label(0, 0, "", long_text, "", 'c', 0, 0, 0);
                      Write_Comment(long_text);
                      Draw_Star(0, 0, 50, 10, 0, false, long_text);
                    }),
            (Lines_List{"0 7680 0 0 0 (" + cut + ") trdl", "0 7680 0 0 0 (" + cut + ") trdc",
                        "% " + long_text, "    0   7680  10 star % " + cut}));
  // A text of 255 unpaired parentheses stays one well-formed string.
  const std::string parentheses(255, ')');
  const auto painted = Painted(Output_File_Kind::Eps, [&] { Draw_Text(0, 0, parentheses, 'l', 0); });
  std::string escaped;
  for (int i = 0; i < 255; ++i) escaped += "\\)";
  EXPECT_EQ(painted, Lines_List{"0 7680 0 0 0 (" + escaped + ") trdl"});
}

TEST_F(Picture_Test, CoordinatesAtThe32BitEnds) {
  auto draw_everything = [] {
    for (std::int32_t x : {Min32, Max32})
      for (std::int32_t y : {Min32, Max32}) {
        Draw_Line(x, y, -x - 1, y);
        Draw_Parallel(x, y, -x - 1, -y - 1, y, x);
        Draw_Disc(x, y, 65535);
        Draw_Circle(x, y, 65535);
        Draw_Ellipse(x, y, 1e6, -1e6, 2147483000.0, 65535, 65535);
        Draw_Star(x, y, -32768, 32767, -32768, false, "far");
        Draw_Star(x, y, 32767, -32768, 32767, true, "");
        Draw_Text(x, y, "far", 'c', -32768);
        Draw_Label(x, y, "", "far", "", '2', 32767, -32768, 32767);
      }
  };
  // Nothing may crash, in any language.
  Painted(Output_File_Kind::Eps, draw_everything);
  Painted(Output_File_Kind::Latex, draw_everything);
  Lines(Output_File_Kind::Hpgl, draw_everything);
  // Elements far outside the picture are left out of the files (an
  // interpreter would refuse the whole file); up to 100000 units out they
  // stay, and wide numbers keep a blank between them.
  EXPECT_EQ(Painted(Output_File_Kind::Eps,
                    [] {
                      Draw_Disc(Min32, Min32, 65535);
                      Draw_Text(Max32, Max32, "far", 'c', -32768);
                      Draw_Text(110241, 0, "just too far", 'c', 0);
                      Draw_Star(-100000, 107680, 32767, -32768, 0, true, "");
                      Draw_Star(-100000, 107680, -32768, 32767, -32768, false, "far");
                      Draw_Star(0, 0, 11, 1000, 0, false, "");
                      Draw_Ellipse(110240, 0, 1e6, -1e6, 2147483000.0, 65535, 65535);
                      Draw_Label(-100000, -100000, "", "far", "", '2', 32767, -32768, 32767);
                    }),
            (Lines_List{"-100000 -100000 -32770 vstar",
                        "-100000 -100000 32767 -32768 tstar % far",
                        "    0   7680 1000 star",
                        " 80.0 200.0 65535 65535 1000000.0 110240 7680 ellipse",
                        "() (far) -32768 32767 7 -100000 107680 trdl2"}));
  EXPECT_EQ(Painted(Output_File_Kind::Latex,
                    [] {
                      Draw_Disc(Min32, Min32, 65535);
                      Draw_Disc(-100000, 0, 65535);
                      Draw_Disc(-99999, 0, 5);
                    }),
            (Lines_List{"\\p-100000,7680){\\c{131070}}", "\\p-100005,7680){\\l{10}}"}));
  const auto hpgl = Lines(Output_File_Kind::Hpgl, [] {
    Draw_Disc(Min32, Min32, 65535);
    Draw_Disc(-100000, -100000, 65535);
  });
  EXPECT_EQ(hpgl[3], "PU-396835,-396641;WG260060,0,360;");
  EXPECT_EQ(hpgl.size(), 5u);
}

// Keys from a source the test controls, as the graphics window installs its own.
int Next_Key = 0;
bool Key_Waiting() { return true; }
int Take_Key() { return Next_Key; }
const Key_Source Test_Keys{Key_Waiting, Take_Key};

TEST_F(Picture_Test, KeysDuringADrawing) {
  Plot_Settings.Output_Kind = Output_File_Kind::Eps;
  Plot_Settings.Output_Name = file_;
  // An ordinary key: the file stays without its trailer, the run ends.
  EXPECT_EXIT(
      {
        Open_Picture(100, 100);
        Draw_Line(0, 0, 10, 10);
        Next_Key = 'a';
        Set_Key_Source(&Test_Keys);
        Poll_Quit();
      },
      testing::ExitedWithCode(0), "");
  std::string text = Read_Whole(file_);
  EXPECT_EQ(text.substr(text.size() - 23), "10 7670 lineto stroke\r\n");
  // Q closes the picture properly first.
  EXPECT_EXIT(
      {
        Open_Picture(100, 100);
        Next_Key = 'q';
        Set_Key_Source(&Test_Keys);
        Poll_Quit();
      },
      testing::ExitedWithCode(0), "");
  text = Read_Whole(file_);
  EXPECT_EQ(text.substr(text.size() - 9), "%%EOF\r\n\r\n");
  // The key asked for is reported; letters without regard to case.
  Plot_Settings.Output_Kind = Output_File_Kind::None;
  Open_Picture(100, 100);
  Next_Key = 'S';
  Set_Key_Source(&Test_Keys);
  EXPECT_TRUE(Poll_Key('s'));
  Set_Key_Source(nullptr);
  Close_Picture();
}

}  // namespace
