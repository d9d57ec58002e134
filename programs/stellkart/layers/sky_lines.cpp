#include "programs/stellkart/layers/sky_lines.hpp"

#include <algorithm>
#include <cmath>

#include "plot/plot_device.hpp"
#include "programs/stellkart/layers/layer_table.hpp"
#include "programs/stellkart/map/map_projection.hpp"

namespace {

// A line is halved at most this many times to find whether the projection
// breaks along it (64 pieces).
constexpr int Line_Halvings = 6;
// Places of the tables lie within a turn or two of 0; beyond this the
// pieces of a line would be no pieces of the sky.
constexpr double Largest_Table_Angle = 720;

Projected_Point Place(double ra, double dec) {
  double azimuth;
  return Project_Table_Place(ra, dec, azimuth);
}

// Whether the projection runs on without a break from one place to the
// other: the line is halved until each piece lies within half the
// picture, at most `halvings` times, and no piece crosses a cone's seam.
// A line that breaks never gets there however short its pieces.
bool Unbroken(double ra1, double dec1, double ra2, double dec2, int halvings) {
  // The two latest points: the seam test of cones reads them.
  const Projected_Point a = Place(ra1, dec1), b = Place(ra2, dec2);
  if (!a.Drawable || !b.Drawable || Seam_Crossed()) return false;
  if (Within_Half_Picture(a, b)) return true;
  if (halvings == 0) return false;
  const double ra = (ra1 + ra2) / 2, dec = (dec1 + dec2) / 2;
  return Unbroken(ra1, dec1, ra, dec, halvings - 1) && Unbroken(ra, dec, ra2, dec2, halvings - 1);
}

// Above the horizon, or anywhere when the map shows the sky below it.
bool Shown(const Projected_Point& p) { return Map_Projection.Below_Horizon || p.Height >= 0; }

void Draw_Dashes(const Projected_Point& a, const Projected_Point& b) {
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  for (double from = 0; from < length; from += Sky_Dash + Sky_Gap) {
    const double to = std::min(length, from + Sky_Dash);
    Projected_Point p = a, q = a;
    p.X = static_cast<std::int32_t>(std::lround(a.X + dx * from / length));
    p.Y = static_cast<std::int32_t>(std::lround(a.Y + dy * from / length));
    q.X = static_cast<std::int32_t>(std::lround(a.X + dx * to / length));
    q.Y = static_cast<std::int32_t>(std::lround(a.Y + dy * to / length));
    if (Segment_Meets_Picture(p, q)) Draw_Line(p.X, p.Y, q.X, q.Y);
  }
}

// The piece from the trace's corner to the place (ra, dec), whose
// projection b was made last, after the corner's.
void Draw_Piece(const Sky_Trace& from, double ra, double dec, Projected_Point& b, Line_Style style) {
  Projected_Point a = from.At;
  if (!a.Drawable || !b.Drawable || Seam_Crossed()) return;
  if (!Within_Half_Picture(a, b)) {
    if (!Unbroken(from.Ra, from.Dec, ra, dec, Line_Halvings)) return;
    a = Place(from.Ra, from.Dec);
    b = Place(ra, dec);
  }
  if (!(Shown(a) || Shown(b)) || !Segment_Meets_Picture(a, b)) return;
  if (style == Line_Style::Dashed)
    Draw_Dashes(a, b);
  else
    Draw_Line(a.X, a.Y, b.X, b.Y);
}

bool Usable(double ra, double dec) { return std::fabs(ra) <= Largest_Table_Angle && std::fabs(dec) <= Largest_Table_Angle; }

// The second right ascension moved by whole turns to within half a turn
// of the first (degrees).
double Near_Right_Ascension(double ra1, double ra2) { return ra1 + std::remainder(ra2 - ra1, 360.0); }

double Within_Turn(double ra) {
  const double r = std::fmod(ra, 360.0);
  return r < 0 ? r + 360.0 : r;
}

}  // namespace

bool Draw_Sky_Line(double ra1, double dec1, double ra2, double dec2) {
  if (!Unbroken(ra1, dec1, ra2, dec2, Line_Halvings)) return false;
  const Projected_Point a = Place(ra1, dec1), b = Place(ra2, dec2);
  if (!Segment_Meets_Picture(a, b)) return false;
  Draw_Line(a.X, a.Y, b.X, b.Y);
  return true;
}

void Start_Trace(Sky_Trace& trace, double ra, double dec) {
  trace.Started = Usable(ra, dec);
  if (!trace.Started) return;
  trace.Ra = Within_Turn(ra);
  trace.Dec = dec;
  trace.At = Place(trace.Ra, dec);
}

void Trace_From(Sky_Trace& trace, double ra, double dec) {
  if (trace.Started && trace.Dec == dec && trace.Ra == Within_Turn(ra)) return;
  Start_Trace(trace, ra, dec);
}

void Trace_To(Sky_Trace& trace, double ra, double dec, double piece, Line_Style style) {
  if (!trace.Started || !Usable(ra, dec)) {
    Start_Trace(trace, ra, dec);
    return;
  }
  const double ra1 = trace.Ra, dec1 = trace.Dec, ra2 = Near_Right_Ascension(ra1, ra);
  const double span = std::max(std::fabs(ra2 - ra1), std::fabs(dec - dec1));
  const int pieces = piece > 0 && span > piece ? static_cast<int>(std::ceil(span / piece)) : 1;
  for (int k = 1; k <= pieces; ++k) {
    const double t = static_cast<double>(k) / pieces;
    const double r = k == pieces ? ra2 : ra1 + (ra2 - ra1) * t, d = k == pieces ? dec : dec1 + (dec - dec1) * t;
    Projected_Point b = Place(r, d);
    Draw_Piece(trace, r, d, b, style);
    trace.Ra = Within_Turn(r);
    trace.Dec = d;
    trace.At = b;
  }
}
