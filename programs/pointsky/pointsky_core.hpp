#pragma once
// Pointsky: for one moment and place, the height, azimuth, hour angle,
// declination and air mass of up to 20 points of the sky, each a star of the
// Bright Star Catalogue (by HR number or Flamsteed/Bayer code) or a pair of
// coordinates. One point gives a verbose report, several a table.
#include <cstdint>
#include <string>
#include <string_view>

constexpr int Max_Points = 20;
constexpr double Not_Given = -999;

struct Sky_Point {
  double Ra = 0, De = 0;  // degrees, for the equinox of the run
  int V = -999, B_V = -999;  // mmag; -999 when unknown
  std::string Designation;   // at most 15 characters
};

// The run's points and options (module-wide).
struct Pointsky_Run {
  Sky_Point Points[Max_Points];
  int Count = 0;  // points given, also beyond the table's room
  double Pending_Ra = Not_Given, Pending_De = Not_Given;
  double Equinox = 2000.0;
  std::string Bsc_Path;  // LB
  bool Table_Open = false;
  int Rh_Field = 0, Dd_Field = 0, Name_Field = 0, V_Field = 0, B_V_Field = 0;
};
extern Pointsky_Run Pointsky;

// The computed values of one point.
struct Point_Values {
  double Ra = 0, De = 0;  // brought to the epoch of the moment
  double Geometric_Height = 0;
  double Height = 0;      // refracted when Refracted
  bool Refracted = false;
  double Azimuth = 0;     // astronomical: from the south through west
  double Hour_Angle = 0;  // hours
  double Air_Mass = 0;
};

// Starts a run: the observing defaults and an empty point table.
void Start_Pointsky();
// One command-line item. Errors end the run through the help.
void Pointsky_Item(std::string_view item);
// The record number of the star with this code (the text after the n), or
// 0 when no record matches.
int32_t Find_Designation(std::string_view code, std::string& not_found_text);
// After the items: the moment, then the values of every point.
void Finish_Points();
Point_Values Compute_Point(const Sky_Point& point);
void Report_One(const Point_Values& values);
void Report_Table();
// The help pages, after an optional message; ends the run with the status
// (Exit_Ok when asked for on purpose).
[[noreturn]] void Pointsky_Help(std::string_view message, int status);
