// Real readers of the output files: Ghostscript renders the PostScript
// (and the picture shows what was drawn), hp2xx reads the HPGL, pdflatex
// compiles the LaTeX document with stand-ins for the "stars" font and the
// "rotate_m" package, which lie outside the system.

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "picture_fixture.hpp"
#include "tests/png_image.hpp"

namespace {

namespace fs = std::filesystem;

const std::string Stand_Ins = std::string(SKY_SOURCE_DIR) + "/tests/plot/device/stand_ins";
const std::string Demo = std::string(SKY_BIN_DIR) + "/plotdemo-batch";

// Runs a shell command in a folder; its exit status, its output in `said`.
int Run_In(const fs::path& folder, const std::string& command, std::string& said) {
  const std::string log = (folder / "run.log").string();
  const int status = std::system(("cd '" + folder.string() + "' && (" + command + ") > '" + log + "' 2>&1").c_str());
  said = Read_Whole(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Reader_Test : public Picture_Test {
 protected:
  void SetUp() override {
    Picture_Test::SetUp();
    folder_ = fs::temp_directory_path() / ("plot_readers_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    Picture_Test::TearDown();
  }
  fs::path folder_;
};

const char* Gs_Png = "gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=png16m -dEPSCrop -r72 ";

TEST_F(Reader_Test, GhostscriptShowsWhatWasDrawn) {
  // At 72 dpi one point is one pixel; a device unit is 0.024 mm = 0.068031 pt
  // and the picture (696.8 x 522.7 pt) fills the image from its box.
  Plot_Settings.Border_Style = ' ';
  const std::string eps = Draw(Output_File_Kind::Eps, [] {
    Draw_Disc(5120, 3840, 800);                 // centre (348.4, 261.4) pt, radius 54.4 pt
    Draw_Line(2000, 1000, 2000, 6000);          // x = 136.2 pt, from y 68 to 454 pt
    Draw_Circle(8000, 2000, 600);               // ring round (544.4, 386.7) pt, radius 40.8
    Draw_Star(8000, 6000, 20, 80, 0, false, "");  // disc of radius 5.4 pt
    Draw_Text(1000, 7000, "(Sirius) \\", 'l', 0);
  });
  std::ofstream(folder_ / "picture.eps", std::ios::binary) << eps;
  std::string said;
  ASSERT_EQ(Run_In(folder_, std::string(Gs_Png) + "-sOutputFile=picture.png picture.eps", said), 0) << said;
  EXPECT_EQ(said, "");
  const Rgb_Image png = Read_Png((folder_ / "picture.png").string());
  ASSERT_EQ(png.width, 697);
  ASSERT_EQ(png.height, 523);
  const int top = png.height;  // PNG rows count down from the top of the box
  EXPECT_TRUE(png.Dark(348, top - 261));          // inside the disc
  EXPECT_TRUE(png.Dark(348 + 45, top - 261));
  EXPECT_FALSE(png.Dark(348 + 60, top - 261));    // just outside
  EXPECT_GT(png.Dark_In(135, top - 300, 137, top - 300), 0);  // the line
  EXPECT_FALSE(png.Dark(130, top - 300));
  EXPECT_FALSE(png.Dark(544, top - 387));         // the ring's middle is empty
  EXPECT_GT(png.Dark_In(502, top - 390, 506, top - 384), 0);  // its left side
  EXPECT_TRUE(png.Dark(544, top - 114));          // the star at (544.4, 114.3) pt
  EXPECT_FALSE(png.Dark(544 + 8, top - 114));
  EXPECT_GT(png.Dark_In(68, top - 60, 140, top - 40), 20);    // the text at (68, 46) pt
  EXPECT_EQ(png.Dark_In(600, 0, 696, 80), 0);     // and nothing where nothing was drawn
}

TEST_F(Reader_Test, GhostscriptReadsTheDemoPictures) {
  std::string said;
  ASSERT_EQ(Run_In(folder_, Demo + " wPdemo.eps Q && " + Demo + " wPland.eps LA BC BG20 Q", said), 0) << said;
  for (const char* name : {"demo", "land"}) {
    EXPECT_EQ(Run_In(folder_, std::string(Gs_Png) + "-sOutputFile=" + name + ".png " + name + ".eps", said), 0)
        << said;
    EXPECT_EQ(said, "") << name;
  }
  const Rgb_Image png = Read_Png((folder_ / "demo.png").string());
  ASSERT_EQ(png.width, 697);
  EXPECT_TRUE(png.Dark(4000 * 0.068031, png.height - (7680 - 2600) * 0.068031));  // the big disc
}

TEST_F(Reader_Test, GhostscriptCropsWideAndTallPicturesToTheirBox) {
  // Box numbers of four digits: Ghostscript must still read the box, so the
  // cropped image has the picture's size (not the default page's).
  struct Case {
    std::uint8_t x_percent, y_percent;
    bool landscape;
    int width, height;  // pixels at 72 dpi: the box size rounded
  } cases[] = {{150, 100, false, 1045, 523}, {100, 200, false, 697, 1045},
               {255, 100, true, 523, 1777}};
  for (const Case& c : cases) {
    Plot_Settings.Landscape = c.landscape;
    const std::string eps = Draw(Output_File_Kind::Eps, [] {}, c.x_percent, c.y_percent);
    std::ofstream(folder_ / "wide.eps", std::ios::binary) << eps;
    std::string said;
    ASSERT_EQ(Run_In(folder_, std::string(Gs_Png) + "-sOutputFile=wide.png wide.eps", said), 0) << said;
    EXPECT_EQ(said, "");
    const Rgb_Image png = Read_Png((folder_ / "wide.png").string());
    EXPECT_EQ(png.width, c.width) << int(c.x_percent) << " " << int(c.y_percent);
    EXPECT_EQ(png.height, c.height) << int(c.x_percent) << " " << int(c.y_percent);
  }
}

// Random calls of every kind (a fixed sequence): texts full of parentheses,
// backslashes and percent signs, every justification letter, Greek and
// font-switch prefixes, coordinates up to the 32-bit ends. Ghostscript
// must read the whole file without an error.
TEST_F(Reader_Test, GhostscriptReadsRandomCalls) {
  std::uint32_t state = 2026;
  auto next = [&](std::uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % range;
  };
  auto coordinate = [&]() -> std::int32_t {
    switch (next(8)) {
      case 0: return std::numeric_limits<std::int32_t>::min();
      case 1: return std::numeric_limits<std::int32_t>::max();
      default: return static_cast<std::int32_t>(next(14000)) - 2000;
    }
  };
  auto text = [&] {
    static constexpr char Alphabet[] = "ab Z()\\%{}$ 1";
    std::string t;
    const std::uint32_t length = next(8) == 0 ? 300 : next(12);
    for (std::uint32_t i = 0; i < length; ++i) t += Alphabet[next(sizeof Alphabet - 1)];
    return t;
  };
  const std::pair<const char*, const char*> switches[] = {
      {"", ""}, {"gsave rr ", " r grestore"}, {"gsave S ", " r grestore"}, {"gsave s ", " grestore"}};
  const char letters[] = "lcrowLCROW12";
  const std::string eps = Draw(Output_File_Kind::Eps, [&] {
    for (int call = 0; call < 3000; ++call) {
      const std::int32_t x = coordinate(), y = coordinate();
      const char letter = letters[next(sizeof letters - 1)];
      const auto small = [&] { return static_cast<std::int16_t>(static_cast<int>(next(65536)) - 32768); };
      switch (next(9)) {
        case 0: Draw_Line(x, y, coordinate(), coordinate()); break;
        case 1: Draw_Parallel(x, y, coordinate(), coordinate(), coordinate(), coordinate()); break;
        case 2: Draw_Disc(x, y, static_cast<std::uint16_t>(next(3000))); break;
        case 3: Draw_Circle(x, y, static_cast<std::uint16_t>(next(3000))); break;
        case 4: Draw_Ellipse(x, y, next(100000) / 7.0 - 5000, next(5000) / 3.0 - 800,
                             next(5000) / 3.0 - 800, static_cast<std::uint16_t>(next(3000)),
                             static_cast<std::uint16_t>(next(3000)));
                break;
        case 5: Draw_Star(x, y, small(), static_cast<std::int16_t>(next(3000)), small(), next(2) == 0, text()); break;
        case 6: Draw_Text(x, y, text(), letter, small()); break;
        case 7: {
          const auto& [prefix, suffix] = switches[next(4)];
          Draw_Label(x, y, prefix, text(), suffix, letter, small(), small(), small());
          break;
        }
        default: Write_Comment(text()); break;
      }
    }
  });
  std::ofstream(folder_ / "random.eps", std::ios::binary) << eps;
  std::string said;
  EXPECT_EQ(Run_In(folder_, "gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=nullpage random.eps", said), 0) << said;
  EXPECT_EQ(said, "");
}

TEST_F(Reader_Test, Hp2xxReadsTheHpgl) {
  std::string said;
  ASSERT_EQ(Run_In(folder_, Demo + " wHdemo.hpg Q", said), 0) << said;
  ASSERT_EQ(Run_In(folder_, "hp2xx -m pbm -f demo.pbm demo.hpg", said), 0) << said;
  EXPECT_NE(said.find("Unexpected event(s):  0"), std::string::npos) << said;
  EXPECT_EQ(said.find("rror"), std::string::npos) << said;
  // The one command hp2xx passes over is the closing printer escape.
  EXPECT_NE(said.find("HPGL command(s) ignored: 1"), std::string::npos) << said;
  EXPECT_GT(fs::file_size(folder_ / "demo.pbm"), 1000u);
}

TEST_F(Reader_Test, PdflatexCompilesTheDocumentAndThePicture) {
  std::string said;
  ASSERT_EQ(Run_In(folder_, "bash '" + Stand_Ins + "/make_stars_font.sh' . && cp '" + Stand_Ins +
                             "/rotate_m.sty' .",
                said),
            0)
      << said;
  ASSERT_EQ(Run_In(folder_, Demo + " wTdemo.ltx Q && " + Demo + " wT-part.ltx Q", said), 0) << said;
  std::ofstream(folder_ / "outer.tex")
      << "\\documentclass{article}\n\\usepackage{rotate_m}\n\\begin{document}\n"
         "\\input{part.ltx}\n\\end{document}\n";
  for (const char* name : {"demo.ltx", "outer.tex"}) {
    EXPECT_EQ(Run_In(folder_, std::string("pdflatex -interaction=nonstopmode -halt-on-error ") + name, said), 0)
        << said;
  }
  EXPECT_TRUE(fs::exists(folder_ / "demo.pdf"));
  EXPECT_TRUE(fs::exists(folder_ / "outer.pdf"));
}

}  // namespace
