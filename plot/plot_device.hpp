#pragma once
// The drawing interface of the graphics programs.
//
// A program fills Plot_Settings, opens a picture, draws in device units and
// closes the picture. Every element goes to the screen (the graphics screen
// or, in the batch build, the null screen) and, when an output file was
// chosen, the same element is appended to that file as HPGL, a LaTeX picture
// or Encapsulated PostScript.
//
// Device units: signed 32-bit, 1/16 of a screen pixel, origin at the top
// left of the picture, Y downward. Radii and semi-axes are unsigned 16-bit.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class Output_File_Kind { None, Hpgl, Latex, Eps };

struct Plot_Settings_Record {
  Output_File_Kind Output_Kind = Output_File_Kind::None;
  std::string Output_Name;            // empty: "screen.hpg", "screen.ltx", "screen.eps"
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

void Open_Picture(std::uint8_t x_percent, std::uint8_t y_percent);
void Close_Picture();

void Draw_Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void Draw_Parallel(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::int32_t px, std::int32_t py);
void Draw_Disc(std::int32_t x, std::int32_t y, std::uint16_t r);
void Draw_Circle(std::int32_t x, std::int32_t y, std::uint16_t r);
void Draw_Ellipse(std::int32_t x, std::int32_t y, double turn, double from, double to,
                  std::uint16_t a, std::uint16_t b);
void Draw_Star(std::int32_t x, std::int32_t y, std::int16_t star_class, std::int16_t radius,
               std::int16_t angle, bool variable, std::string_view comment);
void Draw_Text(std::int32_t x, std::int32_t y, std::string_view text, char letter,
               std::int16_t angle);
void Draw_Label(std::int32_t x, std::int32_t y, std::string_view prefix, std::string_view text,
                std::string_view suffix, char letter, std::int16_t angle, std::int16_t dx,
                std::int16_t dy);
// LaTeX and PostScript only: "% " and the text as one line; the text
// unchanged without a line end.
void Write_Comment(std::string_view text);
void Write_Raw(std::string_view text);

// The exit status of a run that ends after its picture: Exit_Failure when
// the picture's output file could not be created, else Exit_Ok.
int Picture_End_Status();

// Ends the program when a key was pressed (Q, X, Escape or an extended key
// close the picture first; any other key leaves the file without trailer).
void Poll_Quit();
// Ends the program for a key already read, as Poll_Quit does for a pressed
// one (a program that waits for a key with Read_Key hands it over here).
[[noreturn]] void Stop_On_Key(int key);
// False when no key was pressed; true when the pressed key is the given one
// (letters without regard to case); any other key ends the program as
// Poll_Quit does.
bool Poll_Key(char key);

// Reads the screen library's error result. A result of 0 with a message
// does nothing. Otherwise the screen is closed and, for a message, one line
// "message:  <number><error text>" and an empty line reach the console;
// the SVGA wish is dropped and the program goes on.
void Report_Graph_Error(std::string_view message);
