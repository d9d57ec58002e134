#include "programs/stellkart/map/furniture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/sun.hpp"
#include "common/convert.hpp"
#include "common/datetext.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/map/map_projection.hpp"

bool Pole_Not_Shown = false;

namespace {

const std::array<const char*, 4> Direction_Letters = {"S", "W", "N", "E"};
const std::array<const char*, 4> Direction_Names = {"South", "West", "North", "East"};

// The PostScript dash pattern of the grid and the equator.
constexpr const char* Grid_Dashes = "gsave\r\n[ljp dup 4 mul] 0 setdash\r\n";
// The pattern of lines to cut.
constexpr const char* Cut_Dashes = "[40 60 5 60] 0 setdash\r\n";

// Nodes this close to the map pole's nadir (height in degrees) are left out.
constexpr double Nadir_Limit = -89;

const double Root_Two = std::sqrt(2.0);

// A way of placing a point given by a longitude-like and a latitude-like
// angle (degrees): the sky's equatorial frame or the map's own frame.
using Frame = std::function<Projected_Point(double, double)>;

// The file takes the PostScript fragments below (EPS, and SVG, which reads them).
bool Eps_Output() { return Takes_Postscript_Fragments(); }
bool Latex_Output() { return Plot_Settings.Output_Kind == Output_File_Kind::Latex; }

bool Mask_Border(const Furniture_Settings& s) {
  return s.Border_Kind == 'M' || s.Border_Kind == 'F';
}

Projected_Point Sky(double ra, double dec) {
  double azimuth;
  return Project_Equatorial(ra, dec, azimuth);
}

Projected_Point Map_Frame(double a, double h) { return Project_Point(a, h); }

Projected_Point Ecliptic_Place(double longitude, double latitude) {
  double alpha, delta;
  Ecliptic_To_Equatorial(longitude, latitude, alpha, delta);
  return Sky(alpha, delta);
}

void Line_Between(const Projected_Point& a, const Projected_Point& b) {
  Draw_Line(a.X, a.Y, b.X, b.Y);
}

void Line_If_Drawable(const Projected_Point& a, const Projected_Point& b) {
  if (Segment_Drawable(a, b)) Line_Between(a, b);
}

// The chord between the two ends, moved across itself through the node.
void Node_Dash(const Projected_Point& a, const Projected_Point& b, const Projected_Point& node) {
  if (Segment_Drawable(a, b)) Draw_Parallel(a.X, a.Y, b.X, b.Y, node.X, node.Y);
}

// The horizon's marks need only be near each other across the map.
bool Horizon_Drawable(const Projected_Point& a, const Projected_Point& b) {
  if (!a.Drawable || !b.Drawable || (!a.Visible && !b.Visible)) return false;
  if (std::llabs(static_cast<long long>(a.X) - b.X) >= Map_Projection.Centre_X) return false;
  return !Seam_Crossed();
}

std::int16_t Whole_Turn(double degrees) {
  return static_cast<std::int16_t>(Round_Nearest(degrees));
}

std::int16_t Short_Shift(long long units) {
  return static_cast<std::int16_t>(std::clamp<long long>(units, -32768, 32767));
}

// PostScript's Y of a device Y.
long long Upward(std::int32_t y) {
  return static_cast<long long>(Plot_Picture.Picture_Height) - y;
}

// The circle of the turnable chart's mask: its centre (the map's zenith)
// and radius, and the corners of the tab on its left.
struct Mask_Circle {
  Projected_Point Centre;
  std::int32_t Radius;
  std::int32_t Inner;   // radius / sqrt 2
  std::int32_t Outer;   // radius x sqrt 2
};

Mask_Circle Mask_Of() {
  Mask_Circle m;
  m.Centre = Project_Point(0, 90);
  m.Radius = std::min(Map_Projection.Centre_X, Map_Projection.Centre_Y);
  m.Inner = Round_Nearest(m.Radius / Root_Two);
  m.Outer = Round_Nearest(m.Radius * Root_Two);
  return m;
}

// The clip path of the mask, a circle with the tab, as a PostScript
// procedure; with `apply` it is also put in force.
void Define_Cut_Path(bool apply) {
  const Mask_Circle m = Mask_Of();
  const long long x = m.Centre.X, y = Upward(m.Centre.Y);
  Write_Comment("\r\n% Clipping:");
  std::string text = "/cutpath {" + Int_Text(x, 6) + Int_Text(y, 6) + Int_Text(m.Radius, 6) +
                     Int_Text(-135, 5) + Int_Text(135, 5) + " arc" + Int_Text(x - m.Outer, 6) +
                     Int_Text(y, 6) + " lineto" + Int_Text(x - m.Inner, 6) +
                     Int_Text(y - m.Inner, 6) + " lineto clip newpath} def\r\n";
  if (apply) text += "cutpath\r\n";
  Write_Raw(text);
}

// Whether the mask's clip path still has to be defined in this pass.
struct Pass_State {
  bool Cut_Path_Due = false;
};

// Colures and parallels, or height circles: dashes through the nodes of a
// 5-degree net, thinned by the step and near the poles.
void Draw_Grid(const Furniture_Settings& s, int step, const Frame& frame, bool height_names,
               Pass_State& pass) {
  const std::string name = height_names ? "Height circles" : "Colurs";
  const double half = s.Half_Segment;
  step = std::max(step, 1);
  Write_Comment("\r\n% " + name + ":");
  if (Eps_Output()) Write_Raw(Grid_Dashes);
  if (pass.Cut_Path_Due) {
    Define_Cut_Path(true);
    pass.Cut_Path_Due = false;
  }
  for (int i = 1; i <= 35; ++i) {
    const double latitude = 90 - 5 * i;
    const bool parallel_near_equator = i % step == 0 && i >= 7 && i <= 29;
    const bool parallel_wider = i % step == 0 && i >= 4 && i <= 32;
    for (int j = 1; j <= 72; ++j) {
      const bool on_net =
          j % step == 0 || parallel_near_equator || (parallel_wider && j % 2 == 0);
      const bool away_from_poles = (i >= 3 && i <= 33) || j % (3 * step) == 0 || j % 18 == 0;
      if (!on_net || !away_from_poles) continue;
      const double longitude = 5 * j;
      const Projected_Point node = frame(longitude, latitude);
      if (!node.Visible || node.Height < Nadir_Limit) continue;
      if (j % 2 == 0) {
        const Projected_Point a = frame(longitude, latitude - half);
        const Projected_Point b = frame(longitude, latitude + half);
        Node_Dash(a, b, node);
      }
      if (i % 2 == 0) {
        const double across = half / std::cos(Deg_To_Rad(latitude));
        const Projected_Point a = frame(longitude - across, latitude);
        const Projected_Point b = frame(longitude + across, latitude);
        Node_Dash(a, b, node);
      }
    }
  }
  const Projected_Point pole = frame(0, -90);
  if (pole.Visible && pole.Height >= Nadir_Limit) {
    Write_Comment(height_names ? "Nadir:" : "Opposite pole:");
    const double h = -90 + half;
    Node_Dash(frame(0, h), frame(180, h), pole);
    const Projected_Point a = frame(90, h);
    const Projected_Point b = frame(270, h);
    Node_Dash(a, b, pole);
  }
  Write_Comment(" (end of " + name + ")");
  if (Eps_Output()) Write_Raw("grestore\r\n");
}

// Crosses at the celestial poles, north first; on the mask the north one
// marks the zenith.
void Draw_Celestial_Pole_Crosses(const Furniture_Settings& s) {
  for (const bool north : {true, false}) {
    const double d = north ? 90 - s.Half_Segment : s.Half_Segment - 90;
    const Projected_Point a1 = Sky(0, d);
    const Projected_Point a2 = Sky(180, d);
    const bool drawable = Segment_Drawable(a1, a2);
    if (north && !drawable) Pole_Not_Shown = true;
    if (!drawable || s.Stereo_Pair) continue;
    Write_Comment(s.Grid_Mask ? "cross at zenith, 2.5 degrees long:"
                              : "cross at the pole, 2.5 degrees long:");
    Line_Between(a1, a2);
    Line_If_Drawable(Sky(90, d), Sky(270, d));
  }
}

// Crosses at the ecliptic poles of the obliquity in force, north first.
void Draw_Ecliptic_Pole_Crosses(const Furniture_Settings& s) {
  const double obliquity = Ecliptic_Obliquity.degrees;
  const double half = s.Half_Segment;
  for (const bool north : {true, false}) {
    const double ra = north ? 270 : 90;
    const double dec = north ? 90 - obliquity : obliquity - 90;
    const Projected_Point a1 = Sky(ra, dec - half);
    const Projected_Point a2 = Sky(ra, dec + half);
    if (!Segment_Drawable(a1, a2) || s.Stereo_Pair) continue;
    Write_Comment("cross at the ecliptics pole, equinox J2000.0:");
    Line_Between(a1, a2);
    const double across = half / std::sin(Deg_To_Rad(obliquity));
    Line_If_Drawable(Sky(ra - across, dec), Sky(ra + across, dec));
  }
}

void Draw_Azimuth_Marks(const Furniture_Settings& s, bool circle);

// The horizon of a zenith map: one circle with its clip on PostScript
// planes that hide what lies below it, else dashes; and the azimuth marks
// with the letters of the main directions. The letters stand below the
// horizon, outside the circle: its clip follows them, or it would hide
// them.
void Draw_Horizon(const Furniture_Settings& s) {
  const Map_Projection_Record& p = Map_Projection;
  Write_Comment("\r\n% Horizon:");
  const Projected_Point zenith = Project_Point(0, 90);
  const Projected_Point south = Project_Point(0, 0);
  auto small = [](std::int32_t v) { return v >= -32767 && v <= 32767; };
  const bool circle = Eps_Output() && zenith.Drawable && south.Drawable && small(zenith.X) &&
                      small(zenith.Y) && small(south.X) && small(south.Y) &&
                      !p.Below_Horizon && p.Surface == Plane;
  const double dx = static_cast<double>(south.X) - zenith.X;
  const double dy = static_cast<double>(south.Y) - zenith.Y;
  const std::int32_t radius = circle ? std::min(Round_Nearest(std::sqrt(dx * dx + dy * dy)), 65535) : 0;
  if (circle) {
    Write_Comment("Horizon as a circle:");
    Draw_Circle(zenith.X, zenith.Y, static_cast<std::uint16_t>(radius));
  }
  // A stereo pair keeps only the circle.
  if (!s.Stereo_Pair) Draw_Azimuth_Marks(s, circle);
  if (circle) {
    Write_Comment("Clipping by this circle, can be moved just behind initial clipping by bordes:");
    Write_Raw(Int_Text(zenith.X, 5) + Int_Text(Upward(zenith.Y), 6) + Int_Text(radius, 6) +
              " clhw add 0 360 arc clip\r\nnewpath\r\n\r\n");
  }
  Write_Comment(" (end of Horizon)");
}

// Ticks on every 5 degrees of azimuth, the horizon's dashes when it is no
// circle, and the letters of the main directions below it.
void Draw_Azimuth_Marks(const Furniture_Settings& s, bool circle) {
  const double half = s.Half_Segment;
  Write_Comment("Azimuth marks:");
  for (int k = 0; k < 72; ++k) {
    const double a = 5 * k;
    const bool main_direction = k % 18 == 0;
    const int factor = main_direction ? 2 : 1;
    if (main_direction) {
      const Projected_Point at = Project_Point(a, -2.5 * half);
      if (at.Inside) Draw_Text(at.X, at.Y, Direction_Letters[k / 18], 'c', Label_Angle(a));
    }
    if (!circle) {
      const Projected_Point d1 = Project_Point(a + half, 0);
      const Projected_Point d2 = Project_Point(a - half, 0);
      if (Horizon_Drawable(d1, d2)) Line_Between(d1, d2);
    }
    const Projected_Point foot = Project_Point(a, 0);
    const Projected_Point top = Project_Point(a, half * factor * (k % 2 == 0 ? 2 : 1));
    if (Horizon_Drawable(foot, top)) Line_Between(foot, top);
  }
}

// Dashes along the ecliptic every 5 degrees of longitude, with the marks
// across it every 30 degrees when asked.
void Draw_Ecliptic(const Furniture_Settings& s) {
  const double half = s.Half_Segment;
  Write_Comment("\r\n% Ecliptics:");
  for (int k = 0; k < 72; ++k) {
    const double longitude = 5 * k;
    Line_If_Drawable(Ecliptic_Place(longitude - half, 0), Ecliptic_Place(longitude + half, 0));
    if (s.Ecliptic_Marks && k % 6 == 0)
      Line_If_Drawable(Ecliptic_Place(longitude, half), Ecliptic_Place(longitude, -half));
  }
  Write_Comment(" (end of Ecliptics)");
}

// The equator, a dash on every 5 degrees and a tick across it on every 10;
// on the mask it is the horizon, with the names of the main directions.
void Draw_Equator(const Furniture_Settings& s, bool mask) {
  if (!s.Equator) return;
  const double half = s.Half_Segment;
  Write_Comment(mask ? "\r\n% Horizon:" : "\r\n% Equator:");
  if (Eps_Output()) {
    if (mask)
      Write_Raw(std::string("gsave RR ljp 2 mul setlinewidth\r\n") +
                (Mask_Border(s) ? "cutpath\r\n" : ""));
    else
      Write_Raw(Grid_Dashes);
  }
  const long long name_shift = 6LL * Map_Projection.Units_Per_Degree;
  for (int k = 0; k < 72; ++k) {
    const double ra = 5 * k;
    const int factor = k % 18 == 0 && !s.Colures ? 2 : 1;
    const Projected_Point node = Sky(ra, 0);
    if (!node.Visible || node.Height < Nadir_Limit) continue;
    Node_Dash(Sky(ra - half, 0), Sky(ra + half, 0), node);
    if (k % 2 != 0) continue;
    const Projected_Point a = Sky(ra, -half * factor);
    const Projected_Point b = Sky(ra, half * factor);
    const bool tick = Segment_Drawable(a, b);
    Node_Dash(a, b, node);
    if (!mask || k % 18 != 0 || !tick) continue;
    // The tick's direction as PostScript turns texts (Y upward).
    const std::int16_t turn = Whole_Turn(Angle_Of_Deg(static_cast<double>(b.X) - a.X,
                                                      static_cast<double>(a.Y) - b.Y));
    const int q = k / 18;
    const char* first = Direction_Names[q % 2 == 0 ? q : (q + 2) % 4];
    const char* second = Direction_Names[(q + 2) % 4];
    Draw_Label(node.X, node.Y, "", first, "", 'o', turn, 0, Short_Shift(-(name_shift + 230)));
    Draw_Label(node.X, node.Y, "", second, "", 'o', static_cast<std::int16_t>(turn - 180), 0,
               Short_Shift(-(name_shift + 50)));
  }
  Write_Comment(mask ? " (end of Horizon)" : " (end of Equator)");
  if (Eps_Output()) Write_Raw("r grestore\r\n");
}

// The hour scales of the mask: ticks and numbers around the celestial pole
// (inner) and numbers just outside the horizon (outer).
void Draw_Hour_Scale(const Furniture_Settings& s) {
  const Map_Projection_Record& p = Map_Projection;
  Write_Comment("\r\n% Hour scale:");
  // The inner numbers' turn. Cones take 180 whatever the sign of the
  // latitude, as planes take 90 for both.
  const int base = p.Surface == Plane ? 90 : 180;
  if (Eps_Output()) Write_Raw(std::string("gsave RR\r\n") + (Mask_Border(s) ? "cutpath\r\n" : ""));
  const double phi = p.Pole_Latitude;
  const Vector3 pole = Unit_Vector(Pi, phi);
  for (int k = 0; k < 24; ++k) {
    if (std::fabs(phi) <= 1 && k >= 10 && k <= 14) continue;
    const double a = 15 * k;
    const std::string number = Int_Text(k, k < 10 ? 1 : 2);
    if (s.Inner_Scale && k % 2 == 0) {
      const double inner = phi < 0 ? 180 - a : a;
      Line_If_Drawable(Project_Point(-inner, 40), Project_Point(-inner, 80));
      const Projected_Point at = Project_Point(-inner, 60);
      if (at.Visible) Draw_Text(at.X, at.Y, number, 'o', static_cast<std::int16_t>(-base));
    }
    if (s.Outer_Scale) {
      const Vector3 across = Unit_Vector(Deg_To_Rad(a + 90), 0);
      double longitude, latitude, radius;
      To_Spherical_Deg(Cross(pole, across), longitude, latitude, radius);
      latitude -= 6;
      if (phi < 0) longitude = -longitude;
      const Projected_Point at = Project_Point(longitude, latitude);
      if (at.Visible)
        Draw_Text(at.X, at.Y, number, 'o', p.Surface == Cylinder ? 0 : p.Last_Label_Angle);
    }
  }
  Write_Comment(" (end of Hour scale)");
}

// The lines to fold and cut the mask out of its sheet.
void Draw_Mask_Lines(const Furniture_Settings& s) {
  const bool eps = Eps_Output();
  Write_Comment("\r\n% Lines to fold and cut the mask:");
  const Mask_Circle m = Mask_Of();
  const std::int32_t xc = m.Centre.X, yc = m.Centre.Y, s1 = m.Inner, s2 = m.Outer;
  const std::int32_t u = s.Cut_Shift;
  if (s.Border_Kind == 'F') {
    if (eps) Write_Raw(std::string("grestore gsave\r\n") + Cut_Dashes);
    Draw_Line(0, yc + s1 + u, xc - s1 + u, yc + s1 + u);
    Draw_Line(0, yc - s1 - u, xc - s1 + u, yc - s1 - u);
    if (eps) Write_Raw("[40 40] 0 setdash\r\n");
  } else if (eps) {
    Write_Raw(Cut_Dashes);
  }
  Draw_Line(xc - s2, yc, xc - s1, yc + s1);
  Draw_Line(xc - s2, yc, xc - s1, yc - s1);
  if (Latex_Output()) return;
  if (eps)
    Write_Raw(std::string("[40 60 5 60] 0 setdash") + Int_Text(xc - s1, 5) + " 0" +
              Int_Text(Plot_Picture.Picture_Width, 6) + Int_Text(Plot_Picture.Picture_Height, 6) +
              " rectclip\r\n");
  Draw_Circle(xc, yc, static_cast<std::uint16_t>(std::min<std::int32_t>(m.Radius, 65535)));
  if (eps) Write_Raw("r grestore\r\n");
}

// The months along the ecliptic: each name at the Sun's place of the
// month, turned along the ecliptic.
void Draw_Months(const Furniture_Settings& s) {
  const double half = s.Half_Segment;
  Write_Comment(
      "\r\n% Midnight Months along Ecliptics:\r\n% [ Format is:\r\n"
      "% x  y  x-shift  y-shift  angle  (string) justification_procedure");
  if (Eps_Output()) Write_Raw("gsave RR\r\n[ljp dup 4 mul] 0 setdash\r\n");
  // From the frame whose pole is the ecliptic pole (RA 270 degrees,
  // declination 90 - obliquity) back to the equator.
  Matrix3 back = Axis_Rotation(2, -Ecliptic_Obliquity.radians);
  Compose(Axis_Rotation(3, -Deg_To_Rad(270)), back);
  auto place = [&](double angle) {
    Vector3 v = Unit_Vector(Deg_To_Rad(angle), 0);
    Rotate(back, v);
    double ra, dec, radius;
    To_Spherical_Deg(v, ra, dec, radius);
    return Sky(ra, dec);
  };
  for (int m = 1; m <= 12; ++m) {
    const double angle = 30 * m - 7;
    const Projected_Point a = place(angle - half);
    const Projected_Point b = place(angle + half);
    const bool along = Segment_Drawable(a, b);
    const Projected_Point at = place(angle);
    if (!along || !at.Visible) continue;
    // The ecliptic's direction on the device (Y downward).
    const double direction =
        Angle_Of_Deg(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y);
    const double turn = 180 - direction + (Map_Projection.Tops_North ? 0 : 180);
    Draw_Label(at.X, at.Y, "", Month_English[m - 1], "", 'o', Whole_Turn(turn), 0, 150);
  }
  Write_Comment(" (end of Midnight Months along Ecliptics)");
  if (Eps_Output()) Write_Raw("r grestore\r\n");
}

}  // namespace

void Draw_Central_Cross(const Furniture_Settings& settings) {
  const Map_Projection_Record& p = Map_Projection;
  if (p.Surface != Plane) return;
  const bool zenith_words = !p.Pole_Centred && !settings.Grid_Mask && settings.Central_Cross;
  Write_Comment(zenith_words ? "cross at zenith - i.e., at center of projection:"
                             : "cross at pole - i.e., at center of projection:");
  if (settings.Grid_Mask && Eps_Output()) Write_Raw("gsave currentlinewidth 2 mul setlinewidth\r\n");
  double h = 90 - settings.Half_Segment;
  if (p.Pole_Centred && p.South) h = -h;
  const bool draw = !settings.Stereo_Pair && settings.Central_Cross;
  const Projected_Point a1 = Project_Point(0, h);
  const Projected_Point a2 = Project_Point(180, h);
  if (draw && (a1.Visible || a2.Visible)) Line_Between(a1, a2);
  const Projected_Point b1 = Project_Point(90, h);
  const Projected_Point b2 = Project_Point(270, h);
  if (draw && (b1.Visible || b2.Visible)) Line_Between(b1, b2);
  if (!b1.Visible && !b2.Visible) Pole_Not_Shown = true;
}

void Draw_Zenith_Furniture(const Furniture_Settings& settings, bool horizon) {
  if (!horizon) Map_Projection.Below_Horizon = true;
  const bool mask = settings.Grid_Mask;
  const bool plain = !settings.Stereo_Pair;
  Pass_State pass;
  pass.Cut_Path_Due = mask && Eps_Output() && Mask_Border(settings);
  Draw_Celestial_Pole_Crosses(settings);
  if (!mask) {
    Draw_Ecliptic_Pole_Crosses(settings);
    if (horizon) Draw_Horizon(settings);
    if (plain) Draw_Ecliptic(settings);
  }
  if (!plain) return;
  // On the mask the sky's frame is the horizon's: the colures become
  // height circles and the map's own circles declination circles.
  if (settings.Colures)
    Draw_Grid(settings, settings.Colure_Step, Sky, mask, pass);
  if (settings.Height_Circles)
    Draw_Grid(settings, settings.Height_Step, Map_Frame, !mask, pass);
  if (mask) {
    if (pass.Cut_Path_Due) Define_Cut_Path(false);
    Draw_Hour_Scale(settings);
    if (Mask_Border(settings)) Draw_Mask_Lines(settings);
  }
  Draw_Equator(settings, mask);
}

void Draw_Pole_Furniture(const Furniture_Settings& settings) {
  Draw_Ecliptic_Pole_Crosses(settings);
  if (settings.Stereo_Pair) return;
  Pass_State pass;
  Draw_Equator(settings, false);
  Draw_Ecliptic(settings);
  if (settings.Colures) Draw_Grid(settings, settings.Colure_Step, Sky, false, pass);
  if (settings.Months) Draw_Months(settings);
}
