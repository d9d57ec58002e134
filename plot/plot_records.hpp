#pragma once
// The records of the drawing interface (plot/plot_device.hpp): what the
// program asks for (Plot_Settings) and the open picture (Plot_Picture). The
// device layer and the screen's star images read them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class Output_File_Kind { None, Hpgl, Latex, Eps, Svg };

struct Plot_Settings_Record {
  Output_File_Kind Output_Kind = Output_File_Kind::None;
  std::string Output_Name;            // empty: "screen.hpg", "screen.ltx", "screen.eps", "screen.svg"
  bool Picture_Only = false;          // LaTeX picture group without document
  bool Landscape = false;             // PostScript landscape prologue
  char Border_Style = 'R';            // R rectangle, C circle, else none
  std::int32_t Background_Percent = 0;
  bool Gray_Stars = true;
  bool Svga_Wanted = false;
  std::string Svga_Driver = "SVGA256";
  std::uint8_t Svga_Mode = 4;
  bool Unrotated_Texts = false;       // LaTeX document omits the rotation package
  bool Stereo_Colour = false;
  bool Right_Eye_Green = true;
  std::int32_t Red_Percent = 100;
  std::int32_t Green_Percent = 75;
  bool Right_Eye_Pass = false;
  bool Combine_Or = false;
  bool Sizing_Only = false;
  // A picture at a chosen paper scale (a sun dial at true size): millimetres
  // per device unit, 0 for the screen's (its full height 184.32 mm), and the
  // picture's size in device units, 0 for the per cents of the screen that
  // Open_Picture is given. Every output language takes its scale from
  // Plot_Picture.Unit_Mm.
  double Paper_Unit_Mm = 0;
  std::int32_t Picture_Width_Wanted = 0;
  std::int32_t Picture_Height_Wanted = 0;
  std::string Program_Name = "Stellkart";
  // The command-line parameters as the program received them; written into
  // the file headers ("%%Title: ", "%The parameters of the program ").
  std::vector<std::string> Parameters;
};

// Filled by the program's option readers before Open_Picture.
extern Plot_Settings_Record Plot_Settings;

// What Open_Picture derives: sizes, physical units, screen colour state and
// the text geometry the programs use for their corner texts.
struct Plot_Picture_Record {
  std::int32_t Picture_Width = 0;
  std::int32_t Picture_Height = 0;
  std::int32_t Max_X = 639, Max_Y = 479;  // largest pixel coordinates
  double Unit_Mm = 0.024;                 // millimetres per device unit
  double Line_Width_Bp = 0.24;            // line width in the files, points
  // Screen colour state.
  int Max_Colour = 15;
  int Eye_Levels = 4;
  int Half = 7;
  int Level_Step = 3;
  int Fold_Level = 29;
  int Gray_Step = 1;
  int Eye_Bits = 2;
  int Red_Dim = 0, Green_Dim = 0;
  int Palette_Shift = 0;
  bool Many_Colours = false;
  int Background_Colour = 0;
  // Text geometry.
  std::uint8_t Text_Unit = 240;
  std::int32_t Text_Margin = 0;           // 2 x Text_Unit on both axes
  std::int32_t Right_Limit = 0, Right_Limit_2 = 0;    // W - 2u, W - 4u
  std::int32_t Bottom_Limit = 0, Bottom_Limit_2 = 0;  // H - 2u, H - 4u
  bool Screen_Open = false;
  // The output file could not be created: the picture went on, on the
  // screen only, and the run ends as a failure (Picture_End_Status).
  bool Output_Refused = false;
};

extern Plot_Picture_Record Plot_Picture;
