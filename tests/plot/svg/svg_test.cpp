// SVG output: the escaping of outside texts, the elements of every drawing
// call, and the reading of the programs' PostScript fragments into the
// state the elements are drawn with.
#include <algorithm>
#include <cmath>

#include "plot/svg_fragments.hpp"
#include "plot/svg_postscript.hpp"
#include "tests/plot/device/picture_fixture.hpp"

namespace {

const auto Svg = Output_File_Kind::Svg;

std::string Xml(std::string_view text) {
  std::string out;
  Append_Xml_Text(out, text);
  return out;
}

std::string Xml_Comment(std::string_view text) {
  std::string out;
  Append_Xml_Comment_Text(out, text);
  return out;
}

std::string Svg_Number(double x, int decimals = 2) {
  std::string out;
  Append_Svg_Number(out, x, decimals);
  return out;
}

TEST(Svg_Fragments, TextsFromOutsideAreEscaped) {
  struct Case {
    std::string_view text, escaped;
  } cases[] = {
      {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e'f"},
      {"</text><script>", "&lt;/text&gt;&lt;script&gt;"},
      {"line\r\nend\ttab\x01\x7f", "line  end tab  "},
      {"\xC3\xA9t\xC3\xA9", "&#233;t&#233;"},             // UTF-8
      {"\xE9t\xE9", "&#233;t&#233;"},                     // Latin-1
      {"\xF0\x9F\x98\x80", "&#128512;"},                  // four bytes
      {"\xC3", "&#195;"},                                 // cut sequence
      {"\xC0\xAF", "&#192;&#175;"},                       // overlong: bytes
      {"\x85", " "},                                      // C1 control
      {"&#60;", "&amp;#60;"},
  };
  for (const Case& c : cases) EXPECT_EQ(Xml(c.text), c.escaped) << c.text;
}

TEST(Svg_Fragments, CommentsCannotEndEarly) {
  struct Case {
    std::string_view text, inside;
  } cases[] = {
      {"a--b", "a- -b"},
      {"--->", "- - ->"},
      {"ends-", "ends- "},
      {"x\r\ny\nz\rw", "x\r\ny\r\nz\r\nw"},
      {"\x80\x01", "? "},
      {"% Horizon:", "% Horizon:"},
  };
  for (const Case& c : cases) EXPECT_EQ(Xml_Comment(c.text), c.inside) << c.text;
}

TEST(Svg_Fragments, NumbersAndColours) {
  EXPECT_EQ(Svg_Number(3.5), "3.5");
  EXPECT_EQ(Svg_Number(2.0), "2");
  EXPECT_EQ(Svg_Number(-0.001), "0");
  EXPECT_EQ(Svg_Number(1.23456, 3), "1.235");
  EXPECT_EQ(Svg_Number(-12.30), "-12.3");
  EXPECT_EQ(Svg_Number(std::nan("")), "0");
  EXPECT_EQ(Svg_Colour(0, 1, 0), "#00ff00");
  EXPECT_EQ(Svg_Colour(0.5, 0.5, 0.5), "#808080");
  EXPECT_EQ(Svg_Colour(-1, 2, 0.85), "#00ffd9");
}

TEST(Svg_Fragments, SymbolLettersBecomeGreek) {
  EXPECT_EQ(Symbol_To_Unicode('a'), 0x3B1u);  // alpha
  EXPECT_EQ(Symbol_To_Unicode('q'), 0x3B8u);  // theta
  EXPECT_EQ(Symbol_To_Unicode('c'), 0x3C7u);  // chi
  EXPECT_EQ(Symbol_To_Unicode('w'), 0x3C9u);  // omega
  EXPECT_EQ(Symbol_To_Unicode('1'), 0u);
}

// ------------------------------------------------------- the fragments

std::vector<std::string> Painted_Paths;
std::vector<std::string> Clip_Paths;

const Svg_Painter Recorder = {
    [](const Svg_Graphics_State& s, bool fill) { Painted_Paths.push_back((fill ? "fill " : "stroke ") + s.Path); },
    [](int id, std::string_view path) { Clip_Paths.push_back(std::to_string(id) + " " + std::string(path)); },
};

class Svg_Reader_Test : public testing::Test {
 protected:
  void SetUp() override {
    Painted_Paths.clear();
    Clip_Paths.clear();
    // One unit a tenth of a point; a picture 1000 units high.
    Svg_Reader_Start(0.1, 1000, 2.4, 1.2);
  }
};

TEST_F(Svg_Reader_Test, SaveAndRestoreDashesWidthsAndFonts) {
  EXPECT_TRUE(Svg_Read_Fragment("gsave RR ljp 2 mul setlinewidth\r\n[ljp dup 4 mul] 0 setdash\r\n", Recorder));
  const Svg_Graphics_State& s = Svg_State();
  EXPECT_NEAR(s.Line_Width, 4.8, 1e-9);  // two dots of 0.24 points
  ASSERT_EQ(s.Dashes.size(), 2u);
  EXPECT_NEAR(s.Dashes[0], 2.4, 1e-9);
  EXPECT_NEAR(s.Dashes[1], 9.6, 1e-9);
  EXPECT_EQ(Svg_Fonts[s.Font].Name, "RR");
  Svg_Read_Fragment("r grestore\r\n", Recorder);
  EXPECT_NEAR(Svg_State().Line_Width, 2.4, 1e-9);
  EXPECT_TRUE(Svg_State().Dashes.empty());
  EXPECT_EQ(Svg_Fonts[Svg_State().Font].Name, "r");
  // A grestore without its gsave changes nothing.
  EXPECT_FALSE(Svg_Read_Fragment("grestore grestore", Recorder));
}

TEST_F(Svg_Reader_Test, StereoColoursFollowThePairsProcedure) {
  Svg_Read_Fragment("/pc {pcr} def pc ", Recorder);
  EXPECT_EQ(Svg_Colour(Svg_State().Red, Svg_State().Green, Svg_State().Blue), "#00ff00");
  Svg_Read_Fragment("0.5 setgray", Recorder);
  // A star takes the colour of pc again.
  EXPECT_TRUE(Svg_Use_Star_Colour());
  EXPECT_EQ(Svg_State().Green, 1);
  Svg_Read_Fragment("/pc {pcl} def pc ", Recorder);
  EXPECT_EQ(Svg_Colour(Svg_State().Red, Svg_State().Green, Svg_State().Blue), "#ff0000");
  EXPECT_FALSE(Svg_Use_Star_Colour());
}

TEST_F(Svg_Reader_Test, ClipPathsFromProceduresAndRectangles) {
  // The mask's clip path as the star map defines it, used twice.
  Svg_Read_Fragment("/cutpath {   500   500   100 -135  135 arc   300   500 lineto clip newpath} def\r\n"
                    "cutpath\r\n",
                    Recorder);
  Svg_Read_Fragment("gsave 10 20 30 40 rectclip\r\n", Recorder);
  ASSERT_EQ(Clip_Paths.size(), 2u);
  // The arc begins at -135 degrees, Y turned about the picture height.
  EXPECT_EQ(Clip_Paths[0].substr(0, 22), "1 M429.29 570.71L431.8");
  const std::string end = "L429.29 429.29L300 500";
  EXPECT_EQ(Clip_Paths[0].substr(Clip_Paths[0].size() - end.size()), end);
  EXPECT_EQ(Clip_Paths[1], "2 M10 980L40 980L40 940L10 940Z");
  EXPECT_EQ(Svg_State().Clips, (std::vector<int>{1, 2}));
  Svg_Read_Fragment("grestore", Recorder);
  EXPECT_EQ(Svg_State().Clips, std::vector<int>{1});
}

TEST_F(Svg_Reader_Test, MoonPhaseUnderTranslationRotationAndScale) {
  // A crescent as the star map writes it: half the limb and half an
  // ellipse of half the width, filled gray and stroked.
  Svg_Read_Fragment("gsave\r\n  400  600 translate  90.0 rotate\r\n0 0   100 270 90 arc\r\n"
                    "   50  100 div 1 scale\r\n0 0   100 90 270 arc\r\n"
                    " gsave 0.85 setgray fill grestore\r\n stroke\r\ngrestore\r\n",
                    Recorder);
  ASSERT_EQ(Painted_Paths.size(), 2u);
  // Turned by 90 degrees, the limb begins right of the centre (400,
  // 1000 - 600) and passes 100 units above it; the terminator, squeezed
  // to half its width before the turn, 50 units below it.
  EXPECT_EQ(Painted_Paths[0].substr(0, 15), "fill M500 400L4");
  EXPECT_NE(Painted_Paths[0].find("L400 300L"), std::string::npos);
  EXPECT_NE(Painted_Paths[0].find("L400 450L"), std::string::npos);
  EXPECT_EQ(Painted_Paths[1], "stroke" + Painted_Paths[0].substr(4));
  EXPECT_EQ(Svg_State().Ctm.F, 1000);
}

TEST_F(Svg_Reader_Test, CommentsAndUnknownWords) {
  Svg_Read_Fragment("%", Recorder);
  EXPECT_TRUE(Svg_Comment_Open());
  Svg_Read_Fragment("% a comment\r\nnewpath 1 2 moveto 3 4 lineto stroke showpage quit", Recorder);
  EXPECT_FALSE(Svg_Comment_Open());
  EXPECT_EQ(Painted_Paths, std::vector<std::string>{"stroke M1 998L3 996"});
  // A procedure that calls itself stops.
  Svg_Read_Fragment("/pc {pc} def pc /loop {loop} def loop", Recorder);
  EXPECT_FALSE(Svg_Use_Star_Colour());
  // An unbalanced group runs to the end.
  Svg_Read_Fragment("/x {1 2 moveto", Recorder);
}

// -------------------------------------------------------- whole files

class Svg_Picture_Test : public Picture_Test {
 protected:
  Lines_List Painted(const std::function<void()>& draw) { return Picture_Test::Painted(Svg, draw); }
};

TEST_F(Svg_Picture_Test, HeaderSizesThePictureAsTheEpsPage) {
  Plot_Settings.Parameters = {"D24.12.2000", "Wa&b<c>.svg"};
  const auto lines = Lines(Svg, [] {});
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
  EXPECT_EQ(lines[1], "<!-- Creator: Pictor_K5 -->");
  EXPECT_EQ(lines[2].substr(0, 19), "<!-- CreationDate: ");
  // The EPS box of this picture is 696.8 by 522.7 points: 245.82 by
  // 184.40 mm at 0.35278 mm a point (the box rounds to tenths of a point).
  EXPECT_EQ(lines[3],
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "version=\"1.1\" width=\"245.82mm\" "
            "height=\"184.38mm\" viewBox=\"-1.764 -0.764 10242.528 7682.528\" stroke-linecap=\"butt\" "
            "xml:space=\"preserve\">");
  EXPECT_NEAR(696.8 * 0.35278, 245.82, 0.02);
  EXPECT_NEAR(522.7 * 0.35278, 184.38, 0.02);
  EXPECT_EQ(lines[4], "<title>Stellkart D24.12.2000 Wa&amp;b&lt;c&gt;.svg </title>");
  // The true stars' shape: its first tip at 67.5 degrees, the side
  // corner half as far out, 90 degrees on.
  const std::string shape = "<defs><path id=\"t\" d=\"M0.3827 -0.9239L-0.4619 -0.1913L";
  EXPECT_EQ(lines[6].substr(0, shape.size()), shape);
  EXPECT_EQ(lines.back(), "</svg>");
}

TEST_F(Svg_Picture_Test, LinesCirclesDiscsAndEllipses) {
  EXPECT_EQ(Painted([] {
              Draw_Line(3000, 200, -100, 100);
              Draw_Disc(100, 200, 12);
              Draw_Circle(100, 200, 40000);
              Draw_Ellipse(300, 400, 90, 0, 90, 600, 250);
              Draw_Ellipse(300, 400, 0, 0, 359.6, 60, 25);
              Draw_Ellipse(300, 400, 0, 360.4, 0, 60, 25);
            }),
            (Lines_List{
                "<g fill=\"#000000\" stroke=\"#000000\" stroke-width=\"3.528\" "
                "font-family=\"Times,'Nimbus Roman',serif\" font-size=\"117.59\">",
                // Clipped and written left to right.
                "<path d=\"M0 103L3000 200\"/>",
                "<circle class=\"f\" cx=\"100\" cy=\"200\" r=\"12\"/>",
                "<circle class=\"o\" cx=\"100\" cy=\"200\" r=\"40000\"/>",
                // Turned a quarter: the long axis upright, from its top.
                "<path class=\"o\" d=\"M300 -200A600 250 -90 0 0 50 400\"/>",
                "<path class=\"o\" d=\"M360 400A60 25 0 0 0 240 400A60 25 0 0 0 360 400\"/>",
                "<path class=\"o\" d=\"M360 400\"/>",
            }));
}

TEST_F(Svg_Picture_Test, StarsOfEveryKind) {
  const auto lines = Painted([] {
    Draw_Star(100, 200, 11, 24, 0, false, "HR 2491 -- Sirius");
    Draw_Star(100, 200, 40, 8, 0, true, "");
    Draw_Star(100, 200, 10, 20, 15, false, "");
  });
  ASSERT_EQ(lines.size(), 4u);
  // White rim 1.05 r + sep (0.48 points = 7.06 units), then the star.
  EXPECT_EQ(lines[1],
            "<circle class=\"w\" cx=\"100\" cy=\"200\" r=\"32.26\"/>"
            "<circle class=\"f\" cx=\"100\" cy=\"200\" r=\"24\"/><!-- HR 2491 - - Sirius -->");
  EXPECT_EQ(lines[2],
            "<circle class=\"v\" cx=\"100\" cy=\"200\" r=\"9.83\" stroke-width=\"3.53\"/>"
            "<circle class=\"o\" cx=\"100\" cy=\"200\" r=\"6\"/>");
  // A true star: the shape of eight spikes, white and black, turned and
  // sized; its first spike 67.5 degrees from the X axis (Y upward).
  EXPECT_EQ(lines[3],
            "<use class=\"w\" xlink:href=\"#t\" transform=\"translate(100 200) rotate(-15) scale(28.06)\"/>"
            "<use class=\"f\" xlink:href=\"#t\" transform=\"translate(100 200) rotate(-15) scale(20)\"/>");
  // A colour pair's second image: no white rim.
  Plot_Settings.Combine_Or = true;
  EXPECT_EQ(Painted([] { Draw_Star(100, 200, 11, 24, 0, false, ""); })[1],
            "<circle class=\"f\" cx=\"100\" cy=\"200\" r=\"24\"/>");
}

TEST_F(Svg_Picture_Test, TextsLabelsAndGreek) {
  const auto lines = Painted([] {
    Draw_Text(1000, 2000, "Vega & <Lyra>", 'c', 0);
    Draw_Text(1000, 2000, "turned", 'r', 90);
    Draw_Label(500, 600, "gsave rr ", "Two words", " r grestore", '2', 0, 10, 20);
    Draw_Label(500, 600, "gsave S ", "the Ori", " r grestore", 'w', 0, 0, 0);
  });
  ASSERT_EQ(lines.size(), 9u);
  // Baseline 1.25 shift units (r: 29.4) below, centred a fifth of one right.
  EXPECT_EQ(lines[1], "<text class=\"t\" x=\"1005.88\" y=\"2036.75\" text-anchor=\"middle\">Vega &amp; &lt;Lyra&gt;</text>");
  EXPECT_EQ(lines[2],
            "<text class=\"t\" transform=\"translate(1000 2000) rotate(-90)\" x=\"0\" y=\"36.75\" "
            "text-anchor=\"end\">turned</text>");
  // The rr font; the second word in r, on white halos; Y of the shift up.
  EXPECT_NE(lines[4].find("font-size=\"97.99\">"), std::string::npos);
  EXPECT_NE(lines[5].find("<text class=\"h\" x=\"510\" y=\"610.62\" stroke-width=\"36.75\">Two "
                          "<tspan font-style=\"normal\" font-size=\"117.59\">words</tspan></text>"),
            std::string::npos)
      << lines[5];
  // The Symbol font's size, the letter as Unicode.
  EXPECT_NE(lines[7].find("font-size=\"146.99\">"), std::string::npos);
  EXPECT_NE(lines[8].find(">&#952;</text>"), std::string::npos) << lines[8];
}

TEST_F(Svg_Picture_Test, FragmentsSetTheGroupsOfTheElements) {
  const auto lines = Painted([] {
    Write_Raw("gsave [40 60 5 60] 0 setdash\r\n");
    Draw_Line(0, 0, 100, 0);
    Write_Raw("grestore\r\n 500 500 100 0 360 arc clip\r\nnewpath\r\n");
    Draw_Line(0, 0, 100, 0);
    Write_Raw("%");
    Draw_Line(0, 0, 50, 0);
  });
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_NE(lines[0].find("stroke-dasharray=\"40,60,5,60\" stroke-dashoffset=\"0\""), std::string::npos);
  EXPECT_EQ(lines[2].substr(0, 37), "<clipPath id=\"c1\"><path d=\"M600 7180L");
  EXPECT_EQ(lines[3], "</g>");
  EXPECT_EQ(lines[4], "<g clip-path=\"url(#c1)\">");
  EXPECT_EQ(lines[5].find("stroke-dasharray"), std::string::npos);
  EXPECT_EQ(lines[6], "<path d=\"M0 0L100 0\"/>");
  // The PostScript comment the fragment opened takes the next line.
  EXPECT_EQ(lines[7], "<!-- <path d=\"M0 0L50 0\"/> -->");
}

}  // namespace
