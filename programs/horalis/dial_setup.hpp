#pragma once
// The settings of the sun dial and the reading of its command line, with
// the help pages.
//
// Angles are degrees. The plane's normal points to azimuth Plane_Azimuth
// (kept as A - 180, so 0 is south, counted through west) and height
// Plane_Height. Values that cannot be used (a height beyond 90, a gnomon
// distance of 0, a printer that does not exist) are refused when read.
#include <cstdint>
#include <string>
#include <string_view>

struct Dial_Setup_Record {
  double Plane_Azimuth = 0;        // A - 180, degrees
  double Plane_Height = 0;         // degrees
  double Longitude = 16.60;        // degrees east
  double Time_Ahead = 0;           // degrees of hour angle (minutes / 4)
  double Time_Ahead_Minutes = 0;   // as given
  std::int32_t Shift_X = 0, Shift_Y = 0;  // per cent of the picture
  std::uint8_t Side_X = 100, Side_Y = 94; // per cent of the screen
  double Analemma_Hour = 12;       // zone time, hours
  double Gnomon_Distance = 1;      // R
  // G: R given in millimetres; the picture is written at true size (R is
  // then R mm on paper) on one page of its own size, or cut into pages of
  // the screen's size (Tiled).
  bool Gnomon_In_Mm = false;
  bool Tiled = false;
  bool Longitude_Given = false;    // L: the longitude correction is shown
  bool Short_Description = false;
  bool Bottom = false;
  bool Table_Wanted = false;
  std::string Table_Name = "Horalis.txt";
  bool Origin_At_Subgnomon = true;
  bool Time_Given = false;         // T: find the azimuth from a shadow
  double Shadow_Along = 1;         // AL
  double Shadow_Offset = 0;        // P
  bool Sun_Right = false;          // Left (false) or Right
  int Printer_Kind = 9;            // 9, 24 or 1
  bool Exposition = false;
  std::string Exposition_Name;     // empty: standard output
  std::string Comparison_Name;
  double Glass_Absorption = 0.10;
  double Glass_Index = 1.5;
  double Zenith_Extinction = 0.3;  // magnitudes
  bool Batch = false;              // Q
  bool No_Parameters = true;
};

extern Dial_Setup_Record Dial_Setup;

// Set when a file or printer of the run could not be written: the run goes
// on and ends with the failure status.
extern bool Dial_Output_Failed;

// Start-up: the observing setup, the time scales and the default settings.
void Init_Dial_Setup();

// Reads one command-line item (as typed). A bad item ends the run with its
// message and the help pages; "?", "-" and "H" end it with the help.
void Read_Dial_Option(std::string_view item);

// The six help pages on the console, a pending message first (empty: none);
// ends the run with the given status (Q at a prompt too).
[[noreturn]] void Show_Help(std::string_view message, int status);

// The latitude of the observing setup in degrees.
double Dial_Latitude();

// Reads the Z value (magnitudes, per cent with "%"): false when it is no
// usable value.
bool Read_Extinction(std::string_view text, double& magnitudes);
