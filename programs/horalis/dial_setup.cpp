#include "programs/horalis/dial_setup.hpp"

#include <cctype>
#include <cmath>
#include <vector>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/files.hpp"
#include "common/keyboard.hpp"
#include "common/observing.hpp"
#include "plot/plot_device.hpp"
#include "plot/svga_option.hpp"

Dial_Setup_Record Dial_Setup;
bool Dial_Output_Failed = false;

namespace {

using Page = std::vector<std::string_view>;

const Page Help_Page_1 = {
    "Horalis h  A#  h#  F#  DL#  X# XS# Y# YS# TA#  R#  {S/B} W[output file name]",
    "   L# Ddd[.mm[.yy] Thh[.mm[.ss]] UT# AL# P# {Left/Right} M#",
    "   E[<name>[:<name>]] AB# N# Q",
    "  { PT[LaTeX picture file name] / PP[Encapsulated PostScript file name] }",
    "plots a horalis on the screen. Parameters (on the first line) are:",
    "",
    "H   writes this information into Horalis.hlp",
    "A   Azimuth of the direction perpendicular to the horalis plane (default 180=S)",
    "h#  angular height of that direction /1 degree (default 0, i.e. vertical wall)",
    "F#  latitude (in degrees, too; default 49.20 = latitude of Velmora)",
    "DL# How many minutes is the local time ahead of that which you want to plot",
    "X#  horizontal shift of the plot in percent of the screen width",
    "XS# side along X coordinate (default 100 per cent of the screen)",
    "Y#  vertical   shift of the plot in percent of the screen height",
    "YS# side along Y coordinate (def. 94 % for VGA to match A4 landscape)",
    "TA# is the \"hour\" along which the analema (the \"8\") is to be plotted",
    "R#  is the \"Radius of projection\" = magnification (default 1)",
    "S   asks for a Short description instead of a long one.",
    "B   asks for a short description on the Bottom of the screen",
    "BR- plots no border (BC would plot a circular border)",
    "W<name> asks for making an output file <name> (default Horalis.txt)",
};

const Page Help_Page_2 = {
    "The parameters on the second line concern the case, that the Azimuth",
    "of the plane is not known, but its angle towards the Sun in some",
    "instant is. The time is to be given in that case at least; the other parameters",
    "have some default values.",
    "",
    "L#  is the Longitude of the place / 1 degree, western as negative, default 16.60",
    "D#  the Date (missing values are taken from the system date)",
    "T#  the Time of observation",
    "UT# is the t-UTC difference / 1 h (default 1 from Nov. to March, else 2)",
    "AL# distance between the shadow tip and the foot of its source",
    "   (ALong the plane, default 1)",
    "P#  how much is the shadow tip nearer to the plane then its source",
    "   (default 0, i.e. Sun lies just within the plane)",
};

const Page Help_Page_3 = {
    "Left/Right - whether the Sun was to the left or right (default Left)",
    "",
    "When the sun shines onto the plane almost tangentially, you can measure",
    "AL and P in such a way: press two matchboxes to the plane some one meter",
    "apart and so, that the first bow casts shadow on the second one.",
    "",
    "In another cases, when the shadows are not that long, but still changing",
    "their length with time sufficiently, press a pair of rectangles to the plane",
    "so that they stay perpendicular to the plane. One rectangle should have",
    "a circular hole near its end, and should face the Sun.",
    "Mark by the pencil the foot of the shadow-casting rectangle",
    "and the centre of spot of light cast through the hole.",
    "Then note the time, and measure the distance (AL) of the spot from the",
    "projection of the hole (it lies inside the outline of foot of rectangle).",
    "The quantity P is the distance of the centre of hole from the plane (given",
    "by the rectangle dimensions).",
    "",
};

const Page Help_Page_4 = With_Svga_Help({
    "M#  9 (default) or 24 needle printer for hardcopy; Ctrl+PrintScreen or P",
    " makes hardcopy to \"prn\", any # to file named Horalis.e9 (or *.e24)",
    " in the TEMP directory (M1 asks for a CS212-25 printer)",
    "PT[<name>] writes the plot as a LaTeX picture into <name> (default screen.ltx)",
    "PP[<name>] writes the plot as Encapsulated PostScript (default screen.eps)",
    "LA  asks for a landscape PostScript page",
});

const Page Help_Page_5 = {
    "In the resulting plot, the pole is shown as a circle, the cross gives",
    "  the projection of the \"gnomon\", the shadow-casting point, of the horalis,",
    "  the line on the right side is its distance from the horalis.",
    "The \"hour lines\" are given for each degree of the declination of the Sun,",
    "the \"hyperboles\" are given for solar ecliptical longitude = n * 30 degrees",
    "                           and for each 10 minutes.",
    "The \"8\" shows the difference of the true and mean solar time - the arrow",
    "  connects Oct. 11 and 21 (dots are shown for 1.,11. and 21. of each month)",
    "",
    "E[<name>[:<cf_name>]  shows an exposition table afterwards,",
    "  <name> is a name of file to which the information should be appended,",
    "          <cf_name> is a name of file of the same structure, which should",
    "          serve as a comparison (default comparison is for",
    "          45 degrees over south at latitude 49.20 degrees).",
    " This is for evaluation of solar collectors and windows. Further parameters",
    " for this purpose are:",
    "AB# absorption of radiation in glass at normal incidence (default 0.10)",
    "N#  refractive index of glass (default 1.5, as an average for solar spectrum)",
    "Z#[mag|%]  is extinction of solar radiation for Sun in zenith",
    "    (default 0.3 mag, i.e. 24%; default unit is 1 magnitude for #<10)",
    "",
    "Q   batch mode: do not wait for a pressed key at the end",
};

const Page Help_Page_6 = {
    "No parameters are obligatory, ? gives this help",
    "",
    "On this system \"prn\" is the default printer (lp -o raw), \"LPT1\" is /dev/lp0,",
    " and TEMP and PATH list directories separated by \":\". horalis-batch draws",
    " without a window; unless Q is given it takes the key of the end of the run",
    " from standard input when that is no terminal (\"echo 3 | horalis-batch\"",
    " writes image slot 3), and never waits at a terminal.",
};

// The options added since: SVG pictures, true size and the style data.
const Page Help_Page_7 = {
    "Further options (beyond the above):",
    "PS[<name>] writes the plot as SVG into <name> (default screen.svg)",
    "G#[:T] gnomon (its distance R from the plane) in millimetres: the plot is",
    "    written at true size, R = # mm on paper, the coordinates in 0.01 mm.",
    "    A plot larger than the screen's page (R above 19.2 mm) gets one page",
    "    of its own size; G#:T cuts it into numbered pages of the screen's size",
    "    instead, overlapping by 10 mm along dashed glue lines, one file each",
    "    (<name>-1.eps, <name>-2.eps, ..., listed on the console).",
    "The coordinate file (W) gives the style data after R=, with G on the console:",
    "    the style height (angle between the style and the plane), the substyle",
    "    (angle of its line from the Y axis of the plane, positive towards +X,",
    "    i.e. clockwise as one faces the plane; Y goes up the plane, on a level",
    "    one away from the azimuth A), the nodus height (R: mm with G, else in",
    "    the unit of R) and, with L, the longitude correction in minutes.",
};

const Page Help_Pages[] = {Help_Page_1, Help_Page_2, Help_Page_3, Help_Page_4,
                           Help_Page_5, Help_Page_6, Help_Page_7};

void Write_Page(Page page) {
  for (std::string_view line : page) Console_Line(line);
}

// A page prompt; true when the user asked to quit.
bool Page_Prompt(bool last_next) {
  Console_Line(std::string(22, ' ') + "------------------ ");
  Console_Write(last_next
                    ? " (press Q to quit, any other key to see the last page of explanation)"
                    : " (press Q to quit, any other key to see the next page of explanation)");
  Console_Flush();
  const int key = Read_Key();
  if (Console_Is_Terminal()) Console_Write("\r" + std::string(76, ' ') + "\r");
  else Console_Line();
  return key == 'Q' || key == 'q';
}

[[noreturn]] void Write_Help_File() {
  Text_File file;
  if (!Create_Output(file, "Horalis.hlp")) Stop_Program(Exit_Failure);
  for (Page page : Help_Pages)
    for (std::string_view line : page) Write_Line(file, line);
  Close_File(file);
  Stop_Program(Exit_Ok);
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The item without its leading "/" or "-", as typed.
std::string_view Item_Text;

[[noreturn]] void Bad_Number(int position) {
  Show_Help("Sorry, the parameter \"" + std::string(Item_Text) + "\" gives no number - " +
                std::to_string(position) + "-th character is bad.",
            Exit_Usage);
}

[[noreturn]] void Out_Of_Range() {
  Show_Help("Sorry, the parameter \"" + std::string(Item_Text) + "\" gives a value out of range.",
            Exit_Usage);
}

// The real from character k (1-based) of the item to its end.
double Number_From(std::size_t k) {
  const std::string_view text = k <= Item_Text.size() ? Item_Text.substr(k - 1) : std::string_view();
  double value = 0;
  const int bad = Scan_Real(text, value);
  if (bad != 0) Bad_Number(static_cast<int>(k) - 1 + bad);
  if (!std::isfinite(value)) Out_Of_Range();
  return value;
}

// Left and Right: a word behind the letter, not a number ("E" would begin
// an exponent only after digits).
bool Starts_Word(const std::string& upper) {
  return upper.size() > 1 && std::isalpha(static_cast<unsigned char>(upper[1]));
}

double Ranged(std::size_t k, double low, double high) {
  const double value = Number_From(k);
  if (value < low || value > high) Out_Of_Range();
  return value;
}

[[noreturn]] void Not_In_Set(char letter) {
  Show_Help(std::string("\"") + letter + "\" is no parameter from the allowed set." +
                " See the following instructions:",
            Exit_Usage);
}

void Common_Reader(bool (*reader)()) {
  if (!reader()) Show_Help("", Exit_Usage);
}

void Read_Exposition() {
  Dial_Setup.Exposition = true;
  const std::string_view rest = Item_Text.substr(1);
  const std::size_t colon = rest.find(':');
  Dial_Setup.Exposition_Name = std::string(rest.substr(0, colon));
  Dial_Setup.Comparison_Name =
      colon == std::string_view::npos ? std::string() : std::string(rest.substr(colon + 1, 79));
}

void Read_Letter_A(const std::string& upper) {
  if (upper.size() > 1 && upper[1] == 'L') Dial_Setup.Shadow_Along = Ranged(3, 0, 1e6);
  else if (upper.size() > 1 && upper[1] == 'B') Dial_Setup.Glass_Absorption = Ranged(3, 0, 0.999);
  else Dial_Setup.Plane_Azimuth = Ranged(2, -1e6, 1e6) - 180;
}

void Read_Letter_D(const std::string& upper) {
  if (upper.size() > 1 && upper[1] == 'L') {
    Dial_Setup.Time_Ahead_Minutes = Ranged(3, -1440, 1440);
    Dial_Setup.Time_Ahead = Dial_Setup.Time_Ahead_Minutes / 4;
  } else {
    Common_Reader(Read_Date);
  }
}

void Read_Letter_L(const std::string& upper) {
  if (upper == "LA") Plot_Settings.Landscape = true;
  else if (Starts_Word(upper)) Dial_Setup.Sun_Right = false;
  else {
    Dial_Setup.Longitude = Ranged(2, -360, 360);
    Dial_Setup.Longitude_Given = true;
  }
}

// G#[:T]: R in millimetres (a gnomon from 1 mm to 1 m), T for tiles.
void Read_Gnomon_Mm() {
  const std::size_t colon = Item_Text.find(':');
  const std::string_view number =
      Item_Text.substr(1, colon == std::string_view::npos ? std::string_view::npos : colon - 1);
  double value = 0;
  const int bad = Scan_Real(number, value);
  if (bad != 0) Bad_Number(1 + bad);
  if (!(value >= 1 && value <= 1000)) Out_Of_Range();
  const std::string page = colon == std::string_view::npos ? std::string() : Upper(Item_Text.substr(colon + 1));
  if (!page.empty() && page != "T") Out_Of_Range();
  Dial_Setup.Gnomon_Distance = value;
  Dial_Setup.Gnomon_In_Mm = true;
  Dial_Setup.Tiled = !page.empty();
}

// The picture files: PT LaTeX, PP Encapsulated PostScript, PS SVG.
Output_File_Kind Picture_Kind(char letter) {
  switch (letter) {
    case 'T': return Output_File_Kind::Latex;
    case 'P': return Output_File_Kind::Eps;
    case 'S': return Output_File_Kind::Svg;
    default: return Output_File_Kind::None;
  }
}

void Read_Letter_P(const std::string& upper) {
  const Output_File_Kind kind = upper.size() > 1 ? Picture_Kind(upper[1]) : Output_File_Kind::None;
  if (kind != Output_File_Kind::None) {
    Plot_Settings.Output_Kind = kind;
    Plot_Settings.Output_Name = std::string(Item_Text.substr(2));
  } else {
    Dial_Setup.Shadow_Offset = Ranged(2, 0, 1e6);
  }
}

void Read_Printer_Kind() {
  const double kind = Number_From(2);
  if (kind != 9 && kind != 24 && kind != 1) Out_Of_Range();
  Dial_Setup.Printer_Kind = static_cast<int>(kind);
}

void Read_Letter_S(const std::string& upper) {
  if (Read_Svga_Option(upper)) return;
  Dial_Setup.Short_Description = true;
}

void Read_Letter_B(const std::string& upper) {
  if (upper.size() == 1) Dial_Setup.Bottom = true;
  else if (upper.find('-') != std::string::npos) Plot_Settings.Border_Style = '-';
  else Plot_Settings.Border_Style = upper[1];
}

void Read_Side(std::uint8_t& side) { side = static_cast<std::uint8_t>(Round_Nearest(Ranged(3, 1, 255))); }

void Read_Shift(std::int32_t& shift) { shift = Round_Nearest(Ranged(2, -1000, 1000)); }

}  // namespace

double Dial_Latitude() { return Rad_To_Deg(Observing_Setup.Latitude); }

bool Read_Extinction(std::string_view text, double& magnitudes) {
  double value = 0;
  const int bad = Scan_Real(text, value);
  if (bad == 0 && value <= 10) {
    magnitudes = value;
    return value >= 0;
  }
  if (bad == 1) return false;
  const std::size_t end = bad == 0 ? text.size() : static_cast<std::size_t>(bad - 1);
  if (Scan_Real(text.substr(0, end), value) != 0) return false;
  // A value above 10 without a unit can only be per cent (the help makes
  // magnitudes the default below 10).
  const bool per_cent = end == text.size() || text[end] == '%';
  if (!per_cent) {
    magnitudes = value;
    return value >= 0 && value <= 100;
  }
  if (value < 0 || value >= 100) return false;
  magnitudes = -2.5 * std::log10(1 - value / 100);
  return true;
}

void Init_Dial_Setup() {
  Init_Observing_Setup();
  Init_Time_Scales();
  Dial_Setup = Dial_Setup_Record();
  Report_Bad_Bold = true;
  Plot_Settings.Program_Name = "Horalis";
}

void Show_Help(std::string_view message, int status) {
  if (Close_Graphics_Hook != nullptr) Close_Graphics_Hook();
  if (!message.empty()) {
    Console_Line();
    Console_Bold_Line(message);
    Console_Line();
    if (Page_Prompt(false)) Stop_Program(status);
  }
  const int pages = static_cast<int>(std::size(Help_Pages));
  for (int i = 0; i < pages; ++i) {
    Write_Page(Help_Pages[i]);
    if (i + 1 < pages && Page_Prompt(i + 2 == pages)) break;
  }
  Stop_Program(status);
}

void Read_Dial_Option(std::string_view item) {
  Plot_Settings.Parameters.emplace_back(item);
  Dial_Setup.No_Parameters = false;
  if (!item.empty() && (item.front() == '/' || item.front() == '-') && item.size() > 1) item.remove_prefix(1);
  Item_Text = item;
  Set_Current_Param(item);
  const std::string upper = Upper(item);
  if (upper.empty()) return;
  switch (upper[0]) {
    case '?':
    case '-': Show_Help("", Exit_Ok);
    case 'H':
      if (upper.size() == 1) Write_Help_File();
      Dial_Setup.Plane_Height = Ranged(2, -90, 90);
      break;
    case 'A': Read_Letter_A(upper); break;
    case 'B': Read_Letter_B(upper); break;
    case 'D': Read_Letter_D(upper); break;
    case 'E': Read_Exposition(); break;
    case 'F': Common_Reader(Read_Latitude); break;
    case 'G': Read_Gnomon_Mm(); break;
    case 'L': Read_Letter_L(upper); break;
    case 'M': Read_Printer_Kind(); break;
    case 'N': {
      const double n = Ranged(2, -1e6, 1e6);
      if (n > 1) Dial_Setup.Glass_Index = n;
      break;
    }
    case 'O': Dial_Setup.Origin_At_Subgnomon = false; break;
    case 'P': Read_Letter_P(upper); break;
    case 'Q': Dial_Setup.Batch = true; break;
    case 'R':
      if (Starts_Word(upper))
        Dial_Setup.Sun_Right = true;
      else
      {
        Dial_Setup.Gnomon_Distance = Ranged(2, 1e-6, 10000);
        Dial_Setup.Gnomon_In_Mm = false;
        Dial_Setup.Tiled = false;
      }
      break;
    case 'S': Read_Letter_S(upper); break;
    case 'T':
      if (upper.size() > 1 && upper[1] == 'A') {
        Dial_Setup.Analemma_Hour = Ranged(3, -48, 48);
      } else {
        Common_Reader(Read_Time);
        Dial_Setup.Time_Given = true;
      }
      break;
    case 'U': Common_Reader(Read_Zone); break;
    case 'W':
      Dial_Setup.Table_Wanted = true;
      if (item.size() > 1) Dial_Setup.Table_Name = std::string(item.substr(1));
      break;
    case 'X':
      if (upper.size() > 1 && upper[1] == 'S') Read_Side(Dial_Setup.Side_X);
      else Read_Shift(Dial_Setup.Shift_X);
      break;
    case 'Y':
      if (upper.size() > 1 && upper[1] == 'S') Read_Side(Dial_Setup.Side_Y);
      else Read_Shift(Dial_Setup.Shift_Y);
      break;
    case 'Z':
      if (!Read_Extinction(Item_Text.substr(1), Dial_Setup.Zenith_Extinction)) {
        double value = 0;
        const int bad = Scan_Real(Item_Text.substr(1), value);
        if (bad == 1) Bad_Number(2);
        Out_Of_Range();
      }
      break;
    default: Not_In_Set(upper[0]);
  }
}
