// The software raster, drawn headless through SDL's offscreen video driver
// and read back from the framebuffer.
#include "plot/graph/graph.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/keyboard.hpp"
#include "plot/graph/raster.hpp"

namespace {

class Graph : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The invisible window passes key polls on to standard input: keep it
    // empty, as in a scripted run.
    ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr);
    Graph_Open(Graph_Detect, 0, "");
    ASSERT_EQ(Graph_Result(), Graph_Ok);
    Graph_Set_Colour(15);
  }
  void TearDown() override { Graph_Close(); }

  // Number of pixels of a colour in a screen rectangle.
  static int Count(int colour, int left = 0, int top = 0, int right = 639, int bottom = 479) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += Screen_Pixel(x, y) == colour;
    return n;
  }
};

TEST_F(Graph, DetectionOpensVgaWithSixteenColours) {
  EXPECT_EQ(Graph_Max_X(), 639);
  EXPECT_EQ(Graph_Max_Y(), 479);
  EXPECT_EQ(Graph_Max_Colour(), 15);
  EXPECT_EQ(Graph_Max_Mode(), 2);
  EXPECT_EQ(Graph_Colour(), 15);
}

TEST_F(Graph, SvgaModeTable) {
  EXPECT_EQ(Graph_Install_Driver("svga256", nullptr), Graph_Svga256);
  EXPECT_EQ(Graph_Install_Driver("SVGA16", nullptr), Graph_Svga16);
  EXPECT_EQ(Graph_Install_Driver("SVGA", nullptr), Graph_Svga);
  EXPECT_EQ(Graph_Result(), Graph_Ok);
  EXPECT_LT(Graph_Install_Driver("VESA99", nullptr), 0);
  EXPECT_EQ(Graph_Result(), Graph_File_Not_Found);
  EXPECT_EQ(Graph_Result(), Graph_Ok);  // reading resets

  Graph_Open(Graph_Svga256, 0, "");
  EXPECT_EQ(Graph_Max_X(), 319);
  EXPECT_EQ(Graph_Max_Mode(), 5);
  struct Case {
    int mode, max_x, max_y;
  };
  for (const Case c : {Case{3, 799, 599}, Case{4, 1023, 767}, Case{5, 1279, 1023}}) {
    Graph_Set_Mode(c.mode);
    EXPECT_EQ(Graph_Result(), Graph_Ok);
    EXPECT_EQ(Graph_Max_X(), c.max_x);
    EXPECT_EQ(Graph_Max_Y(), c.max_y);
    EXPECT_EQ(Graph_Max_Colour(), 255);
  }
  Graph_Set_Mode(6);
  EXPECT_EQ(Graph_Result(), Graph_Invalid_Mode);
  EXPECT_EQ(Graph_Max_X(), 1279);

  Graph_Open(Graph_Svga16, 1, "");
  EXPECT_EQ(Graph_Max_X(), 1023);
  EXPECT_EQ(Graph_Max_Colour(), 15);
  EXPECT_EQ(Graph_Max_Mode(), 2);
}

TEST_F(Graph, LinesIncludeBothEndsAndSurviveHugeCoordinates) {
  Graph_Line(10, 20, 30, 20);
  EXPECT_EQ(Count(15), 21);
  EXPECT_EQ(Screen_Pixel(10, 20), 15);
  EXPECT_EQ(Screen_Pixel(30, 20), 15);
  Graph_Set_Colour(3);
  Graph_Line(100, 100, 90, 110);  // right to left, diagonal
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(Screen_Pixel(100 - i, 100 + i), 3);
  Graph_Set_Colour(4);
  Graph_Line(INT_MIN, 300, INT_MAX, 300);
  EXPECT_EQ(Count(4, 0, 300, 639, 300), 640);
  Graph_Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // crosses the screen, must not hang
  EXPECT_EQ(Screen_Pixel(200, 200), 4);
}

TEST_F(Graph, CircleAndEllipseArc) {
  Graph_Circle(320, 240, 50);
  EXPECT_EQ(Screen_Pixel(370, 240), 15);
  EXPECT_EQ(Screen_Pixel(270, 240), 15);
  EXPECT_EQ(Screen_Pixel(320, 190), 15);
  EXPECT_EQ(Screen_Pixel(320, 290), 15);
  EXPECT_EQ(Screen_Pixel(320 + 35, 240 - 36), 15);  // round(sqrt(50² - 35²)) = 36
  EXPECT_EQ(Screen_Pixel(320, 240), 0);
  // Each quarter holds the same number of pixels.
  EXPECT_EQ(Count(15, 321, 190, 370, 239), Count(15, 270, 241, 319, 290));

  Graph_Set_Colour(2);
  Graph_Ellipse(100, 100, 0, 90, 40, 20);  // upper right quarter only
  EXPECT_EQ(Screen_Pixel(140, 100), 2);
  EXPECT_EQ(Screen_Pixel(100, 80), 2);
  EXPECT_EQ(Count(2, 60, 60, 99, 140), 0);
  EXPECT_EQ(Count(2, 100, 101, 140, 140), 0);
  Graph_Set_Colour(5);
  Graph_Ellipse(400, 100, 270, 90, 30, 30);  // through 0: the right half
  EXPECT_EQ(Screen_Pixel(430, 100), 5);
  EXPECT_EQ(Count(5, 360, 60, 399, 140), 0);
}

TEST_F(Graph, FloodFillStopsAtTheBorderColour) {
  Graph_Circle(200, 200, 30);
  Graph_Set_Colour(7);
  Graph_Line(180, 200, 220, 200);  // other colours inside are filled over
  Graph_Fill_Style(Graph_Solid_Fill, 9);
  Graph_Flood_Fill(200, 190, 15);
  EXPECT_EQ(Screen_Pixel(200, 200), 9);
  EXPECT_EQ(Screen_Pixel(200, 225), 9);
  EXPECT_EQ(Screen_Pixel(200, 230), 15);  // border kept
  EXPECT_EQ(Screen_Pixel(200, 240), 0);   // outside untouched
  EXPECT_EQ(Screen_Pixel(200, 150), 0);
  const int filled = Count(9);
  Graph_Flood_Fill(200, 170, 15);  // seed on the border
  EXPECT_EQ(Count(9), filled);
  // Without a border the fill is held by the clipping viewport.
  Graph_Set_Viewport(400, 300, 449, 339, true);
  Graph_Flood_Fill(5, 5, 14);
  EXPECT_EQ(Count(9, 400, 300, 449, 339), 50 * 40);
  EXPECT_EQ(Count(9, 450, 300, 639, 479), 0);
}

TEST_F(Graph, FilledOutlinesHoldTheFill) {
  // Outlines are 8-connected: a fill from the centre never leaks out, also
  // for small and skinny shapes where the two halves of the scan meet.
  std::vector<unsigned char> black;
  Graph_Get_Image(0, 0, 639, 479, black);
  Graph_Fill_Style(Graph_Solid_Fill, 15);
  struct Case {
    int a, b;
  };
  std::vector<Case> cases{{1, 8}, {7, 7}, {8, 10}, {9, 14}, {3, 40}, {60, 2}, {0, 5}, {5, 0}};
  for (int r = 1; r <= 40; ++r) cases.push_back({r, r});
  for (const Case c : cases) {
    Graph_Put_Image(0, 0, black, Graph_Copy_Put);
    Graph_Ellipse(320, 240, 0, 360, c.a, c.b);
    Graph_Flood_Fill(320, 240, 15);
    EXPECT_EQ(Screen_Pixel(0, 0), 0) << c.a << " " << c.b;
    EXPECT_EQ(Screen_Pixel(320 + c.a + 1, 240), 0) << c.a << " " << c.b;
  }
}

TEST_F(Graph, ImagesCopyAndOr) {
  EXPECT_EQ(Graph_Image_Size(10, 10, 12, 11), 4u + 6u);
  Graph_Put_Pixel(10, 10, 1);
  Graph_Put_Pixel(11, 10, 1);
  std::vector<unsigned char> image;
  Graph_Get_Image(10, 10, 12, 11, image);
  ASSERT_EQ(image.size(), 10u);
  Graph_Put_Pixel(50, 50, 2);
  Graph_Put_Pixel(52, 50, 2);
  Graph_Put_Image(50, 50, image, Graph_Or_Put);
  EXPECT_EQ(Screen_Pixel(50, 50), 3);
  EXPECT_EQ(Screen_Pixel(51, 50), 1);
  EXPECT_EQ(Screen_Pixel(52, 50), 2);
  Graph_Put_Image(50, 50, image, Graph_Copy_Put);
  EXPECT_EQ(Screen_Pixel(50, 50), 1);
  EXPECT_EQ(Screen_Pixel(52, 50), 0);
  Graph_Put_Image(50, 50, image, Graph_Xor_Put);  // the classic erase
  EXPECT_EQ(Count(0, 50, 50, 52, 51), 6);
  // A rectangle reaching off the screen saves 0 there; a damaged image is
  // refused.
  Graph_Get_Image(-1, -1, 0, 0, image);
  EXPECT_EQ(image.size(), 8u);
  image.pop_back();
  Graph_Put_Image(0, 0, image, Graph_Copy_Put);
  EXPECT_EQ(Graph_Result(), Graph_General_Error);
  EXPECT_EQ(Graph_Image_Size(INT_MIN, 0, INT_MAX, 0), 0u);
  EXPECT_EQ(Graph_Result(), Graph_General_Error);
}

TEST_F(Graph, ViewportMovesTheOriginAndClips) {
  Graph_Set_Viewport(100, 100, 199, 149, true);
  Graph_Line(-50, 10, 300, 10);
  EXPECT_EQ(Count(15, 0, 110, 639, 110), 100);
  EXPECT_EQ(Screen_Pixel(100, 110), 15);
  EXPECT_EQ(Screen_Pixel(99, 110), 0);
  EXPECT_EQ(Graph_Get_Pixel(0, 10), 15);
  Graph_Put_Pixel(-1, 0, 6);  // outside the viewport
  EXPECT_EQ(Screen_Pixel(99, 100), 0);
  Graph_Set_Viewport(100, 100, 199, 149, false);
  Graph_Put_Pixel(-1, 0, 6);
  EXPECT_EQ(Screen_Pixel(99, 100), 6);
  Graph_Set_Viewport(0, 0, 640, 479, true);  // not inside the screen
  EXPECT_EQ(Graph_Result(), Graph_General_Error);
}

TEST_F(Graph, TextExtentsAndJustification) {
  EXPECT_EQ(Graph_Text_Width("abc"), 24);  // default font: 8 x 8 cells
  EXPECT_EQ(Graph_Text_Height("abc"), 8);
  Graph_Text_Style(Graph_Default_Font, Graph_Horiz_Dir, 2);
  EXPECT_EQ(Graph_Text_Width("abc"), 48);
  Graph_Text_Style(Graph_Small_Font, Graph_Horiz_Dir, 4);
  EXPECT_EQ(Graph_Text_Height("Rg"), 7);
  const int w4 = Graph_Text_Width("Rg");
  EXPECT_GT(w4, 5);
  EXPECT_EQ(Graph_Text_Width("\x87\x9e"), Graph_Text_Width("cR"));  // Kamenicky č, Ř
  EXPECT_GT(Graph_Text_Width("\xf8"), 0);                           // degree sign
  Graph_Text_Style(Graph_Small_Font, Graph_Horiz_Dir, 7);  // twice size 4
  EXPECT_EQ(Graph_Text_Height("Rg"), 14);
  Graph_Text_Style(Graph_Small_Font, Graph_Horiz_Dir, Graph_User_Size);
  Graph_Set_User_Char_Size(3, 1, 2, 1);
  EXPECT_EQ(Graph_Text_Height("Rg"), 14);
  EXPECT_NEAR(Graph_Text_Width("Rg"), 3 * w4, 1);

  // Drawn strokes stay inside the justified box.
  Graph_Text_Style(Graph_Triplex_Font, Graph_Horiz_Dir, 4);
  const int w = Graph_Text_Width("HH"), h = Graph_Text_Height("HH");
  struct Case {
    int horizontal, left;
  };
  for (const Case c : {Case{Graph_Left_Text, 300}, Case{Graph_Centre_Text, 300 - w / 2},
                       Case{Graph_Right_Text, 300 - w}}) {
    Graph_Open(Graph_Detect, 0, "");
    Graph_Text_Style(Graph_Triplex_Font, Graph_Horiz_Dir, 4);
    Graph_Text_Justify(c.horizontal, Graph_Centre_Text);
    Graph_Out_Text_At(300, 200, "HH");
    const int inside = Count(15, c.left, 200 - h / 2 - 1, c.left + w, 200 + h / 2 + 1);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(Count(15), inside) << c.horizontal;
  }
  // Turned text runs upward from the point.
  Graph_Open(Graph_Detect, 0, "");
  Graph_Text_Style(Graph_Triplex_Font, Graph_Vert_Dir, 4);
  Graph_Text_Justify(Graph_Left_Text, Graph_Bottom_Text);
  Graph_Out_Text_At(300, 200, "HH");
  EXPECT_EQ(Count(15, 300 - h - 1, 200 - w, 300, 200), Count(15));
  EXPECT_GT(Count(15), 40);
  Graph_Text_Settings settings;
  Graph_Get_Text_Settings(settings);
  EXPECT_EQ(settings.font, Graph_Triplex_Font);
  EXPECT_EQ(settings.direction, Graph_Vert_Dir);
  EXPECT_EQ(settings.size, 4);
  EXPECT_EQ(settings.horizontal, Graph_Left_Text);
  EXPECT_EQ(settings.vertical, Graph_Bottom_Text);
}

TEST_F(Graph, TextAtTheCurrentPointMovesIt) {
  Graph_Move_To(10, 10);
  Graph_Out_Text("ab");
  Graph_Out_Text("c");
  EXPECT_GT(Count(15, 26, 10, 33, 17), 0);  // the third cell
  Graph_Text_Justify(Graph_Centre_Text, Graph_Top_Text);
  Graph_Move_To(100, 100);
  Graph_Out_Text("x");
  Graph_Out_Text(std::string(300, 'x'));  // cut at 255, no crash
  Graph_Text_Justify(Graph_Left_Text, Graph_Top_Text);
  Graph_Move_To(0, 300);
  Graph_Out_Text(std::string(400, 'W'));
  EXPECT_EQ(Graph_Text_Width(std::string(400, 'W')), 255 * 8);
}

TEST_F(Graph, PaletteRegistersAndTheBlockLoad) {
  // Entry 6 starts at the EGA brown (register 20).
  EXPECT_EQ(Shown_Colour(6).red, 42);
  EXPECT_EQ(Shown_Colour(6).green, 21);
  EXPECT_EQ(Shown_Colour(6).blue, 0);
  Graph_Set_Rgb_Palette(6, 10, 20, 30);
  EXPECT_EQ(Shown_Colour(6).red, 42);  // the entry still points at register 20
  Graph_Set_Palette(6, 6);
  EXPECT_EQ(Shown_Colour(6).red, 10);
  EXPECT_EQ(Shown_Colour(6).blue, 30);

  Graph_Open(Graph_Svga256, 4, "");
  std::vector<unsigned char> rgb(768);
  for (int i = 0; i < 256; ++i) rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = static_cast<unsigned char>(i / 4);
  Graph_Load_Dac_Block(rgb);
  EXPECT_EQ(Shown_Colour(255).green, 63);
  EXPECT_EQ(Shown_Colour(100).blue, 25);
  Graph_Set_Rgb_Palette(7, 50, 50, 50);
  EXPECT_EQ(Shown_Colour(7).red, 50);
}

TEST_F(Graph, WindowKeysArriveAsSystemKeyCodes) {
  auto key = [](SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    SDL_PushEvent(&event);
  };
  EXPECT_FALSE(Key_Pressed());
  key(SDLK_UP);
  key(SDLK_ESCAPE);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "q", sizeof text.text.text);
  SDL_PushEvent(&text);
  key(SDLK_F1);
  EXPECT_TRUE(Key_Pressed());
  for (int expected : {0, 72, 27, int{'q'}, 0, 59}) EXPECT_EQ(Read_Key(), expected);
  EXPECT_FALSE(Key_Pressed());
  EXPECT_EQ(Read_Key(), Key_End);  // the end of standard input: no hang
}

TEST(Graph_Closed, OperationsAreHarmlessAndReportNoInit) {
  Graph_Line(0, 0, 10, 10);
  EXPECT_EQ(Graph_Get_Pixel(0, 0), 0);
  EXPECT_EQ(Graph_Result(), Graph_No_Init);
  std::vector<unsigned char> image{1, 2, 3};
  Graph_Get_Image(0, 0, 1, 1, image);
  EXPECT_TRUE(image.empty());
}

TEST(Graph_Closed, NoDisplayFailsWithItsCause) {
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("DISPLAY");
  Graph_Open(Graph_Detect, 0, "");
  const int result = Graph_Result();
  EXPECT_EQ(result, Graph_Not_Detected);
  const std::string text = Graph_Error_Text(result);
  EXPECT_NE(text.find("no display"), std::string::npos) << text;
  EXPECT_EQ(Graph_Max_X(), 0);  // still closed
}

TEST(Graph_Closed, ToneWithoutASoundDeviceReturns) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Graph_Tone(440, 20);
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  Graph_Tone(440, 20);
}

}  // namespace
