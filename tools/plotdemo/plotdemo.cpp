// Draws one picture with every operation of the plot device, to the screen
// and to an output file, for the tests and for a person to look at.
//
//   plotdemo [wP|wT|wT-|wH|wS][name] [LA] [B<char>] [BG#] [GR2] [SVGA...] [Q]
//
// wP, wT, wH, wS choose Encapsulated PostScript, a LaTeX document (wT- just
// the picture), HPGL or SVG, optionally followed by the file name; LA a landscape
// PostScript page; B the border (R, C or any other character for none);
// BG the background in per cent; GR2 black-and-white stars; Q ends without
// waiting for a key (the screen build waits otherwise).
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.hpp"
#include "common/keyboard.hpp"
#include "plot/plot_device.hpp"
#include "plot/star_tables.hpp"
#include "plot/svga_option.hpp"

namespace {

bool Quit_At_End = false;

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool Read_Option(std::string_view item) {
  if (!item.empty() && (item.front() == '-' || item.front() == '/')) item.remove_prefix(1);
  const std::string upper = Upper(item);
  Plot_Settings_Record& s = Plot_Settings;
  if (upper.rfind("WT-", 0) == 0) {
    s.Output_Kind = Output_File_Kind::Latex;
    s.Picture_Only = true;
    s.Output_Name = std::string(item.substr(3));
  } else if (upper.rfind("WT", 0) == 0 || upper.rfind("WP", 0) == 0 || upper.rfind("WH", 0) == 0 ||
             upper.rfind("WS", 0) == 0) {
    s.Output_Kind = upper[1] == 'T'   ? Output_File_Kind::Latex
                    : upper[1] == 'P' ? Output_File_Kind::Eps
                    : upper[1] == 'S' ? Output_File_Kind::Svg
                                      : Output_File_Kind::Hpgl;
    s.Output_Name = std::string(item.substr(2));
  } else if (upper == "LA") {
    s.Landscape = true;
  } else if (upper.rfind("BG", 0) == 0) {
    s.Background_Percent = std::atoi(upper.c_str() + 2);
  } else if (upper.size() == 2 && upper[0] == 'B') {
    s.Border_Style = upper[1];
  } else if (upper == "GR2") {
    s.Gray_Stars = false;
  } else if (upper == "Q") {
    Quit_At_End = true;
  } else if (!Read_Svga_Option(upper)) {
    Console_Line("Unknown parameter \"" + std::string(item) + "\".");
    return false;
  }
  return true;
}

bool Is_Latex() { return Plot_Settings.Output_Kind == Output_File_Kind::Latex; }

void Draw_Lines() {
  const std::int32_t w = Plot_Picture.Picture_Width, h = Plot_Picture.Picture_Height;
  Write_Comment("Lines crossing every edge, given both ways:");
  Draw_Line(-800, 1000, 1600, 1400);        // left edge
  Draw_Line(w + 500, 2000, w - 1500, 1600);  // right edge, right to left
  Draw_Line(3000, -600, 3400, 900);          // top edge
  Draw_Line(4000, h + 700, 3600, h - 900);   // bottom edge
  Draw_Line(5000, h - 600, 5000, h + 600);   // vertical across the bottom
  Draw_Line(-500, -500, w + 500, h + 500);   // corner to corner, both cut
  Draw_Line(-900, 300, 0, 700);              // left of the picture: nothing
  Draw_Line(2000, h + 10, 2600, h + 900);    // below the picture: nothing
  Write_Comment("A parallel through a point:");
  Draw_Line(1000, 6000, 3000, 6800);
  Draw_Parallel(1000, 6000, 3000, 6800, 1500, 5600);
}

void Draw_Round_Figures() {
  Write_Comment("Discs and circles of the sizes that change form:");
  std::int32_t x = 1000;
  for (std::uint16_t r : {4, 6, 8, 12, 16, 40, 200}) {
    Draw_Disc(x, 2600, r);
    Draw_Circle(x, 3300, static_cast<std::uint16_t>(r + 4));
    x += 500;
  }
  Draw_Circle(4800, 3300, 300);
  Write_Comment("Ellipse arcs, turned:");
  Draw_Ellipse(6500, 3000, 30, 0, 359, 600, 250);
  Draw_Ellipse(6500, 3000, -45.5, -90, 450.4, 400, 150);
  Draw_Ellipse(8200, 3000, 0, 10, 200, 500, 500);
}

void Draw_Stars() {
  Write_Comment("Stars, plain and variable, classes 0 to 120:");
  Init_Star_Tables();
  std::int32_t x = 700;
  for (int star_class : {0, 5, 10, 11, 30, 60, 90, 109, 110, 120}) {
    const auto radius = static_cast<std::int16_t>(Star_Radius(static_cast<std::uint8_t>(star_class)));
    const auto c = static_cast<std::int16_t>(star_class);
    Draw_Star(x, 4600, c, radius, 15, false, "class " + std::to_string(star_class));
    Draw_Star(x, 5300, c, radius, 0, true, "");
    x += 900;
  }
  Draw_Star(700, 4600, 0, static_cast<std::int16_t>(Star_Radius(0)), 15, false, "again, from the cache");
}

void Draw_Texts() {
  Write_Comment("Texts in every justification and angle:");
  const char letters[] = {'l', 'c', 'r', 'o', 'w'};
  std::int32_t y = 800;
  for (char letter : letters) {
    Draw_Text(7800, y, std::string("Text ") + letter, letter, 0);
    y += 350;
  }
  Draw_Text(9400, 1500, "turned 90", 'c', 90);
  Draw_Text(9000, 2400, "turned 360", 'l', 360);
  Draw_Text(8600, 6000, "turned -45", 'r', -45);
  Draw_Text(6000, 6500, "(paired) and unpaired) parenthesis", 'l', 0);
  Draw_Text(6000, 6900, "ends in a backslash\\", 'l', 0);
  Write_Comment("Labels with font switches, shifted:");
  const std::string_view prefix = Is_Latex() ? "\\tiny " : "gsave rr ";
  const std::string_view suffix = Is_Latex() ? "" : " r grestore";
  Draw_Label(1200, 7200, prefix, "Label left", suffix, 'l', 0, 40, -20);
  Draw_Label(3200, 7200, prefix, "Label boxed", suffix, '1', 30, 0, 0);
  Draw_Label(5200, 7200, prefix, "Two words", suffix, '2', 0, 30, 10);
  Draw_Label(7200, 7200, prefix, "Label right", suffix, 'r', 400, -30, 0);
  Write_Comment("Greek letters:");
  const std::string_view greek = Is_Latex() ? "$\\" : "gsave S ";
  const std::string_view greek_end = Is_Latex() ? "$" : " r grestore";
  Draw_Label(1200, 6500, greek, Is_Latex() ? "alpha" : "alf", greek_end, 'c', 0, 0, 0);
  Draw_Label(2000, 6500, greek, Is_Latex() ? "theta Ori" : "the Ori", greek_end, '2', 0, 0, 0);
  Draw_Label(2800, 6500, greek, Is_Latex() ? "xi" : "xi", greek_end, 'w', 0, 0, 0);
  Write_Raw(Is_Latex() ? "% raw text follows\r\n" : "0.5 setgray\r\n");
  Draw_Star(3600, 6500, 40, static_cast<std::int16_t>(Star_Radius(40)), 0, false, "gray star");
  Write_Raw(Is_Latex() ? "" : "0 setgray\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  Open_Standard_Descriptors();
  Plot_Settings.Program_Name = "Plotdemo";
  for (int i = 1; i < argc; ++i) {
    Plot_Settings.Parameters.emplace_back(argv[i]);
    if (!Read_Option(argv[i])) Stop_Program(Exit_Usage);
  }
  Open_Picture(100, 100);
  Draw_Lines();
  Draw_Round_Figures();
  Draw_Stars();
  Draw_Texts();
  if (!Quit_At_End) {
    Flush_Keys();
    Read_Key();
  }
  Close_Picture();
  return Exit_Ok;
}
