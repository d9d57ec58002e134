#pragma once
// Star catalogue input: the Bright Star Catalogue as a dBase table (the
// default), or the Hipparcos or Tycho main catalogue as fixed-column text.
// Every record reaches the star pass through the field values of the dBase
// reader (Field_Value 1, 2, ...) and the field numbers below, and is brought
// to one shape, Star_Record.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/block_reader.hpp"

enum class Catalogue_Source { Bsc, Hipparcos, Tycho };

// Start column (from 1) and width of one field of a text catalogue line.
struct Column_Spec {
  int Start = 1;
  int Width = 1;
};

constexpr int Max_Columns = 20;        // the eight fixed entries and the marking column
constexpr int Max_Label_Columns = 10;  // LS and CS label columns
constexpr int Bsc_Path_Max = 255;
inline constexpr const char* Default_Bsc_Path =
    "c:\\d\\j\\d\\stars;C:\\D\\BSC5\\;c:\\d\\stars\\bsc5;/home/kestrup/public_html/data;/home/guest/cats;g:\\cats";

// The catalogue of the run and how its records are read (module-wide).
struct Star_Catalogue {
  Catalogue_Source Source = Catalogue_Source::Bsc;
  std::string Bsc_Path = Default_Bsc_Path;  // option LB
  std::string Directory = "d:\\cats\\";     // text catalogues
  std::string File_Name;                    // text catalogues
  bool Selection = false;                   // the Tycho selection TYC_MAIN.SEL
  int Line_Length = 0;
  Column_Spec Columns[Max_Columns + 1];     // entries from 1
  int Column_Count = 0;
  Column_Spec Label_Columns[Max_Label_Columns + 1];
  int Label_Count = 0;
  // Field numbers of the roles (0 when the table lacks the field).
  int De_Field = 0, Ra_Field = 0, V_Field = 0, Vmx_Field = 0, Vmin_Field = 0, Parallax_Field = 0,
      Var_Field = 0, Hp_Field = 0;
  std::FILE* File = nullptr;  // an open text catalogue
  Block_Reader Reader;        // its lines are read through it
  std::string Found_Path;     // the text catalogue opened
  std::string Line;           // a copy of the last line read, where it is not lent
  std::string_view Line_View; // the last line read: in the reader's cache or Line
  // The places of the last text line converted, in degrees (valid when the
  // line had them).
  double Ra_Degrees = 0, De_Degrees = 0;
};

extern Star_Catalogue Catalogue;

// One star as the star pass receives it.
struct Star_Record {
  int32_t Number = 0;
  bool Has_Place = false;      // both coordinates given
  bool Has_Magnitude = false;  // V given
  int Ra_Cd = 0, De_Cd = 0;    // J2000 (or corrected), hundredths of a degree
  double Ra = 0, De = 0;       // degrees, as corrected when corrected
  int V = 0;                   // cmag
  bool Variable = false;       // VMX given
  int Vmx = 0, Vmin = 0;       // cmag
  int Parallax = 0;            // milliarcseconds
};

// Options HI and TI/TY: the text catalogue and its path rules. argument is
// what follows the two letters, as typed ("", "e:", "e:\data\", "hip2.dat",
// or for Tycho one character for the selection file).
void Select_Text_Catalogue(Catalogue_Source source, std::string_view argument);
// Option LB: the BSC search path (cut to 255 characters).
void Set_Bsc_Path(std::string_view path_list);
// S:<char># for text input: a marking entry of width 1 at the column; the
// field number it is read into.
int Add_Marking_Column(int column);
// LS#:# and CS#:#: a label entry (start column, length); its field number
// for a label read.
int Add_Label_Column(int start, int length);

// Opens the catalogue of the run and looks up its field numbers. On failure
// the text the star pass shows instead of stars.
bool Open_Catalogue(std::string& failure_text);
// After that failure text: where the catalogue of the run was looked for
// and how the set-up builds it (console lines).
void Explain_Missing_Catalogue();
void Close_Catalogue();
// The number of records of the open catalogue: the table's record count,
// or the lines of a text catalogue (a last line without its end counts).
int32_t Catalogue_Record_Count();
// Reads record (or line) n. With full set, all entries with their
// conversions; with full clear only the label columns (text catalogues).
bool Read_Star(int32_t n, bool full);
// The star of the record last read in full.
void Current_Star(int32_t n, Star_Record& star);

// A first look at record n for the star pass: the place only, so that a
// line of a text catalogue that lies outside the map costs no more than
// its two coordinates. BSC records are read whole (they are cheap). False
// at the end of the catalogue. Text lines: Has_Magnitude is left true
// until Complete_Star tells, except on a Tycho line without V (no
// magnitude, and the place 0 0, as the full conversion gives it).
bool Read_Star_Place(int32_t n, Star_Record& star);
// Completes the star of the last Read_Star_Place as Read_Star (n, true) and
// Current_Star give it, keeping the place as it stands (corrected or not).
void Complete_Star(int32_t n, Star_Record& star);

// The place correction of the run: precession from 2000.0 to the epoch.
// BSC places are corrected only beyond 3 years from 2000.0, text catalogue
// places always. True when places will be corrected.
bool Prepare_Place_Correction(double epoch);
void Correct_Place(Star_Record& star);
// A J2000 place (degrees) of another table of the map (objects, planet
// poles, atlas pages) corrected as the stars' places are: precessed to the
// prepared epoch when places are corrected, else left as it is.
void Correct_Sky_Place(double& declination, double& right_ascension);

// The conversion of one text catalogue line held in the field values (used
// by Read_Star; exposed for its tests).
void Convert_Text_Fields();

// The Tycho main catalogue in 24 declination belts of 7.5 degrees: the first
// line of each belt and one past the last.
extern const int32_t Tycho_Belt_Start[25];
// The belt holding a declination (0 to 11 north, 12 to 23 south).
int Tycho_Belt_Of(double declination);
// " belt" and the belt's middle declination in width 4, then "; outside:".
std::string Tycho_Belt_Text(int belt);
