#pragma once
// The star map's options: one program-wide record filled from the parameter
// files and the command line, the reader of one item, and the settings
// derived once all items are applied.
//
// Options that belong to other records are stored there: the moment and
// place in Observing_Setup (common/observing.hpp), the output and screen
// choices in Plot_Settings (plot/plot_device.hpp), the projection's given
// fields in Map_Projection (map_projection.hpp), the catalogue choice in
// Catalogue (catalog/stars.hpp). Everything else, with the reference lines
// of the furniture, lives here.
//
// Units: magnitudes are whole cmag (hundredths of a magnitude, larger is
// fainter); angles are degrees unless a field says otherwise.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "programs/stellkart/map/furniture.hpp"

// The built-in list of directories for parameter files, orbital elements
// and the object databases: 100 characters, so its last entry is cut short.
inline constexpr const char* Default_Config_Dirs =
    "c:\\d\\sol_syst;c:\\d\\j\\d\\sol_syst;c:\\d\\stars;c:\\d\\stars\\atlas;"
    "/home/kestrup/public_html/data;/home/gue";
constexpr std::size_t Config_Dirs_Max = 100;

// The faintness base value that marks B as not given.
constexpr int Base_Not_Given = 2000;

// Accepted ranges of values that would otherwise break the map.
constexpr double Least_Field_Radius = 0.2;   // R, degrees
constexpr double Largest_Field_Radius = 360;
constexpr int Least_Side = 1;                // XS, YS, per cent of the screen
constexpr int Largest_Side = 255;

// One comet or orbital-element parameter, kept as typed (with its "$") for
// the comet pass, in the order the parameter files and then the command
// line give them.
struct Comet_Item {
  std::string Text;
  bool From_Command_Line = false;
};

struct Map_Options_Record {
  // Run.
  bool Batch = false;           // Q: end after the map, no key wait
  bool Status_Texts = true;     // NP clears: progress line and key hint
  bool No_Date = false;         // ND
  bool Print_Parameters = false;  // NDP
  std::string Config_Dirs = Default_Config_Dirs;  // LE, at most 100 characters

  // Twilight moments TE, TM, TB: the letter ('E', 'M', 'B'; ' ' none) and
  // the Sun's depth below the horizon.
  char Twilight_Kind = ' ';
  double Twilight_Depth = 12;

  // Stars.
  int Limit = 800;              // M: faintness limit
  bool Limit_Given = false;
  int Particle_Limit = 800;     // M#:#: solar-system particles
  int Faintness_Base = Base_Not_Given;  // B; see Derive_Settings
  bool Band_Map = false;        // E or G: base -300 when B is not given
  int Transform = 10;           // TR: cmag per step of the star images
  int Zenith_Extinction = 20;   // Z, cmag
  bool No_Refraction = false;   // NR: neither refraction nor extinction
  int Queue_Size = 150;         // Q1
  int Queue_Part = 100;         // Q2: part for compounding
  int Queue_Limit = -1;         // over M for components; -1: by catalogue
  bool Queue_Given = false;
  bool Overflow_Handling = true;
  bool Compounding = true;      // Q below 31 without a part turns it off
  int Read_Limit = 1300;        // derived: M + the queue's limit
  bool Hide_Faint = false;      // HF
  double Compose_Minutes = 6;   // CW, minutes of arc
  bool Compose_Given = false;
  int Label_Field = 0;          // LS: BSC field number (0 nothing)
  int Label_Start = 0, Label_Length = 0;      // LS#:# (text catalogues)
  int Comment_Field = 5;        // CS
  int Comment_Start = 0, Comment_Length = 0;  // CS#:#
  bool Marking = false;         // S:<char>[#]
  char Marking_Char = ' ';
  int Marking_Field = 9;        // BSC field, or the column for text input

  // Stereo pairs (S, SC, SM).
  bool Stereo = false;
  int Star_Parallax = 20;       // screen parallax for 1000 mas
  int Planet_Parallax = 20;     // for planets at 0.1 AU
  int Moon_Parallax = 20;       // for the Moon at 30 Earth radii
  int Shift_Percent = 100;      // of the standard shift of some 70 mm
  double Near_Viewpoint = 0;    // AU nearer than the Earth
  bool Mirror = false;          // SM

  // Solar-system bodies.
  bool Planets = true;          // PL, PL-; TS, RA, G, GR turn them off
  bool Planets_Explicit = false;  // PL given: the others leave them on
  int Next_Count = 0;           // PLN
  int Before_Count = 0;         // PLB
  double Time_Step = 1;         // days between positions
  int Body_Module = 1;          // bodies other than the Moon every #-th
  int Time_Module = 1;          // PLT: time labels of planets
  int Moon_Time_Module = 1;     // PLT#:#: of the Moon
  bool Moon_Module_Given = false;
  bool Show_Distances = false;  // SD
  bool Geocentric_Moon = true;  // NG clears

  // Databases.
  bool Planet_Poles = false;    // IP
  bool Minor_Maps = false;      // IM
  std::string Maps_Table = "maps.dbf";
  bool Objects = false;         // O
  std::string Objects_Table = "obj.dbf";
  std::string Objects_Maps = "A";
  bool Figures = false;         // CL[-]: constellation figures
  bool Boundaries = false;      // CB[-]: constellation boundaries
  char Constellation_Names = ' ';  // CN: 'A' abbreviations, CNL: 'L' Latin names; ' ' none (CN-)
  int Milky_Way_Steps = 0;      // MW[#]: outlines of the brightness steps 1 to # (MW: 1; MW-, MW0: none)

  // Picture.
  int X_Side = 100, Y_Side = 100;  // XS, YS, per cent of the screen
  int Line_Percent = 60;        // GR#: lines and texts, per cent of white
  int Line_Colour = 15;         // derived when the screen is open
  std::int32_t Cut_Shift_Hundredths = 0;  // BF#: hundredths of a millimetre

  // Reference lines and marks, and the border kind they need.
  Furniture_Settings Furniture;

  // Comet and orbital-element parameters, raw.
  std::vector<Comet_Item> Comet_Items;
  bool Command_Line_Given = false;
};

extern Map_Options_Record Map_Options;

// Every record the options fill back to its start: the run's defaults
// (clock and home place included).
void Reset_Map_Options();

// Applies one item of the command line or of a parameter file. Help, the
// help file and every rejected value end the run here; an item that
// matches no option is ignored.
void Dispatch_Option(std::string_view item);

// Reads the parameter files and then the command-line items (program
// arguments without the program name) and derives the settings.
void Read_Map_Parameters(const std::vector<std::string>& items);

// The settings that depend on several options: faintness base, queue
// sizes, read limit, the marking and label columns of text catalogues, the
// overflow handling of LaTeX output, refraction.
void Derive_Settings();
