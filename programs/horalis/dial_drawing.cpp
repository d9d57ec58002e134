#include "programs/horalis/dial_drawing.hpp"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include "astro/calendar.hpp"
#include "astro/sun.hpp"
#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/files.hpp"
#include "common/observing.hpp"
#include "plot/output_writer.hpp"
#include "plot/plot_device.hpp"
#include "programs/horalis/dial_paper.hpp"
#include "programs/horalis/dial_setup.hpp"

void (*Curve_Point_Hook)(int, const Vector3&) = nullptr;

namespace {

constexpr double Tropic = 23.4;

struct Dial_Drawing_State {
  double X = 0, Y = 0;          // last projected point
  std::int32_t Screen_X = 0, Screen_Y = 0;
  bool North_Visible = false, South_Visible = false;
  std::int32_t X0 = 0, Y0 = 0;  // sub-gnomon point on the picture
  std::int16_t Dot_Size = 10;
  double Pole_X = 0, Pole_Y = 0;  // pole handled last
  bool Pole_Known = false;
  std::int32_t Origin_X = 0, Origin_Y = 0;  // printed coordinates of the origin
  Text_File Table;
  bool Table_Open = false;
  // The part of the whole picture drawn now: a tile's top-left corner in
  // it, and the whole picture's size (device units).
  std::int32_t Left = 0, Top = 0;
  std::int32_t Whole_Width = 0, Whole_Height = 0;
  bool Tile_Pass = false;  // a tile: no coordinate file, no exposition
};

Dial_Drawing_State Dial;

double R() { return Dial_Setup.Gnomon_Distance; }

// Device units per unit of the dial's lengths: 800 per R when R is given
// in millimetres (the paper's scale then makes R as long as asked), else
// 800 per unit, R being the magnification too.
double Device_Per_Length() { return Dial_Setup.Gnomon_In_Mm ? Device_Per_R / R() : Device_Per_R; }

std::int32_t Clamp32(double v) {
  return static_cast<std::int32_t>(std::clamp(v, -2147483000.0, 2147483000.0));
}

// Device position of the last (X, Y); true when inside the picture.
bool Dial_Screen_Point() {
  Dial.Screen_X = Clamp32(static_cast<double>(Dial.X0) - Round_Nearest(Device_Per_Length() * Dial.X));
  Dial.Screen_Y = Clamp32(static_cast<double>(Dial.Y0) + Round_Nearest(Device_Per_Length() * Dial.Y));
  return Dial.Screen_X >= 0 && Dial.Screen_X < Plot_Picture.Picture_Width && Dial.Screen_Y >= 0 &&
         Dial.Screen_Y < Plot_Picture.Picture_Height;
}

// True when the Sun of hour angle t and declination delta reaches the
// plane; a dot is drawn when its point lies in the picture.
bool Plot_Dial_Point(double t, double delta) {
  if (!Dial_Point(Sun_Direction(t, delta), R(), Dial.X, Dial.Y)) return false;
  if (Dial_Screen_Point()) Draw_Star(Dial.Screen_X, Dial.Screen_Y, Dial.Dot_Size, Dial.Dot_Size, 0, false, "");
  return true;
}

// Printed coordinates of the last point (hundredths of R's unit).
std::int32_t Printed_X() { return Round_Nearest(-100 * Dial.X) - Dial.Origin_X; }
std::int32_t Printed_Y() { return Round_Nearest(-100 * Dial.Y) - Dial.Origin_Y; }

// The file's numbers stand in five columns; one that fills them (a point
// far off the picture, beyond -999 or 9999 hundredths) gets a blank in
// front all the same, so that no two numbers run together and every line
// splits into its numbers.
std::string Column(std::int64_t n) {
  std::string text;
  Append_Column(text, n, 5);
  return text;
}

// The printed X and Y of the last point.
std::string Printed_Point() { return Column(Printed_X()) + Column(Printed_Y()); }

void Table_Line(const std::string& text = {}) {
  if (Dial.Table_Open) Write_Line(Dial.Table, text);
}

std::string Clock_Text(int step) {
  return Int_Text((step + 72) / 6, 2) + ":" + Int_Text(((step + 72) % 6) * 10, 2);
}

std::string Degrees(double value) { return Real_Text(value, 5, 1); }

double Shown_Azimuth() { return Bas_Int(Dial_Setup.Plane_Azimuth + 180, 360); }

// ------------------------------------------------------------------ layers

void Describe() {
  const Plot_Picture_Record& p = Plot_Picture;
  const double latitude = Dial_Latitude();
  if (Dial_Setup.Short_Description) {
    const std::string text = "A=" + Real_Text(Shown_Azimuth(), 4, 1) + ", h=" +
                             Real_Text(Dial_Setup.Plane_Height, 4, 1) + ", Fi=" +
                             Real_Text(latitude, 4, 1) + " degrees" + ", Loc.time " +
                             Real_Text(Dial_Setup.Time_Ahead_Minutes, 4, 1) +
                             " min ahead of the shown one.";
    const std::int32_t y = Dial_Setup.Bottom ? Dial.Whole_Height - p.Text_Unit - 2 : p.Text_Unit;
    Draw_Text(Dial.Whole_Width / 2 - Dial.Left, y - Dial.Top, text, 'c', 0);
    return;
  }
  const std::string lines[] = {
      "Planar horalis for these parameters:",
      "The line perpendicular to its plane points at:",
      "   azimuth  " + Degrees(Shown_Azimuth()) + " degrees,",
      "   angular height  " + Degrees(Dial_Setup.Plane_Height) + " degrees,",
      "The latitude of the place is " + Degrees(latitude) + " degrees",
      "The local time is " + Degrees(Dial_Setup.Time_Ahead_Minutes) + " min ahead of the shown time",
      "(Horalis /? would give you help.)",
  };
  std::int32_t y = 32;
  for (const std::string& line : lines) {
    Draw_Text(32 - Dial.Left, y - Dial.Top, line, 'l', 0);
    y += p.Text_Unit;
  }
}

// An angle in hundredths of a degree; one that rounds to nothing has no sign.
std::string Angle_Text(double degrees, int width) {
  return Real_Text(std::round(degrees * 100) / 100 + 0.0, width, 2);
}

// The style data: in the coordinate file's heading (its tables keep their
// places, and a reader that takes table rows up to the end of the file
// meets nothing new) and, with G, on the console.
std::vector<std::string> Style_Lines() {
  const Dial_Style_Record style = Dial_Style();
  std::vector<std::string> lines = {"Style data (angles in degrees):",
                                    "Style height (angle between style and plane)" + Angle_Text(style.Height, 8)};
  lines.push_back(style.Has_Substyle
                      ? "Substyle from the Y axis, positive towards +X" + Angle_Text(style.Substyle, 9)
                      : "Substyle: none, the style stands square to the plane");
  lines.push_back(Dial_Setup.Gnomon_In_Mm
                      ? "Nodus height (distance from the plane)" + Real_Text(R(), 14, 2) + " mm"
                      : "Nodus height (distance from the plane)" + Real_Text(R(), 14, 2) + " (unit of R)");
  if (Dial_Setup.Longitude_Given) {
    const double meridian = 15 * Observing_Setup.Zone_Offset;
    lines.push_back("Longitude correction" + Real_Text(4 * (Dial_Setup.Longitude - meridian), 8, 1) +
                    " min (local time ahead of the zone time of meridian" + Real_Text(meridian, 6, 1) + ")");
  }
  return lines;
}

void Begin_Table() {
  if (!Dial_Setup.Table_Wanted || Dial.Tile_Pass) return;
  Dial.Table_Open = Create_Output(Dial.Table, Dial_Setup.Table_Name);
  if (!Dial.Table_Open) {
    Dial_Output_Failed = true;
    return;
  }
  Table_Line("Planar horalis for these parameters:");
  Table_Line("The line perpendicular to its plane points at:");
  Table_Line("   azimuth  " + Degrees(Shown_Azimuth()) + " degrees,");
  Table_Line("   angular height  " + Degrees(Dial_Setup.Plane_Height) + " degrees,");
  Table_Line("The latitude of the place is " + Degrees(Dial_Latitude()) + " degrees");
  Table_Line("The local time is " + Degrees(Dial_Setup.Time_Ahead_Minutes) + " min ahead of the shown time");
  Table_Line("The shadow-casting point is at distance R=" + Real_Text(100 * R(), 7, 2) + " from the plane");
  Table_Line();
  for (const std::string& line : Style_Lines()) Table_Line(line);
  if (Dial_Setup.Gnomon_In_Mm) Table_Line("R= and the coordinates below are in hundredths of a millimetre.");
  Table_Line();
  Table_Line(Dial_Setup.Origin_At_Subgnomon ? "The coordinates origin at the sub-gnomon point,"
                                            : "The coordinates origin at the pole,");
  Table_Line(" X goes horizontally to the right, Y upwards.");
  Table_Line();
}

// A stroke of +-along in direction (ux, uy) and +-across square to it.
void Mark(std::int32_t x, std::int32_t y, int ux, int uy, int along, int across) {
  Draw_Line(x - along * ux, y - along * uy, x + along * ux, y + along * uy);
  if (across > 0) Draw_Line(x - across * uy, y - across * ux, x + across * uy, y + across * ux);
}

void Draw_Gnomon_Marks() {
  Write_Comment("\r\n% projection of the centre of the  gnomonic projection");
  Write_Comment("and of its distance from the plane as line segments at +-x, +-y:");
  Mark(Dial.X0, Dial.Y0, 1, 0, 80, 0);
  const std::int32_t d = Clamp32(std::round(Device_Per_Length() * R()));
  Mark(Clamp32(static_cast<double>(Dial.X0) + d), Dial.Y0, 1, 0, 80, 32);
  Mark(Clamp32(static_cast<double>(Dial.X0) - d), Dial.Y0, 1, 0, 80, 32);
  Mark(Dial.X0, Clamp32(static_cast<double>(Dial.Y0) - d), 0, 1, 80, 32);
  Mark(Dial.X0, Clamp32(static_cast<double>(Dial.Y0) + d), 0, 1, 80, 32);
}

void Draw_Pole(int pole, const char* comment, bool& visible) {
  Write_Comment(comment);
  visible = Pole_Point(pole, R(), Dial.X, Dial.Y);
  if (!visible) return;
  Dial_Screen_Point();
  Draw_Circle(Dial.Screen_X, Dial.Screen_Y, 48);
  Dial.Pole_X = Dial.X;
  Dial.Pole_Y = Dial.Y;
  Dial.Pole_Known = true;
  const std::int32_t x = Round_Nearest(-100 * Dial.X), y = Round_Nearest(-100 * Dial.Y);
  if (Dial_Setup.Origin_At_Subgnomon) {
    Table_Line("Pole X=" + Column(x) + " Y=" + Column(y));
  } else {
    Dial.Origin_X = x;
    Dial.Origin_Y = y;
    Table_Line("Sub Gnomon X=" + Column(-x) + " Y=" + Column(-y));
  }
  Table_Line();
}

void Draw_Poles() {
  Draw_Pole(1, "\r\n% the north pole:", Dial.North_Visible);
  Draw_Pole(-1, "\r\n% the south pole:", Dial.South_Visible);
  if (!Dial.Pole_Known) return;
  const double x = Dial.Pole_X, y = Dial.Pole_Y;
  Table_Line("Length of the shaft projection is" + Column(Round_Nearest(100 * std::sqrt(x * x + y * y))));
  Table_Line();
  Table_Line("Length of the shaft is" + Column(Round_Nearest(100 * std::sqrt(x * x + y * y + R() * R()))));
  Table_Line();
}

// Screen x where the Sun of declination delta sets or rises (side b) meets
// the horizon line; false when that direction cannot be projected.
bool Horizon_End(double delta, int b, std::int32_t& x) {
  const double phi = Deg_To_Rad(Dial_Latitude());
  const double sin_delta = std::sin(Deg_To_Rad(delta));
  const double ex = -sin_delta * std::tan(phi), ez = sin_delta;
  const double rest = 1 - ex * ex - ez * ez;
  Vector3 p{ex, b * std::sqrt(std::max(rest, 0.0)), ez};
  Rotate(Dial_Frame.Dial_Matrix, p);
  double px = 0, py = 0;
  if (rest >= 0 && std::isfinite(ex) && Project_Dial_Vector(p, R(), true, px, py)) {
    x = Clamp32(static_cast<double>(Dial.X0) - Round_Nearest(Device_Per_Length() * px));
    return true;
  }
  x = p.x > 0 ? -Dial.Left : Dial.Whole_Width - Dial.Left;
  return false;
}

void Draw_Horizon() {
  const double h = Dial_Setup.Plane_Height;
  if (Deg_To_Rad(h) >= Half_Pi - 0.1) return;
  Write_Comment("\r\n% horizontal plane:");
  const double yh = -R() * std::tan(Deg_To_Rad(h));  // the dial vector (0, -sin h, cos h)
  const std::int32_t screen_y = Clamp32(static_cast<double>(Dial.Y0) + Round_Nearest(Device_Per_Length() * yh));
  const double yp = Dial.Pole_Known ? Dial.Pole_Y : 0;
  Table_Line("The h=0 line has Y=" + Column(Round_Nearest(100 * (yp - yh))));
  for (int b : {1, -1}) {
    std::int32_t x1 = 0, x2 = 0;
    const bool first = Horizon_End(Tropic, b, x1);
    const bool second = Horizon_End(-Tropic, b, x2);
    if (x1 != x2 && (first || second)) Draw_Line(x1, screen_y, x2, screen_y);
  }
}

// Hour angle and declination of the Sun at 11 h UT of a day of 2000, for
// the analemma at zone time Analemma_Hour (longitude 15 degrees).
void Analemma_Sun(int month, int day, double& t, double& delta) {
  const double jd = Julian_Date(2000, month, day) + 11.0 / 24;
  double alpha = 0;
  Sun_Equatorial(Sun_Longitude(jd), alpha, delta);
  const double sidereal = Sidereal_Time_Jd(jd, Deg_To_Rad(15));
  t = 15 * sidereal - alpha + Dial_Setup.Time_Ahead + 15 * (Dial_Setup.Analemma_Hour - 12);
}

// A dot of the arrow; its screen point when it reaches the plane.
bool Arrow_Point(double t, double delta, std::int32_t& x, std::int32_t& y) {
  if (!Plot_Dial_Point(t, delta)) return false;
  Dial_Screen_Point();
  x = Dial.Screen_X;
  y = Dial.Screen_Y;
  return true;
}

void Draw_Analemma() {
  Dial.Dot_Size = 9;
  Table_Line("Analema for the plotted time T=" + Real_Text(Dial_Setup.Analemma_Hour, 4, 2) + ":");
  Table_Line("MM-DD   X    Y");
  for (int month = 1; month <= 12; ++month) {
    for (int day : {1, 11, 21}) {
      double t = 0, delta = 0;
      Analemma_Sun(month, day, t, delta);
      if (Plot_Dial_Point(t, delta)) Table_Line(Int_Text(month, 2) + "-" + Int_Text(day, 2) + Printed_Point());
    }
  }
  Write_Comment("\r\n% arrow to Oct.21:");
  Dial.Dot_Size = 1;
  double t = 0, delta = 0;
  std::int32_t x11 = 0, y11 = 0, x21 = 0, y21 = 0, x = 0, y = 0;
  Analemma_Sun(10, 11, t, delta);
  const bool from = Arrow_Point(t, delta, x11, y11);
  Analemma_Sun(10, 21, t, delta);
  const bool to = Arrow_Point(t, delta, x21, y21);
  if (from && to) Draw_Line(x11, y11, x21, y21);
  Analemma_Sun(10, 19, t, delta);
  Plot_Dial_Point(t, delta);
  for (double side : {0.3, -0.3})
    if (Arrow_Point(t + side, delta, x, y) && to) Draw_Line(x21, y21, x, y);
}

bool Reaches_Plane(double t, double delta) {
  double x = 0, y = 0;
  return Dial_Point(Sun_Direction(t, delta), R(), x, y);
}

// The declination where reaching the plane changes between `out` (not
// reached) and `in` (reached), to far below a dot: the last one reached.
double Year_Edge(double t, double out, double in) {
  for (int i = 0; i < 50; ++i) {
    const double mid = (out + in) / 2;
    (Reaches_Plane(t, mid) ? in : out) = mid;
  }
  return in;
}

// The part of the year in which the shadow of hour angle t falls on the
// plane: the declinations from -Tropic to Tropic with the Sun above the
// horizon and in front of the plane, as the curves decide it. Both
// conditions are half-spheres, so the part is one run of declinations;
// a scan finds it and halving sharpens its ends. False when it is empty.
bool Year_Range(double t, double& low, double& high) {
  constexpr int Steps = 468;  // 0.1 degree
  auto at = [](int i) { return i == Steps ? Tropic : -Tropic + 2 * Tropic * i / Steps; };
  int first = -1, last = -1;
  for (int i = 0; i <= Steps; ++i) {
    if (!Reaches_Plane(t, at(i))) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0) return false;
  low = first == 0 ? -Tropic : Year_Edge(t, at(first - 1), at(first));
  high = last == Steps ? Tropic : Year_Edge(t, at(last + 1), at(last));
  return true;
}

// The hour line runs from the visible pole, where all hour lines meet,
// through the part of the year in which its shadow falls on the plane, to
// the end of that part farther from the pole (the summer end on a wall,
// the winter end on a horizontal dial).
void Draw_Hour_Line(double t) {
  if (!Dial.North_Visible && !Dial.South_Visible) return;
  Write_Comment("line from pole:");
  double low = 0, high = 0;
  if (!Year_Range(t, low, high)) return;
  Pole_Point(Dial.North_Visible ? 1 : -1, R(), Dial.X, Dial.Y);
  const double pole_x = Dial.X, pole_y = Dial.Y;
  Dial_Screen_Point();
  const std::int32_t px = Dial.Screen_X, py = Dial.Screen_Y;
  double far_x = 0, far_y = 0;
  for (double delta : {low, high}) {
    double x = 0, y = 0;
    Dial_Point(Sun_Direction(t, delta), R(), x, y);
    if (delta == low || std::hypot(x - pole_x, y - pole_y) > std::hypot(far_x - pole_x, far_y - pole_y)) {
      far_x = x;
      far_y = y;
    }
  }
  Dial.X = far_x;
  Dial.Y = far_y;
  Dial_Screen_Point();
  Draw_Line(px, py, Dial.Screen_X, Dial.Screen_Y);
}

// The summer-time hour stands at the summer end of each hour line: the
// Sun's northern declinations in the northern hemisphere, the southern
// ones in the southern.
void Draw_Hour_Labels(int k, double t) {
  const int summer = Dial_Latitude() < 0 ? -1 : 1;
  for (int end : {-1, 1}) {
    const Vector3 s = Sun_Direction(t, 33.0 * end);
    if (Horizon_Height(s) <= -0.3) continue;
    Vector3 p = s;
    Rotate(Dial_Frame.Dial_Matrix, p);
    if (!Project_Dial_Vector(p, R(), true, Dial.X, Dial.Y) || !Dial_Screen_Point()) continue;
    Write_Comment("description:");
    Draw_Text(Dial.Screen_X, Dial.Screen_Y, std::to_string(end == summer ? k + 13 : k + 12), 'w', 0);
  }
}

void Draw_Hours() {
  Write_Comment("\r\n% points (-11, -10,... to 12h; -23, -22,... to 23 degrees):");
  Dial.Dot_Size = 10;
  for (int k = -11; k <= 12; ++k) {
    Write_Comment("\r\n% hour" + Int_Text(k + 12, 4) + ":");
    const double t = 15.0 * k + Dial_Setup.Time_Ahead;
    for (int delta = -23; delta <= 23; ++delta) Plot_Dial_Point(t, delta);
    Draw_Hour_Line(t);
    Draw_Hour_Labels(k, t);
  }
}

void Draw_Curves() {
  Write_Comment("\r\n% hyperboles for declinations 23.4, 20.2, 11.5, 0, -11.5, -20.2, -23.4 degrees:");
  Table_Line("Decl.  -23.4     -20.2     -11.5      0         11.5      20.2      23.4");
  Table_Line("hh:mm" + [] {
    std::string heads;
    for (int j = 0; j < 7; ++j) heads += "  X    Y  ";
    return heads;
  }());
  for (int i = -71; i <= 72; ++i) {
    const double t = 2.5 * i + Dial_Setup.Time_Ahead;
    Write_Comment(Clock_Text(i));
    std::string cells[7];
    int last = -1;
    for (int j = 0; j < 7; ++j) {
      if (!Plot_Dial_Point(t, Curve_Declinations[j])) continue;
      if (Curve_Point_Hook != nullptr && !Dial.Tile_Pass) Curve_Point_Hook(j, Sun_Direction(t, Curve_Declinations[j]));
      cells[j] = Printed_Point();
      last = j;
    }
    if (last < 0) continue;
    std::string line = Clock_Text(i);
    for (int j = 0; j <= last; ++j) line += cells[j].empty() ? std::string(10, ' ') : cells[j];
    Table_Line(line);
    if ((i + 72) % 6 == 5) Table_Line();
  }
}

// The sub-gnomon point on the part of the picture drawn now, the tile at
// (left, top) of the whole picture or the whole picture itself.
void Place_Part(std::int32_t left, std::int32_t top) {
  Dial.Left = left;
  Dial.Top = top;
  if (Dial.Whole_Width == 0) {
    Dial.Whole_Width = Plot_Picture.Picture_Width;
    Dial.Whole_Height = Plot_Picture.Picture_Height;
  }
  const std::int32_t w = Dial.Whole_Width, h = Dial.Whole_Height;
  Dial.X0 = w / 2 + Round_Nearest(Dial_Setup.Shift_X * (w + 1.0) / 100) - left;
  Dial.Y0 = h / 2 - Round_Nearest(Dial_Setup.Shift_Y * (h + 1.0) / 100) - top;
}

void Draw_Layers() {
  Write_Comment("Description of the task:");
  Describe();
  Draw_Gnomon_Marks();
  Draw_Poles();
  Draw_Horizon();
  Draw_Analemma();
  Draw_Hours();
  Draw_Curves();
}

void Show_Style_Data() {
  if (!Dial_Setup.Gnomon_In_Mm) return;
  for (const std::string& line : Style_Lines()) Console_Line(line);
}

// Each tile drawn as a picture of its own into its own file, named on the
// console.
void Draw_Tiles(const Dial_Paper_Record& paper) {
  const Output_File_Kind kind = Plot_Settings.Output_Kind;
  const std::string name(Output_File_Name());
  for (int n = 1; n <= paper.Rows * paper.Columns; ++n) {
    const Dial_Tile tile = Tile_At(paper, n);
    Plot_Settings.Output_Kind = kind;  // a tile that could not be created does not stop the next
    Plot_Settings.Output_Name = Tile_Name(name, n);
    Plot_Settings.Picture_Width_Wanted = tile.Width;
    Plot_Settings.Picture_Height_Wanted = tile.Height;
    Console_Line("  page " + Int_Text(n, 2) + " (row " + std::to_string(tile.Row) + ", column " +
                 std::to_string(tile.Column) + "): " + Plot_Settings.Output_Name);
    Dial = Dial_Drawing_State();
    Dial.Tile_Pass = true;
    Dial.Whole_Width = paper.Whole_Width;
    Dial.Whole_Height = paper.Whole_Height;
    Open_Picture(Dial_Setup.Side_X, Dial_Setup.Side_Y);
    Place_Part(tile.Left, tile.Top);
    Draw_Layers();
    Draw_Tile_Marks(paper, tile);
    Close_Picture();
  }
  Plot_Settings.Picture_Width_Wanted = 0;
  Plot_Settings.Picture_Height_Wanted = 0;
  Plot_Settings.Output_Name = name;
}


}  // namespace

void Draw_Dial() {
  Set_Dial_Frames(Dial_Latitude(), Dial_Setup.Plane_Azimuth, Dial_Setup.Plane_Height);
  Dial_Paper_Record paper = Plan_Paper(Dial_Setup.Side_X, Dial_Setup.Side_Y);
  // Tiles are pages of a picture file; without one there is nothing to cut.
  if (Plot_Settings.Output_Kind == Output_File_Kind::None) paper.Rows = paper.Columns = 1;
  Plot_Settings.Paper_Unit_Mm = paper.Unit_Mm;
  if (Dial_Setup.Gnomon_In_Mm) Console_Line(Paper_Text(paper));
  // The tiles are the files; the whole picture is then drawn on the screen only.
  if (Is_Tiled(paper)) {
    Draw_Tiles(paper);
    Plot_Settings.Output_Kind = Output_File_Kind::None;
  }
  Dial = Dial_Drawing_State();
  Open_Picture(Dial_Setup.Side_X, Dial_Setup.Side_Y);
  Place_Part(0, 0);
  Begin_Table();
  Draw_Layers();
  Show_Style_Data();
}

void Close_Dial_Table() {
  if (Dial.Table_Open) Close_File(Dial.Table);
  Dial.Table_Open = false;
}
