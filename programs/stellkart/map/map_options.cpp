/*
 * Turns the words of parameter files and of the command line into the settings the map is drawn
 * by. Read_Map_Parameters sends the words through Dispatch, which picks a reader by the first
 * letter. The readers write straight into the shared records Map_Options, Map_Projection and
 * Plot_Settings, so a later word can override an earlier one. A value out of range ends the run
 * through Refuse, so the readers return no error. Derive_Settings comes last and settles what
 * depends on several options, and Reset_Map_Options brings back the defaults before another set of
 * words.
 */
#include "programs/stellkart/map/map_options.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/refraction.hpp"
#include "catalog/stars.hpp"
#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/datetext.hpp"
#include "common/files.hpp"
#include "common/observing.hpp"
#include "plot/plot_device.hpp"
#include "plot/svga_option.hpp"
#include "programs/stellkart/map/map_help.hpp"
#include "programs/stellkart/map/map_projection.hpp"

// Filled by the readers below. Reset_Map_Options restores it by assigning a fresh record, so a
// default belongs in the declaration of the field and not in this code.
Map_Options_Record Map_Options;

namespace {

// The galactic north pole: right ascension as sidereal time, declination.
constexpr double Galactic_Pole_Hours = 12.857286666665459;
// In degrees, while Pole_Latitude is kept in radians; Read_Galactic_Map converts it. The right
// ascension above is in hours and is stored as it stands.
constexpr double Galactic_Pole_Declination = 27.1283;
// Galactic longitude 0 lies at azimuth 303 seen from the galactic pole,
// and longitudes grow against the azimuth (toward the east, as right
// ascensions do): longitude l is at azimuth 303 - l.
constexpr double Galactic_Azimuth_Offset = 303;
constexpr double Default_Ecliptic_Longitude = 90;
// Radius and side are shared by the E and G maps, so a change here alters both.
constexpr double Band_Map_Radius = 67;
constexpr int Band_Map_Side = 50;
constexpr int Ecliptic_Map_Limit = 500;
// In cmag, so the limit is magnitude -0.02, which just a few of the brightest stars pass; the grid
// sheet is to stay nearly free of stars.
constexpr int Grid_Map_Limit = -2;
constexpr double Grid_Map_Sidereal = 12;
constexpr int Least_Zenith_Extinction = 15;
// X and Y shifts: a larger shift shows nothing of the sky and would leave
// the 32-bit range of the device units.
constexpr double Largest_Shift = 1000;
// LL: dashes of more than a few turns mean nothing, and beyond 2^31 degrees
// the angle reduction stops the run.
constexpr double Largest_Segment = 1000;
// MW#: the Milky Way's brightness steps in the outline table.
constexpr int Milky_Way_Most_Steps = 5;

// Never returns, so code after a check that calls it can take the value as accepted.
[[noreturn]] void Refuse(std::string_view message) { Show_Help(message, Exit_Usage); }

// The readers of the common parameters have written their complaint.
void Require(bool accepted) {
  // One blank and not an empty string: Show_Help would take an empty message as none and go on to
  // the first page without the prompt, and the complaint just written could scroll away.
  if (!accepted) Refuse(" ");
}

// Gives '\0' past the end, so a test for an optional character, as in At(u, 2) == '-', simply
// fails on a short item. Indexes here count from 0, while the positions passed to Param_Int_At and
// Param_Real_At count from 1: the number in "LS5" is at position 3.
char At(std::string_view u, std::size_t i) { return i < u.size() ? u[i] : '\0'; }

// The complaint of a value outside its interval, worded as those of the
// common parameters.
std::string Interval_Text(std::string_view name, std::string_view meaning, std::string_view low,
                          std::string_view high) {
  // For LL the result is "The LL parameter (length of line segments / 1 degree) is not in the
  // <-1000,1000> interval." The bounds come in as text, so they must be changed together with the
  // constants that the callers test.
  return "The " + std::string(name) + " parameter (" + std::string(meaning) + ") is not in the <" +
         std::string(low) + "," + std::string(high) + "> interval.";
}

// For options that fix the pole of the map. An explicit PL or PL- wins in either order: read
// earlier, it blocks this change; read later, it sets Planets itself.
void Planets_Off_Unless_Given() {
  if (!Map_Options.Planets_Explicit) Map_Options.Planets = false;
}

// A grid step in degrees as the furniture counts it: 5-degree units, at
// least one.
int Grid_Step(int degrees) { return std::max(1, degrees / 5); }

// The border kind is held in two records, one for the plot device and one for the furniture.
// Setting both here keeps them equal; a blank stands for no border.
void Set_Border(char kind) {
  Plot_Settings.Border_Style = kind;
  Map_Options.Furniture.Border_Kind = kind;
}

// B{R|C|M|F[#]}[-]
void Read_Border(const std::string& u) {
  const char kind = u[1];
  if (At(u, 2) == '-') {
    Set_Border(' ');
    return;
  }
  Set_Border(kind);
  // The shift is kept in hundredths: BF2.5 stores 250. A plain BF leaves an earlier shift as it
  // was.
  if (kind == 'F' && u.size() > 2)
    Map_Options.Cut_Shift_Hundredths = Round_Nearest(Param_Real_At(u, 3) * 100);
}

// The letters R, C, M, F and G are tried first; what is left is read as a number, so B-200 reaches
// the faintness base.
void Read_B(const std::string& u) {
  const char second = u[1];
  if (second == 'R' || second == 'C' || second == 'M' || second == 'F')
    Read_Border(u);
  else if (second == 'G')
    Plot_Settings.Background_Percent = Param_Int_At(u, 3);
  else
    Map_Options.Faintness_Base = Param_Int(u);
}

// LS#[:#] and CS#[:#]: a field number, or for text catalogues a start
// column and a length.
void Read_Star_Text(const std::string& u, int& field, int& start, int& length) {
  // The first number is stored both as a field and as a start column, because a later HI or TI may
  // still change the catalogue; Derive_Settings picks the meaning. LS10:5 gives field 10, start 10
  // and length 5. LS10 gives length 0, which means no label with a text catalogue.
  const int items = Item_Count(':', u);
  const int first = Param_Int_At(Item_At(':', 1, u), 3);
  field = first;
  start = first;
  length = items >= 2 ? Param_Int_At(Item_At(':', 2, u), 1) : 0;
}

void Read_C(const std::string& u) {
  Furniture_Settings& f = Map_Options.Furniture;
  switch (u[1]) {
    case 'R': f.Central_Cross = At(u, 2) != '-'; break;
    case 'S': Read_Star_Text(u, Map_Options.Comment_Field, Map_Options.Comment_Start, Map_Options.Comment_Length); break;
    case 'T': Require(Read_Temperature()); break;
    case 'W': {
      Map_Options.Compose_Minutes = Param_Real_At(u, 3);
      // Zero or less clears the flag, so CW0 also takes back an earlier CW.
      Map_Options.Compose_Given = Map_Options.Compose_Minutes > 0;
      break;
    }
    case '-': f.Colures = false; break;
    case 'L': Map_Options.Figures = At(u, 2) != '-'; break;
    case 'B': Map_Options.Boundaries = At(u, 2) != '-'; break;
    // A blank means no names. A third character other than - or L, or none at all, gives the
    // abbreviations.
    case 'N': Map_Options.Constellation_Names = At(u, 2) == '-' ? ' ' : At(u, 2) == 'L' ? 'L' : 'A'; break;
    default:
      f.Colures = true;
      // The step is counted in units of 5 degrees: C10 gives 2, and C3 gives 3 / 5 = 0, which is
      // raised to 1.
      f.Colure_Step = Grid_Step(Param_Int(u));
  }
}

void Read_Declination() {
  double degrees = 0;
  // The shared reader complains in the words of the F option, so the refusal adds that the
  // declination was meant. It works on the current parameter, which Dispatch has set, and not on
  // an argument.
  if (!Read_Ranged(3, "F", "Latitude", degrees, 'D', 90)) Refuse("(Declination is meant, in fact.)");
  Map_Projection.Pole_Latitude = Deg_To_Rad(degrees);
  Map_Projection.Pole_Latitude_Given = true;
}

// E[#]: a cylinder centred on the ecliptic longitude.
void Read_Ecliptic_Map(const std::string& u) {
  Map_Projection.Surface = Cylinder;
  // Radius, side and limit are overwritten even if given before, so R, YS and M must follow E to
  // have effect. For the longitude, E-400 leaves -40 after fmod, and Bas_Int makes it 320.
  Map_Projection.Field_Radius = Band_Map_Radius;
  Map_Projection.Below_Request = true;
  // Reduced into [0, 360): any longitude is one of these, and values of
  // -359 and below would read as "not given".
  Map_Projection.Central_Longitude =
      u.size() > 1 ? Bas_Int(std::fmod(Param_Real(u), 360), 360) : Default_Ecliptic_Longitude;
  Map_Options.Y_Side = Band_Map_Side;
  Map_Options.Limit = Ecliptic_Map_Limit;
  Map_Options.Band_Map = true;
}

// G[#]: a cylinder along the galactic equator.
void Read_Galactic_Map(const std::string& u) {
  Map_Projection.Surface = Cylinder;
  Map_Projection.Field_Radius = Band_Map_Radius;
  Map_Projection.Below_Request = true;
  Map_Projection.Pole_Sidereal = Galactic_Pole_Hours;
  Map_Projection.Pole_Latitude = Deg_To_Rad(Galactic_Pole_Declination);
  Map_Projection.Pole_Latitude_Given = true;
  const double longitude = u.size() > 1 ? std::fmod(Param_Real(u), 360) : 0;
  // G0 is at azimuth 303. G310 gives 303 - 310 = -7, which Bas_Int brings to 353.
  Map_Projection.Central_Azimuth = Bas_Int(Galactic_Azimuth_Offset - longitude, 360);
  Map_Options.Y_Side = Band_Map_Side;
  // Makes Derive_Settings take -300 as the faintness base when no B was given. Unlike E, this map
  // leaves the faintness limit alone.
  Map_Options.Band_Map = true;
  Planets_Off_Unless_Given();
}

// GR, GR-, GRI[-], GRO[-], GR#.
void Read_Grid(const std::string& u) {
  Furniture_Settings& f = Map_Options.Furniture;
  // Just the bare GR also moves the pole, lowers the limit and turns the planets off. The longer
  // forms each change a single setting.
  if (u.size() == 2) {
    f.Grid_Mask = true;
    Map_Projection.Pole_Sidereal = Grid_Map_Sidereal;
    Map_Projection.Below_Request = true;
    Map_Options.Limit = Grid_Map_Limit;
    Planets_Off_Unless_Given();
    return;
  }
  switch (u[2]) {
    case '-': f.Grid_Mask = false; break;
    case 'I': f.Inner_Scale = At(u, 3) != '-'; break;
    case 'O': f.Outer_Scale = At(u, 3) != '-'; break;
    default: {
      // 2 is a code for black and white stars; other numbers are a brightness. GR60 gives 60, GR1
      // is raised to 3 and GR250 is cut to 100.
      const int percent = Param_Int_At(u, 3);
      if (percent == 2)
        Plot_Settings.Gray_Stars = false;
      else  // a line colour is at least a dim gray, at most white
        Map_Options.Line_Percent = std::clamp(percent, 3, 100);
    }
  }
}

void Read_H(const std::string& u, std::string_view typed) {
  Furniture_Settings& f = Map_Options.Furniture;
  switch (u[1]) {
    // The path comes from the item as typed, to keep its letter case. It is empty when nothing
    // follows HI.
    case 'I': Select_Text_Catalogue(Catalogue_Source::Hipparcos, typed.substr(2)); break;
    case 'C':
      if (At(u, 2) == '-') {
        f.Height_Circles = false;
      } else {
        f.Height_Circles = true;
        // HC10 sets a step of 2 units; a bare HC turns the circles on and keeps the step as it
        // was.
        if (u.size() > 2) f.Height_Step = Grid_Step(Param_Int_At(u, 3));
      }
      break;
    case 'F': Map_Options.Hide_Faint = true; break;
    case 'O':
      // HO and HOR act alike, since the third letter is not looked at. The two horizon switches
      // are cleared as by NI, so an IB read later brings the stars below the horizon back.
      Map_Projection.Surface = Cylinder;
      Map_Projection.Below_Horizon = false;
      Map_Projection.Below_Request = false;
      Map_Projection.Horizon_Mode = true;
      break;
    // An unknown second letter is passed over without a complaint.
    default: break;
  }
}

void Read_I(const std::string& u, std::string_view typed) {
  switch (u[1]) {
    case 'P': Map_Options.Planet_Poles = true; break;
    case 'M': {
      Map_Options.Minor_Maps = true;
      // Taken as typed to keep the letter case: IMcoast opens the table coast.dbf, a bare IM
      // maps.dbf.
      const std::string name(typed.substr(2));
      Map_Options.Maps_Table = (name.empty() ? std::string("maps") : name) + ".dbf";
      break;
    }
    case 'E': Map_Options.Furniture.Ecliptic_Marks = true; break;
    case 'B':
      // Asked for last, so it holds whatever an earlier NI said.
      Map_Projection.Below_Request = true;
      Map_Projection.Below_Horizon = true;
      break;
    default: break;
  }
}

void Read_L(const std::string& u, std::string_view typed) {
  switch (u[1]) {
    case 'A': Plot_Settings.Landscape = true; break;
    case 'B': Set_Bsc_Path(typed.substr(2)); break;
    // Cut to Config_Dirs_Max characters. The @ files are read one after another with the list as
    // it then stands, so an LE inside one of them counts for those that follow.
    case 'E': Map_Options.Config_Dirs = std::string(typed.substr(2, Config_Dirs_Max)); break;
    case 'L': {
      const double length = Param_Real_At(u, 3);
      // Written as a negated <= so that a value that is not a number is refused too; a plain >
      // would let it through. The tests of R and of the shifts have the same form for the same
      // reason.
      if (!(std::fabs(length) <= Largest_Segment))
        Refuse(Interval_Text("LL", "length of line segments / 1 degree", "-1000", "1000"));
      // Half the length is kept: LL2 stores 1.
      Map_Options.Furniture.Half_Segment = length / 2;
      break;
    }
    case 'S': Read_Star_Text(u, Map_Options.Label_Field, Map_Options.Label_Start, Map_Options.Label_Length); break;
    // Whatever is not a letter of this switch counts as a longitude. The reader takes it from the
    // current parameter, as the readers called without an argument do.
    default: Require(Read_Longitude());
  }
}

// MW[#|-]: the outlines of the Milky Way's brightness steps 1 to #.
void Read_Milky_Way(const std::string& u) {
  // MW alone means step 1, MW3 steps 1 to 3, and MW- and MW0 both give 0, no outlines. MW6 is
  // refused.
  int steps = 1;
  if (At(u, 2) == '-')
    steps = 0;
  else if (u.size() > 2)
    steps = Param_Int_At(u, 3);
  if (steps < 0 || steps > Milky_Way_Most_Steps)
    Refuse(Interval_Text("MW", "brightness steps of the Milky Way", "0", "5"));
  Map_Options.Milky_Way_Steps = steps;
}

void Read_M(const std::string& u) {
  if (u[1] == 'O') {
    Map_Options.Furniture.Months = At(u, 2) != '-';
    return;
  }
  if (u[1] == 'W') {
    Read_Milky_Way(u);
    return;
  }
  // M650:900 sets 650 for the stars and 900 for the particles; without a second number the
  // particle limit stays as it was. MO and MW have been taken out before, so a number is expected
  // here.
  Map_Options.Limit = Param_Int(Item_At(':', 1, u));
  Map_Options.Limit_Given = true;
  if (Item_Count(':', u) >= 2) Map_Options.Particle_Limit = Text_Int(Item_At(':', 2, u));
}

void Read_N(const std::string& u) {
  switch (u[1]) {
    case 'B': Set_Border(' '); break;
    case 'E': Map_Options.Furniture.Equator = false; break;
    case 'D':
      Map_Options.No_Date = true;
      if (At(u, 2) == 'P') Map_Options.Print_Parameters = true;
      break;
    case 'G': Map_Options.Geocentric_Moon = false; break;
    case 'R': Map_Options.No_Refraction = true; break;
    case 'P': Map_Options.Status_Texts = false; break;
    case 'I':
      Map_Projection.Below_Horizon = false;
      Map_Projection.Below_Request = false;
      break;
    default: break;
  }
}

// O[<name>][:<string>]: the table name as typed, the map word upper-cased.
void Read_Objects(const std::string& u, std::string_view typed) {
  Map_Options.Objects = true;
  // The first item still begins with the letter O, which substr(1) drops: Ostars:b gives the table
  // stars.dbf and the map word B. A bare O gives obj.dbf and A.
  const std::string name = Item_At(':', 1, typed).substr(1);
  Map_Options.Objects_Table = (name.empty() ? std::string("obj") : name) + ".dbf";
  const std::string maps = Item_At(':', 2, u);
  Map_Options.Objects_Maps = maps.empty() ? std::string("A") : maps;
}

// The time between planetary positions: days, or hours with H, minutes
// with M after the number.
double Step_Days(const std::string& item) {
  // 6H gives 6 / 24 = 0.25 day and 90M gives 90 / 1440 = 0.0625 day. Without a letter the number
  // is in days already.
  std::size_t cut = item.find('H');
  double divisor = 24;
  if (cut == std::string::npos) {
    cut = item.find('M');
    divisor = 24 * 60;
  }
  if (cut == std::string::npos) return Param_Real_At(item, 1);
  return Param_Real_At(item.substr(0, cut), 1) / divisor;
}

// PLN#[:step[:module]], PLB#..., PLT#[:#], PL, PL+, PL-.
void Read_Planets(const std::string& u) {
  Map_Options_Record& o = Map_Options;
  const std::string first = Item_At(':', 1, u);
  const int items = Item_Count(':', u);
  switch (At(u, 2)) {
    case '\0':
    case '+':
      o.Planets = true;
      o.Planets_Explicit = true;
      break;
    case '-':
      o.Planets = false;
      o.Planets_Explicit = true;
      break;
    case 'N':
    case 'B': {
      (u[2] == 'N' ? o.Next_Count : o.Before_Count) = Param_Int_At(first, 4);
      // PLN5:6H:2 asks for five next positions, 0.25 day apart, with module 2. PLN and PLB share
      // one step and one module, so the last one given holds for both. A module under 1 is raised
      // to 1.
      if (items >= 2) o.Time_Step = Step_Days(Item_At(':', 2, u));
      if (items >= 3) o.Body_Module = std::max<int>(1, Param_Int_At(Item_At(':', 3, u), 1));
      break;
    }
    case 'T':
      o.Time_Module = Param_Int_At(first, 4);
      if (items >= 2) {
        o.Moon_Time_Module = Param_Int_At(Item_At(':', 2, u), 1);
        // Keeps Derive_Settings from copying the planets' module over the Moon's, which matters
        // for PLT5:0, where the Moon has its own 0.
        o.Moon_Module_Given = true;
      }
      break;
    default: break;
  }
}

void Read_P(const std::string& u) {
  switch (At(u, 1)) {
    case 'R': Require(Read_Pressure()); return;
    case 'L': Read_Planets(u); return;
    case '\0':
    case 'N':
    case 'S': break;
    // Leaves before the pole settings; just a bare P, PN and PS break out of the switch to reach
    // them.
    default: return;
  }
  Map_Projection.Pole_Centred = true;
  Map_Projection.South = At(u, 1) == 'S';
  // The label tops depend on the third letter alone: PS puts the south pole in the centre with
  // tops toward north, PSS turns the tops south.
  Map_Projection.Tops_North = At(u, 2) != 'S';
}

// Q#[:#[:#]]: size, part for compounding, limit over M.
void Read_Queue(const std::string& u) {
  Map_Options_Record& o = Map_Options;
  const int items = Item_Count(':', u);
  o.Queue_Size = Param_Int(Item_At(':', 1, u));
  o.Queue_Given = true;
  // Switched on again with each Q, because an earlier small size may have cleared them.
  o.Overflow_Handling = true;
  o.Compounding = true;
  if (items >= 2) {
    o.Queue_Part = Param_Int_At(Item_At(':', 2, u), 1);
  } else if (o.Queue_Size < 150) {
    // A small queue gets its part from its size: Q100 gives 80. Under 31 nothing would be left to
    // share out, so Q30 gives 30 with overflow handling and compounding off. Q0 ends with a part
    // of 0 and, further down, a limit of 0 as well. From 150 up the part keeps its value.
    o.Queue_Part = o.Queue_Size - 20;
    if (o.Queue_Size < 31) {
      o.Queue_Part = o.Queue_Size;
      o.Overflow_Handling = false;
      o.Compounding = false;
    }
  }
  if (items >= 3)
    o.Queue_Limit = Param_Int_At(Item_At(':', 3, u), 1);
  else if (o.Queue_Part == 0)
    o.Queue_Limit = 0;
}

void Read_Right_Ascension() {
  double degrees = 0;
  Require(Read_Ranged(3, "RA", "Right Ascension", degrees, 'D', 360));
  // Degrees become hours at 15 to the hour: RA270 gives 18, the same pole as TS18.
  Map_Projection.Pole_Sidereal = Bas_Int(degrees / 15, 24);
  Planets_Off_Unless_Given();
}

void Read_R(const std::string& u) {
  switch (u[1]) {
    case 'A': Read_Right_Ascension(); break;
    case 'H': Require(Read_Humidity()); break;
    // Whole turns dropped: the turn stays the same and texts keep angles
    // a 16-bit number can hold.
    case 'O': Map_Projection.Rotation = std::fmod(Param_Real_At(u, 3), 360); break;
    case '-':
      // Two switches, one for the map's own labels and one for the plot device, have to agree, so
      // both are set here.
      Map_Projection.No_Label_Turn = true;
      Plot_Settings.Unrotated_Texts = true;
      break;
    default: {
      const double radius = Param_Real(u);
      if (!(radius >= Least_Field_Radius && radius <= Largest_Field_Radius))
        Refuse(Interval_Text("R", "vertical radius of the field", "0.2", "360"));
      Map_Projection.Field_Radius = radius;
      Map_Projection.Radius_Given = true;
    }
  }
}

// SC[#|-|B|G|R#]: colour stereo pair, full width.
void Read_Colour_Stereo(const std::string& u) {
  Map_Options.Stereo = true;
  // Cleared by each form of SC, even SC-, which takes back the colour but keeps the stereo pair. A
  // percentage meant to stay must be given after it.
  Map_Options.Shift_Percent = 0;
  Plot_Settings.Stereo_Colour = true;
  switch (At(u, 2)) {
    case '\0': break;
    case '-': Plot_Settings.Stereo_Colour = false; break;
    case 'B': Plot_Settings.Right_Eye_Green = false; break;
    case 'G': Plot_Settings.Right_Eye_Green = true; break;
    // The number after SCR starts one place later than that of the green share below. Both are
    // held within 1 to 100, so 0 becomes 1.
    case 'R': Plot_Settings.Red_Percent = std::clamp<int>(Param_Int_At(u, 4), 1, 100); break;
    default: Plot_Settings.Green_Percent = std::clamp<int>(Param_Int_At(u, 3), 1, 100);
  }
}

// S[#[!#[!#]][:#[:#]]: screen parallaxes of stars, planets and the Moon
// (each defaults to the one before), per cent of the standard shift,
// nearer viewpoint.
void Read_Stereo(const std::string& u) {
  Map_Options_Record& o = Map_Options;
  const std::string first = Item_At(':', 1, u);
  const int pieces = Item_Count('!', first);
  const std::string star = Item_At('!', 1, first);
  // A bare S, or one that goes straight on with a colon, keeps the star parallax as it was.
  if (star.size() > 1) o.Star_Parallax = Param_Int(star);
  o.Planet_Parallax = pieces >= 2 ? Param_Int_At(Item_At('!', 2, first), 1) : o.Star_Parallax;
  o.Moon_Parallax = pieces >= 3 ? Param_Int_At(Item_At('!', 3, first), 1) : o.Planet_Parallax;
  const int items = Item_Count(':', u);
  if (items >= 2) o.Shift_Percent = Param_Int_At(Item_At(':', 2, u), 1);
  if (items >= 3) o.Near_Viewpoint = Param_Real_At(Item_At(':', 3, u), 1);
  // A bare S turns stereo on with the values at hand. S0 turns it off, since planets and the Moon
  // follow the 0 of the stars, while S0!5 leaves it on.
  o.Stereo = u.size() == 1 || o.Star_Parallax != 0 || o.Planet_Parallax != 0 || o.Moon_Parallax != 0;
}

void Read_S(const std::string& u, std::string_view typed) {
  if (u.size() > 1 && u[1] == ':') {
    // S: with no character after it has nothing to mark and is dropped.
    if (typed.size() < 3) return;
    Map_Options.Marking = true;
    // From the item as typed, because upper and lower case are different marks. A field number may
    // follow at once, as in S:A9.
    Map_Options.Marking_Char = typed[2];
    if (u.size() > 3) Map_Options.Marking_Field = Param_Int_At(u, 4);
    return;
  }
  // Has to come before the switch: an option that belongs to the screen would otherwise end in
  // Read_Stereo and be read as a parallax.
  if (Read_Svga_Option(u)) return;
  switch (At(u, 1)) {
    // An SV item not taken above is dropped here, so that it does not count as a parallax either.
    case 'V': return;
    case 'C': Read_Colour_Stereo(u); return;
    case 'M':
      Map_Options.Stereo = true;
      Map_Options.Mirror = true;
      Map_Options.Shift_Percent = 190;
      return;
    case 'D': Map_Options.Show_Distances = At(u, 2) != '-'; return;
    default: Read_Stereo(u);
  }
}

// TE[#], TM[#], TB[#]: the search for the twilight starts at noon.
void Read_Twilight(const std::string& u) {
  Map_Options.Twilight_Kind = u[1];
  // TE alone means 12 degrees below the horizon; TE18 gives 18. The kind is kept as the letter
  // itself, E, M or B.
  Map_Options.Twilight_Depth = u.size() > 2 ? Param_Real_At(u, 3) : 12;
  Give_Time(12, 0, 0, 0);
}

void Read_T(const std::string& u, std::string_view typed) {
  switch (u[1]) {
    case 'T': Require(Read_Tt()); break;
    case 'E':
    case 'M':
    case 'B': Read_Twilight(u); break;
    case 'S': {
      double hours = 0;
      Require(Read_Ranged(3, "TS", "Sidereal Time", hours, 'H', 24));
      Map_Projection.Pole_Sidereal = Bas_Int(hours, 24);
      Planets_Off_Unless_Given();
      break;
    }
    case 'R': {
      // The coefficient divides the faintness scale into star sizes.
      const std::int32_t transform = Round_Nearest(Param_Real_At(u, 3));
      // Tested after the rounding, so TR0.4, which rounds to 0, is refused like TR0.
      if (transform == 0) Refuse("Transformation coefficient Tr cannot be 0.");
      Map_Options.Transform = transform;
      break;
    }
    case 'I':
    case 'Y': Select_Text_Catalogue(Catalogue_Source::Tycho, typed.substr(2)); break;
    default: Require(Read_Time());
  }
}

void Read_Output(const std::string& u, std::string_view typed) {
  Plot_Settings_Record& s = Plot_Settings;
  switch (u[1]) {
    case 'T':
      s.Output_Kind = Output_File_Kind::Latex;
      s.Picture_Only = At(u, 2) == '-';
      // The minus belongs to the option and not to the name: WT-sky.tex gives a picture only,
      // named sky.tex. The name keeps its letter case, and an empty one is stored as it is.
      s.Output_Name = std::string(typed.substr(s.Picture_Only ? 3 : 2));
      break;
    case 'H':
      s.Output_Kind = Output_File_Kind::Hpgl;
      s.Output_Name = std::string(typed.substr(2));
      break;
    case 'P':
      s.Output_Kind = Output_File_Kind::Eps;
      s.Output_Name = std::string(typed.substr(2));
      break;
    case 'S':
      s.Output_Kind = Output_File_Kind::Svg;
      s.Output_Name = std::string(typed.substr(2));
      break;
    default: break;
  }
}

// XS#, YS#: the side of the picture; X[P]#, Y[P]#: the shift of the centre.
void Read_Side_Or_Shift(const std::string& u) {
  const bool x = u[0] == 'X';
  if (u[1] == 'S') {
    // The side has to be a whole number of per cent within the bounds; the refusal quotes them as
    // text.
    const int side = Param_Int_At(u, 3);
    if (side < Least_Side || side > Largest_Side)
      Refuse(Interval_Text(x ? "XS" : "YS", x ? "side along X / 1 %" : "side along Y / 1 %", "1", "255"));
    (x ? Map_Options.X_Side : Map_Options.Y_Side) = side;
    return;
  }
  const bool percent = u[1] == 'P';
  // The number starts after the P in XP5 and right after the letter in X5.
  const double shift = Param_Real_At(u, percent ? 3 : 2);
  if (!(std::fabs(shift) <= Largest_Shift))
    Refuse(Interval_Text(std::string(1, u[0]) + (percent ? "P" : ""),
                         percent ? "shift / 1 % of the vertical radius" : "shift / 1 degree", "-1000", "1000"));
  // Kept in tenths and cut toward zero: X2.57 gives 25 and X-2.57 gives -25. The unit flag is
  // stored along with it, so an X5 after XP5 is in degrees again.
  const auto tenths = static_cast<std::int32_t>(std::trunc(shift * 10));
  if (x) {
    Map_Projection.Shift_X_Tenths = tenths;
    Map_Projection.Shift_X_Percent = percent;
  } else {
    Map_Projection.Shift_Y_Tenths = tenths;
    Map_Projection.Shift_Y_Percent = percent;
    Map_Projection.Shift_Y_Given = true;
  }
}

// Items of one letter: those that need no value.
void Read_Letter(char letter) {
  switch (letter) {
    // No break is needed, since this call does not return.
    case 'H': Write_Help_File();
    case 'Q': Map_Options.Batch = true; break;
    // The bare letter is handed to the same reader as the longer forms, which sees the length and
    // takes its defaults.
    case 'P': Read_P("P"); break;
    case 'C':
      Map_Options.Furniture.Colures = true;
      break;
    case 'E': Read_Ecliptic_Map("E"); break;
    case 'G': Read_Galactic_Map("G"); break;
    case 'S': Read_Stereo("S"); break;
    case 'O': Read_Objects("O", "O"); break;
    default: break;  // the option needs a value
  }
}

// The item is used in two forms: typed keeps the letter case for paths, names and marks, while u
// is the text Set_Current_Param made of it, on which options are told apart. That call must come
// before the readers without arguments, since they take their value from Current_Param.
void Dispatch(std::string_view item, bool from_command_line) {
  std::string_view typed = item;
  if (!typed.empty() && (typed[0] == '-' || typed[0] == '/')) typed.remove_prefix(1);
  if (typed.empty()) return;
  Set_Current_Param(item);
  const std::string u = Current_Param;
  if (u[0] == '?' || u[0] == '-') Show_Help("", Exit_Ok);
  if (u[0] == '$') {
    // Kept unread, in the order of arrival, together with whether it stood on the command line.
    // This is the one use of from_command_line.
    Map_Options.Comet_Items.push_back({std::string(typed), from_command_line});
    return;
  }
  if (u.size() == 1) {
    Read_Letter(u[0]);
    return;
  }
  // From here on u has at least two characters, so the readers called below may look at u[1]
  // without a test.
  switch (u[0]) {
    // AA is stored as given and A is turned by half a circle, so A180 and AA0 both give 0.
    case 'A':
      if (u[1] == 'A')
        Map_Projection.Central_Azimuth = std::fmod(Param_Real_At(u, 3), 360);
      else
        Map_Projection.Central_Azimuth = std::fmod(Param_Real(u) + 180, 360);
      break;
    case 'B': Read_B(u); break;
    case 'C': Read_C(u); break;
    case 'D':
      if (u[1] == 'E')
        Read_Declination();
      else
        Require(Read_Date());
      break;
    case 'E': Read_Ecliptic_Map(u); break;
    case 'F':
      if (u[1] == 'G')
        Force_Gregorian = true;
      else if (u[1] == 'J')
        Force_Julian = true;
      else
        Require(Read_Latitude());
      break;
    case 'G':
      if (u[1] == 'R')
        Read_Grid(u);
      else
        Read_Galactic_Map(u);
      break;
    case 'H': Read_H(u, typed); break;
    case 'I': Read_I(u, typed); break;
    case 'K': {
      std::string message;
      // Read_Projection_Kind words the message itself, so it is shown unchanged.
      if (!Read_Projection_Kind(std::string_view(u).substr(1), message)) Refuse(message);
      break;
    }
    case 'L': Read_L(u, typed); break;
    case 'M': Read_M(u); break;
    case 'N': Read_N(u); break;
    case 'O': Read_Objects(u, typed); break;
    case 'P': Read_P(u); break;
    case 'Q': Read_Queue(u); break;
    case 'R': Read_R(u); break;
    case 'S': Read_S(u, typed); break;
    case 'T': Read_T(u, typed); break;
    case 'U': Require(Read_Zone()); break;
    case 'W': Read_Output(u, typed); break;
    case 'X':
    case 'Y': Read_Side_Or_Shift(u); break;
    case 'Z': {
      const int extinction = Param_Int_At(u, 2);
      // 15 itself is accepted. The test comes before the value is stored.
      if (extinction < Least_Zenith_Extinction) Refuse("Zenith extinction cannot be under 15 cmag.");
      Map_Options.Zenith_Extinction = extinction;
      break;
    }
    // The @ items of the command line were read in an earlier pass. Those inside a parameter file
    // end here as well, so files do not nest.
    default: break;  // "@" items and anything else
  }
}

bool Text_Catalogue() { return Catalogue.Source != Catalogue_Source::Bsc; }

}  // namespace

// A further record or global that the readers write to must be reset here too, or its values would
// carry over from one set of options to the next.
void Reset_Map_Options() {
  Map_Options = Map_Options_Record();
  Map_Projection = Map_Projection_Record();
  Plot_Settings = Plot_Settings_Record();
  Catalogue = Star_Catalogue();
  Force_Julian = Force_Gregorian = false;
  Refraction = Refraction_State();
  Init_Observing_Setup();
  Init_Time_Scales();
}

// For a single item, which counts as one of the command line. Derive_Settings is not called, so
// the derived values stay as they were until the caller does so.
void Dispatch_Option(std::string_view item) { Dispatch(item, true); }

void Read_Map_Parameters(const std::vector<std::string>& items) {
  Map_Options.Command_Line_Given = !items.empty();
  const Word_Dispatcher from_file = [](const std::string& word) {
    Dispatch(word, false);
    return true;
  };
  // First pass, over the @ items alone. Files are read before the other words wherever they stand,
  // so the command line overrides them.
  for (const std::string& item : items) {
    if (item.empty() || item[0] != '@') continue;
    const std::string name = item.substr(1);
    bool rejected = false;
    if (!Read_Parameter_File(name, Map_Options.Config_Dirs, from_file, rejected))
      Show_Help(Missing_Parameter_File_Text(name, Map_Options.Config_Dirs), Exit_Failure);
  }
  // The command line is one more line of words, read after the files.
  std::string joined;
  // The items are joined and split again, so the borders between them do not matter: an item with
  // a blank inside counts as separate words.
  for (const std::string& item : items) {
    if (!joined.empty()) joined += ' ';
    joined += item;
  }
  Dispatch_Words(joined, [](const std::string& word) {
    Dispatch(word, true);
    return true;
  });
  // After both passes, because it combines values that a word at the very end may still change.
  Derive_Settings();
}

// To be run once after the options are read: with a text catalogue the marking column is replaced
// by the number that Add_Marking_Column returns, and a second run would take that number for a
// column.
void Derive_Settings() {
  Map_Options_Record& o = Map_Options;
  // Faintness base: B, or by the kind of map and raised for small fields.
  if (o.Faintness_Base >= Base_Not_Given) {
    o.Faintness_Base = o.Band_Map ? -300 : -200;
    const double radius = Map_Projection.Field_Radius;
    // At a radius of 6 this adds 12 / 6 * 100 = 200, turning -200 into 0. From 12 up nothing is
    // added, while 11.9 already gives 101. The least radius that Read_R accepts, 0.2, adds 6000.
    if (radius < 12) o.Faintness_Base += Round_Nearest(12 / radius * 100);
  }
  // Queue.
  // An SVG map merges its stars as the EPS map of the same run.
  const bool eps = Takes_Postscript_Fragments();
  if (!o.Queue_Given) {
    o.Queue_Size = eps ? 850 : 150;
    o.Queue_Part = 100;
  }
  // A queue holds no fewer than no stars.
  o.Queue_Size = std::max(o.Queue_Size, 0);
  o.Queue_Part = std::max(o.Queue_Part, 0);
  if (o.Hide_Faint) {
    // With HF just the compounding part of the queue is left: 150 with a part of 100 becomes 100.
    o.Queue_Size = o.Queue_Part;
    o.Overflow_Handling = false;
    Plot_Settings.Combine_Or = true;
  }
  if (Plot_Settings.Output_Kind == Output_File_Kind::Latex) o.Overflow_Handling = false;
  // Overflow handling needs at least 10 places beyond the compounding part. 150 with 100 passes;
  // Q105:100 becomes 100 without it, and Q50:100 is raised to 100.
  if (o.Queue_Size < o.Queue_Part + 10) {
    o.Queue_Size = o.Queue_Part;
    o.Overflow_Handling = false;
  }
  // Read limit.
  if (o.Queue_Limit < 0) o.Queue_Limit = Text_Catalogue() ? 200 : 500;
  // Comes after the queue limit is settled, where a negative value stood for none given. With M800
  // and no Q the limit is 1300 for the BSC and 1000 for a text catalogue.
  o.Read_Limit = o.Limit + o.Queue_Limit;
  // Columns of text catalogues: the marking column, and labels and
  // comments given as start column and length (a field number means
  // nothing there).
  if (Text_Catalogue()) {
    // The columns are added here and not in the readers, because HI or TI may come after S:, LS or
    // CS. What is returned takes the place of the field number.
    if (o.Marking) o.Marking_Field = Add_Marking_Column(o.Marking_Field);
    // Without a length there is no column to cut out, and field 0 means no labels.
    o.Label_Field = o.Label_Length > 0 ? Add_Label_Column(o.Label_Start, o.Label_Length) : 0;
    o.Comment_Field = o.Comment_Length > 0 ? Add_Label_Column(o.Comment_Start, o.Comment_Length) : 0;
  }
  // Done at the end so that the last PLT counts: PLT5 alone gives the Moon 5 too.
  if (!o.Moon_Module_Given) o.Moon_Time_Module = o.Time_Module;
  // Copied after the reading, when S, SC and SM in whatever order have settled whether there is a
  // stereo pair.
  o.Furniture.Stereo_Pair = o.Stereo;
  Refraction.Refraction_On = !o.No_Refraction;
}
