/*
 * Turns directions on the sky, given as azimuth and height or as right ascension and declination,
 * into device coordinates on a plane, a cone or a cylinder. The given fields in Map_Projection are
 * filled first, partly by Read_Projection_Kind; Setup_Projection then replaces the "not given"
 * marks and derives scales, shifts and cone constants. Project_Point relies on those results and
 * sends each height through Radial_Value. It also leaves traces in the shared record, the last two
 * cone quadrants and the last label angle, which Seam_Crossed and Label_Angle read afterwards, so
 * the order of projections matters to callers.
 */
#include "programs/stellkart/map/map_projection.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "astro/angles.hpp"
#include "astro/refraction.hpp"
#include "common/convert.hpp"
#include "plot/plot_device.hpp"

Map_Projection_Record Map_Projection;

namespace {

// The cone angle c accepted by K (degrees).
constexpr double Cone_Min = 0.5;
// Both ends of the range keep the cone formulas finite: near 0 the division by sin c in the apex
// distance runs away, and at 90 the conformal offset would divide by 1 - sin c = 0.
constexpr double Cone_Max = 89;

// Radial values beyond this many device units are not drawn.
constexpr double Radius_Limit = 1000000000.0;

// The seam's azimuth lies this hair short of the exact direction, so that
// the first cut line falls on one side of it and the second (this hair
// twice further) on the other.
constexpr double Seam_Hair = 0.000001;

// Each keyword of K is looked at up to this length.
constexpr std::size_t Kind_Item_Limit = 15;

// Indexed by P.Geometry, so the order has to follow the values of Projection_Geometry.
const char* const Geometry_Names[3] = {"Equidistant", "Conformal", "Gnonomic"};

Map_Projection_Record& P = Map_Projection;

std::uint16_t Clamp_Unsigned16(double x) {
  // Written as a negation so that a NaN also becomes 0.
  if (!(x > 0)) return 0;
  if (x >= 65535) return 65535;
  return static_cast<std::uint16_t>(Round_Nearest(x));
}

std::int32_t Clamp_Int32(std::int64_t x) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      x, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A scale in whole units per degree: at least 1, so that a small picture
// (YS1) or a wide field never puts every point on one spot.
std::uint16_t Whole_Scale(double x) { return std::max<std::uint16_t>(1, Clamp_Unsigned16(x)); }

double Tan_Deg(double x) { return std::tan(Deg_To_Rad(x)); }

bool South_Pole_Map() { return P.Pole_Centred && P.South; }

// A shift stored as tenths of degrees or of per cent, in device units.
std::int32_t Shift_Units(std::int32_t tenths, bool percent) {
  // Per cent refers to half the picture height, for the sideways shift too. With Centre_Y 500, 250
  // tenths of a per cent give 500 * 250 / 1000 = 125 units; with 10 units per degree, 240 tenths
  // of a degree give 240 units. The product is formed in 64 bits and clamped afterwards.
  const std::int64_t base = percent ? P.Centre_Y : P.Units_Per_Degree;
  return Clamp_Int32(base * tenths / (percent ? 1000 : 10));
}

// Describes the surface for the header. It reads the undistorted offset as Settle_Scales leaves
// it, so it must run after that step. Each continued line brings its own percent sign.
std::string Kind_Surface_Text() {
  const bool equidistant = P.Geometry == Equidistant;
  switch (P.Surface) {
    case Plane:
      return "plane";
    case Cone: {
      std::string text = "cone\r\n%  with central parallel at height/declination" +
                         Real_Text(P.Cone_Height, 5, 1) + " degrees\r\n";
      if (equidistant && P.Undistorted_Offset > 0)
        text += "%  and undistorted parallels" + Real_Text(P.Undistorted_Offset, 5, 1) +
                " from it (i.e., at" + Real_Text(P.Cone_Height + P.Undistorted_Offset, 6, 1) +
                " and" + Real_Text(P.Cone_Height - P.Undistorted_Offset, 6, 1) + " degrees).";
      else
        text += "%  (undistorted).";
      return text;
    }
    case Cylinder:
      if (equidistant && P.Undistorted_Offset > 0)
        return "cylinder\r\n%  with undistorted parallels" +
               Real_Text(P.Undistorted_Offset, 5, 1) + " degrees from horizon/equator.";
      return "cylinder\r\n% (with undistorted horizon/equator).";
  }
  return "";
}

std::string Scale_Place_Text() {
  const bool equidistant = P.Geometry == Equidistant;
  if (P.Surface == Plane) return "in zenith/pole";
  if (equidistant && P.Undistorted_Offset > 0) return "on the undistorted parallels";
  if (P.Surface == Cone) return "on the undistorted parallel";
  return "on the horizon/equator";
}

// Step 0 of the setup: which points below the horizon count as visible.
void Settle_Below_Horizon() {
  // Horizon cones, and pole-centred planes and cones, keep the value already in the record.
  if (!P.Pole_Centred && (P.Surface == Plane || P.Surface == Cylinder))
    P.Below_Horizon = P.Below_Request;
  else if (P.Pole_Centred && P.Surface == Cylinder)
    P.Below_Horizon = true;
}

// Step 3: the central direction of cones and cylinders, or the map pole of
// an ecliptic map.
void Settle_Central_Direction(double obliquity) {
  // A value of -359 or less means that no ecliptic longitude was given.
  if (P.Central_Longitude > -359) {
    if (P.Surface == Cylinder) {
      // The north pole of the ecliptic becomes the map pole: right ascension 18 hours, declination
      // 90 - obliquity, about 66.56 degrees for 23.44. The ecliptic then runs along the cylinder's
      // middle line.
      P.Pole_Latitude = Deg_To_Rad(90 - obliquity);
      P.Pole_Sidereal = 18;
    } else {
      // The ecliptic point of that longitude becomes the map pole, and the
      // turn lays the ecliptic across the map.
      double alpha = Deg_To_Rad(P.Central_Longitude), delta = 0;
      Turn_About_X(-Deg_To_Rad(obliquity), alpha, delta);
      P.Pole_Sidereal = Rad_To_Deg(alpha) / 15;
      P.Pole_Latitude = delta;
      // The angle between the ecliptic and the parallel of declination at this point. At longitude
      // 0 it equals the obliquity, at longitude 90 the cosine is 0 and so is the turn. This
      // replaces the rotation Setup_Projection settled just before.
      P.Rotation = Rad_To_Deg(std::asin(std::cos(alpha) * std::sin(Deg_To_Rad(obliquity))));
    }
  } else if (P.Surface != Plane) {
    // Project_Point centres the direction a = 270 - Central_Longitude. On horizon maps this choice
    // makes that the central azimuth; on north pole maps it is the right ascension of the given
    // sidereal time, and without a given time it is right ascension 0.
    if (!P.Pole_Centred)
      P.Central_Longitude = -P.Central_Azimuth - 90;
    else
      P.Central_Longitude = P.Sidereal_Given ? 15 * P.Pole_Sidereal - 90 : -90;
  }
}

// Steps 5 to 8: the scales and the cone constants.
void Settle_Scales() {
  P.Units_Per_Degree = Whole_Scale(P.Centre_Y / P.Field_Radius);
  if (P.Surface == Cylinder) {
    const bool offset_given = P.Undistorted_Offset >= -1;
    // An untouched horizon cylinder gets a field suited to the sky above the horizon. Radius 33
    // with the picture moved down 24 degrees shows heights from about -9 to 57 on the equidistant
    // map, and the undistorted parallels default to (33 + 24) / 2 = 28.5 degrees.
    if (P.Field_Radius == 95 && !P.Radius_Given && !P.Shift_Y_Given && P.Horizon_Mode) {
      P.Field_Radius = 33;
      P.Shift_Y_Tenths = 240;
      P.Shift_Y_Percent = false;
      if (!offset_given) P.Undistorted_Offset = (P.Field_Radius + 24) / 2;
    } else {
      if (P.Field_Radius == 95 && !P.Radius_Given) P.Field_Radius = 67;
      if (!offset_given) P.Undistorted_Offset = P.Field_Radius / 2;
    }
    // The field radius may have changed above, so the first scale no longer holds.
    P.Units_Per_Degree = Whole_Scale(P.Centre_Y / P.Field_Radius);
    // A circle of height u is shorter than the horizon by cos u. Scaling X by the same factor
    // makes the parallels at plus and minus u true: with u = 60, 10 units per degree upwards go
    // with 5 sideways.
    if (P.Geometry == Equidistant && P.Undistorted_Offset > 0)
      P.Units_Per_Degree_X =
          Whole_Scale(P.Units_Per_Degree * std::cos(Deg_To_Rad(P.Undistorted_Offset)));
    else
      P.Units_Per_Degree_X = P.Units_Per_Degree;
  } else {
    P.Units_Per_Degree_X = P.Units_Per_Degree;
  }
  // Unlike the scale per degree, this one stays unrounded; the tangent and logarithm formulas use
  // it.
  P.Units_Per_Radian = P.Centre_Y / Deg_To_Rad(P.Field_Radius);
  if (P.Surface != Cone) return;
  const double c = Deg_To_Rad(P.Cone_Height);
  const double n = std::sin(c);
  P.Cone_Constant = n;
  // The slant distance from the apex to the touching parallel, radius times cot c. The full circle
  // of azimuth unrolls to 360 * n degrees: for c = 30, n is 0.5 and the sheet covers 180 degrees.
  P.Apex_Distance = P.Units_Per_Radian * std::cos(c) / n;
  if (P.Geometry == Equidistant) {
    if (P.Undistorted_Offset < -1) P.Undistorted_Offset = P.Field_Radius / 2;
    const double k = P.Apex_Distance * std::cos(Deg_To_Rad(P.Undistorted_Offset));
    // The distance from the central parallel to the pole. Project_Point places the pole at
    // Apex_Distance - d from the apex, which must not become negative. For c = 45 and an offset of
    // 50, in units of the radian scale, k is 0.643 but d is 0.785, so the apex distance becomes
    // 0.785 and the offset acos(0.785), about 38.2 degrees.
    const double d = P.Units_Per_Degree * (90 - P.Cone_Height);
    if (d > k) {
      // The wished parallels would lie beyond the apex: keep the central
      // parallel true and say where the true parallels now are.
      P.Undistorted_Offset = Rad_To_Deg(std::acos(d / P.Apex_Distance));
      P.Apex_Distance = d;
    } else {
      P.Apex_Distance = k;
    }
  } else if (P.Geometry == Conformal) {
    // Chosen so that the exponent in Radial_Value is 0 at height c, which puts the central
    // parallel at r = 0.
    P.Conformal_Offset = n / 2 * std::log((1 + n) / (1 - n));
  }
  // How far from the centre a point may lie before wrapping moves it to the other side of the
  // seam. With n = 0.9 the limit is 180 - 16 = 164 degrees; with n = 0.5 the formula gives 36, so
  // 140 applies.
  P.Wrap_Limit = std::max(140.0, 180 - 144 * (1 - n) / n);
}

// Steps 10 and 11: the shifts in device units, the star pass's centre
// test, and on cones the apex as the reference point.
void Settle_Shifts() {
  P.Shift_X = Shift_Units(P.Shift_X_Tenths, P.Shift_X_Percent);
  P.Shift_Y = Shift_Units(P.Shift_Y_Tenths, P.Shift_Y_Percent);
  const double sx = P.Shift_X, sy = P.Shift_Y;
  // Tested before the apex replaces the vertical shift below; the squares are formed in double
  // because they may exceed 32 bits. The bound of 100000 corresponds to a shift of about 316
  // units.
  P.Centre_Flag = sx * sx + sy * sy < 100000 ||
                  (P.Surface == Cylinder && P.Shift_X == 0 && P.Shift_Y <= P.Centre_Y);
  // From here on the shifts of a cone point to its apex, which lies above the field centre because
  // device Y grows downwards. Project_Point, the seam cuts and the apex circle all count on this.
  if (P.Surface == Cone) P.Shift_Y = Round_Nearest(P.Shift_Y - P.Apex_Distance);
}

// The radial value r of step 3; false when the point cannot be drawn.
bool Radial_Value(double v, double h, double& r) {
  if (P.Geometry == Gnomonic) {
    // The tangent runs to infinity at 90 degrees. On a plane v is the distance from the zenith, so
    // points lower than about 1 degree are not drawn.
    if (std::fabs(v) >= 89) return false;
    r = P.Units_Per_Radian * Tan_Deg(v);
  } else if (P.Geometry == Equidistant) {
    r = v * P.Units_Per_Degree;
  } else if (P.Surface == Plane) {
    // Stereographic: no limit on v is needed here, since the huge tangent near v = 180 fails the
    // radius test at the end.
    r = 2 * P.Units_Per_Radian * Tan_Deg(v / 2);
  } else if (P.Surface == Cylinder) {
    if (std::fabs(v) >= 89) return false;
    // Mercator's formula on the absolute sine, with the sign put back from h. At 30 degrees s is
    // 0.5 and r is ln(3) / 2 = 0.549 times the radian scale.
    const double s = std::fabs(std::sin(Deg_To_Rad(v)));
    r = P.Units_Per_Radian * std::log((1 + s) / (1 - s)) / 2;
    if (h < 0) r = -r;
  } else {
    // The logarithm of tan 0 has no finite value, so the pole is put straight on the apex, where
    // Apex_Distance + r is 0. The opposite pole lies at infinity, hence the stop at 179.
    if (v < 0.01) {
      r = -P.Apex_Distance;
    } else {
      if (v >= 179) return false;
      r = P.Apex_Distance *
          (std::exp(P.Cone_Constant * std::log(Tan_Deg(v / 2)) + P.Conformal_Offset) - 1);
    }
  }
  // Keeps results within reach of 32-bit coordinates; a NaN fails the comparison and counts as not
  // drawable.
  return std::fabs(r) <= Radius_Limit;
}

std::int32_t Placed(double base, double offset) {
  return Round_Nearest(base + offset);
}

void Draw_Between(const Projected_Point& a, const Projected_Point& b) {
  Draw_Line(a.X, a.Y, b.X, b.Y);
}

// A number of the clip path in its column of 6, and never glued to the one
// before it: the far ends of a flat cone lie millions of units away.
std::string Column_Number(long long n) {
  std::string text = Int_Text(n, 6);
  if (text.front() != ' ') text.insert(0, 1, ' ');
  return text;
}

// The clip path counts Y upwards from the bottom, device coordinates downwards, so Y is turned
// over.
std::string Corner_Text(const Projected_Point& p) {
  return Column_Number(p.X) + Column_Number(static_cast<long long>(Plot_Picture.Picture_Height) - p.Y);
}

}  // namespace

// Applies the colon-separated keywords from left to right, a later one overriding an earlier one:
// "CONE45:CONF" gives a conformal cone with c = 45. On a wrong item it returns false with a
// message, and what earlier items stored stays stored.
bool Read_Projection_Kind(std::string_view value, std::string& message) {
  message.clear();
  const int count = Item_Count(':', value);
  for (int k = 1; k <= count; ++k) {
    std::string item = Item_At(':', k, value);
    if (item.size() > Kind_Item_Limit) item.resize(Kind_Item_Limit);
    for (char& ch : item) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (item.empty()) continue;
    const char first = item[0];
    if (first >= '0' && first <= '2') {
      P.Geometry = static_cast<Projection_Geometry>(first - '0');
    } else if (first == '3' || first == 'R') {
      P.Surface = Cylinder;
    } else if (first == 'E') {
      P.Geometry = Equidistant;
    } else if (first == 'G') {
      P.Geometry = Gnomonic;
    } else if (first == 'A' || first == 'P') {
      P.Surface = Plane;
    } else if (first == 'S') {
      P.Surface = Plane;
      P.Geometry = Conformal;
    } else if (first == 'U') {
      // No range check here; Settle_Scales takes a value below -1 as not given.
      P.Undistorted_Offset = Param_Real(item);
    } else if (first == 'C') {
      // CONF and CONE differ only in the fourth letter, so four are compared.
      if (item.compare(0, 4, "CONF") == 0) {
        P.Geometry = Conformal;
      } else if (item.compare(0, 4, "CONE") == 0) {
        P.Surface = Cone;
        if (item.size() > 4) {
          const double c = Param_Real_At(item, 5);
          // The number starts behind the four letters. The negated test rejects a NaN too; a bare
          // CONE leaves the height as it stands.
          if (!(c >= Cone_Min && c <= Cone_Max)) {
            message = "The cone normal should have angular height or |declination| from 1 to 89";
            return false;
          }
          P.Cone_Height = c;
        }
      } else if (item.compare(0, 3, "CYL") == 0) {
        P.Surface = Cylinder;
      }
      // Any other keyword beginning with C is passed over.
    } else {
      message = "Wrong kind of projection";
      return false;
    }
  }
  return true;
}

// Meant for one call on a freshly filled record: derived values overwrite the "not given" marks,
// so a second call would take the derived sidereal time for a given one.
void Setup_Projection(const Projection_Context& context) {
  if (!P.Pole_Latitude_Given) P.Pole_Latitude = context.Place_Latitude;
  Settle_Below_Horizon();
  if (P.Rotation < -999) {
    if (context.Grid_Mask && P.Surface == Plane)
      P.Rotation = P.Pole_Latitude >= 0 ? 90 : -90;
    else
      P.Rotation = 0;
  }
  // Must be noted before the next line overwrites the mark, and before an ecliptic map stores its
  // own pole.
  P.Sidereal_Given = P.Pole_Sidereal >= -999;
  if (!P.Sidereal_Given) P.Pole_Sidereal = context.Local_Sidereal;
  Settle_Central_Direction(context.Obliquity);
  // The exact comparison works because a latitude that was not given is copied from the place
  // above. A map with another pole has a horizon that is not the observer's.
  P.Place_Horizon = !P.Pole_Centred && P.Pole_Latitude == context.Place_Latitude;
  P.Centre_X = static_cast<std::uint16_t>(std::clamp(Plot_Picture.Picture_Width / 2, 0, 65535));
  P.Centre_Y = static_cast<std::uint16_t>(std::clamp(Plot_Picture.Picture_Height / 2, 0, 65535));
  // The scales need the centre just set, the header needs the scales, and the shifts need both the
  // scale and the apex distance.
  Settle_Scales();
  Projection_Header();
  Settle_Shifts();
  // Wrapping has to be off for the seam cuts: it could carry one of the two edges over to the
  // other, and the cuts would coincide.
  P.Wrap_Enabled = false;
  P.Quadrant[0] = P.Quadrant[1] = 0;
  if (P.Surface == Cone) {
    Draw_Seam_Cuts(context.Borders_Drawn);
    Draw_Apex_Circle();
  }
}

void Projection_Header() {
  Write_Comment("");
  Write_Comment(std::string(Geometry_Names[P.Geometry]) + " projection to a " + Kind_Surface_Text());
  std::string scale = "Original scale is" + Real_Text(1 / Plot_Picture.Unit_Mm, 6, 2) +
                      " units per millimeter, and" + Real_Text(P.Units_Per_Degree, 7, 2) +
                      " units per degree \r\n%  " + Scale_Place_Text();
  scale += P.Geometry == Equidistant ? "\r\n%  and along lines going from the zenith/pole." : ".";
  Write_Comment(scale + "\r\n");
}

// Draws the edges of the unrolled cone and, for PostScript output, clips away the gap between
// them. The seam lies opposite the central direction. Needs the apex shift from Settle_Shifts.
void Draw_Seam_Cuts(bool borders_drawn) {
  const bool south = South_Pole_Map();
  double s;
  if (!P.Pole_Centred)
    s = P.Central_Azimuth + 180 - Seam_Hair;
  else if (south)
    s = P.Central_Longitude - 90 - Seam_Hair;
  else
    s = 90 - P.Central_Longitude - Seam_Hair;
  const double near_h = south ? -90 : 90;
  double far_h;
  // The equidistant cone reaches to the other pole. The others would run to infinity there, so
  // they stop 80 degrees below the central parallel: c = 45 gives -35, where the gnomonic v is 80,
  // still under its limit of 89.
  if (P.Geometry == Equidistant)
    far_h = south ? 90 : -90;
  else
    far_h = south ? 80 - P.Cone_Height : P.Cone_Height - 80;
  const bool eps = Takes_Postscript_Fragments();
  if (eps) Write_Raw("gsave [40 60 5 60] 0 setdash\r\n");
  const Projected_Point near1 = Project_Point(s, near_h);
  const Projected_Point far1 = Project_Point(s, far_h);
  Draw_Between(near1, far1);
  s += 2 * Seam_Hair;
  const Projected_Point near2 = Project_Point(s, near_h);
  const Projected_Point far2 = Project_Point(s, far_h);
  if (borders_drawn) Draw_Between(near2, far2);
  if (!eps) return;
  Projected_Point apex;
  apex.X = P.Centre_X + P.Shift_X;
  apex.Y = P.Centre_Y + P.Shift_Y;
  const std::string max_x = Int_Text(Plot_Picture.Picture_Width, 6);
  const std::string max_y = Int_Text(Plot_Picture.Picture_Height, 6);
  // Ends the dash pattern. The clip path has to follow, because grestore would also undo a clip
  // set before it.
  Write_Raw("grestore\r\n");
  Write_Raw("newpath 0 0 moveto 0" + max_y + " lineto\r\n");
  // South pole maps negate the azimuth, so there the first cut is the left edge, elsewhere the
  // second. The path thus goes from the top left corner along the left edge to the apex, out along
  // the right edge and round the picture.
  const Projected_Point& first = south ? far1 : far2;
  const Projected_Point& last = south ? far2 : far1;
  Write_Raw(Corner_Text(first) + " lineto" + Corner_Text(apex) + " lineto" + Corner_Text(last) +
            " lineto\r\n");
  Write_Raw(max_x + max_y + " lineto" + max_x + " 0 lineto 0 0 lineto\r\n");
  // The clip operator keeps the current path, so newpath drops it before later drawing.
  Write_Raw("clip newpath\r\n");
}

void Draw_Apex_Circle() {
  if (P.Surface != Cone || P.Geometry != Equidistant) return;
  if (Plot_Settings.Output_Kind == Output_File_Kind::Latex) return;
  // On this cone the pole is a circle round the apex, not a point. With 573 units per radian, 10
  // per degree, c = 45 and an offset of 20, the apex distance is 538 and the radius 538 - 450 =
  // 88. It shrinks to 0 when Settle_Scales had to limit the offset.
  const std::int32_t radius =
      Round_Nearest(P.Apex_Distance + P.Units_Per_Degree * (P.Cone_Height - 90));
  if (radius <= 0) return;
  Draw_Circle(P.Centre_X + P.Shift_X, P.Centre_Y + P.Shift_Y,
              static_cast<std::uint16_t>(std::min<std::int32_t>(radius, 65535)));
}

// Projects azimuth a and height h, in degrees. A point that cannot be drawn comes back with only
// its height set and leaves the quadrants and label angle untouched.
Projected_Point Project_Point(double a, double h) {
  Projected_Point p;
  if (South_Pole_Map()) {
    a = -a;
    h = -h;
  }
  p.Height = h;
  double v;
  if (P.Surface == Plane)
    v = 90 - h;
  else if (P.Surface == Cone)
    v = P.Geometry == Conformal ? 90 - h : P.Cone_Height - h;
  else
    v = h;
  double r = 0;
  if (!Radial_Value(v, h, r)) return p;
  p.Drawable = true;
  const double x0 = static_cast<double>(P.Centre_X) + P.Shift_X;
  const double y0 = static_cast<double>(P.Centre_Y) + P.Shift_Y;
  double theta = 0;
  if (P.Surface == Plane) {
    theta = Deg_To_Rad(a + P.Rotation);
    p.X = Placed(x0, r * std::sin(theta));
    p.Y = Placed(y0, r * std::cos(theta));
  } else if (P.Surface == Cylinder) {
    // Azimuth is counted from the centre, -180 to 180, so the cylinder's cut lies opposite the
    // central direction.
    p.X = Placed(x0, P.Units_Per_Degree_X * (Bas_Int(a - 90 + P.Central_Longitude, 360) - 180));
    p.Y = Placed(y0, -r);
  } else {
    double around = Bas_Int(a - 90 + P.Central_Longitude, 360) - 180;
    if (P.Wrap_Enabled) {
      if (P.Wrap_Side) {
        if (around < -P.Wrap_Limit) around += 360;
      } else if (around > P.Wrap_Limit) {
        around -= 360;
      }
    }
    // The two slots alternate and hold the quadrants of the last two drawable points on a cone.
    // Seam_Crossed therefore has to be asked right after both ends of a segment are projected,
    // with no other projection in between.
    P.Quadrant_Slot ^= 1;
    P.Quadrant[P.Quadrant_Slot] = static_cast<std::int8_t>(std::trunc(around / 90));
    theta = Deg_To_Rad(around + P.Rotation) * P.Cone_Constant;
    const double rho = P.Apex_Distance + r;
    p.X = Placed(x0, rho * std::sin(theta));
    p.Y = Placed(y0, rho * std::cos(theta));
  }
  p.Inside = p.X > 0 && p.X < Plot_Picture.Picture_Width && p.Y > 0 &&
             p.Y < Plot_Picture.Picture_Height;
  // On south pole maps h has been negated by now, so the southern half counts as above the
  // horizon.
  p.Visible = p.Inside && (h >= 0 || P.Below_Horizon);
  // Texts are turned also at points below a hidden horizon (the direction
  // letters stand there).
  if (p.Inside && P.Surface != Cylinder)
    P.Last_Label_Angle = static_cast<std::int16_t>(Round_Nearest(Rad_To_Deg(theta)));
  return p;
}

Projected_Point Project_Equatorial(double ra, double dec, double& azimuth) {
  if (!P.Pole_Centred) {
    // The hour angle is sidereal time minus right ascension; the turn by 90 degrees minus the
    // pole's latitude makes it azimuth and height.
    double a = Deg_To_Rad(P.Pole_Sidereal * 15 - ra), h = Deg_To_Rad(dec);
    Horizontal_Of(Half_Pi - P.Pole_Latitude, a, h);
    azimuth = Rad_To_Deg(a);
    return Project_Point(azimuth, Rad_To_Deg(h));
  }
  const Projected_Point p = Project_Point(-ra, dec);
  // The returned azimuth gets the same half turn as the label angle, so Label_Angle agrees with it
  // on planes. On a north pole map, right ascension 30 gives -30 with Tops_North and 150 without.
  const bool turned = P.South == P.Tops_North;  // tops away from the map pole
  if (turned && p.Inside) P.Last_Label_Angle = static_cast<std::int16_t>(P.Last_Label_Angle + 180);
  if (P.South)
    azimuth = P.Tops_North ? 180 + ra : ra;
  else
    azimuth = P.Tops_North ? -ra : 180 - ra;
  return p;
}

// The height of the field centre on cones: where the radial value is 0.
double Cone_Centre_Height() {
  if (P.Geometry != Conformal) return P.Cone_Height;
  // Solves Radial_Value's conformal cone formula for r = 0: tan(v / 2) = exp(-offset / n).
  const double v = 2 * Rad_To_Deg(std::atan(std::exp(-P.Conformal_Offset / P.Cone_Constant)));
  return 90 - v;
}

// Runs Project_Equatorial backwards for the field centre, leaving the picture shifts out of
// account. The start value of a is the direction that cones and cylinders place at 0.
void Map_Centre_Equatorial(double& ra, double& dec) {
  double a = 270 - P.Central_Longitude, h = 0;
  if (P.Surface == Plane) {
    a = 0;
    h = 90;
  } else if (P.Surface == Cone) {
    h = Cone_Centre_Height();
  }
  if (P.Pole_Centred) {
    // Project_Point takes (-RA, Dec), both turned on south pole maps.
    ra = Bas_Int(P.South ? a : -a, 360);
    dec = P.South ? -h : h;
    return;
  }
  // The inverse of the horizontal conversion: the same turn backwards.
  double hour_angle = Deg_To_Rad(a), declination = Deg_To_Rad(h);
  Horizontal_Of(-(Half_Pi - P.Pole_Latitude), hour_angle, declination);
  ra = Bas_Int(P.Pole_Sidereal * 15 - Rad_To_Deg(hour_angle), 360);
  dec = Rad_To_Deg(declination);
}

// An upper bound, in degrees, for the distance of any picture point from the map centre: half the
// diagonal plus the length of the shift, put through the inverse of the radial formula. Half sides
// of 300 and 400 without shift at 10 units per degree give 50. Cones and cylinders count as
// reaching the whole sky.
double Map_Field_Reach() {
  if (P.Surface != Plane) return 180;
  const double corner = std::hypot(static_cast<double>(P.Centre_X), static_cast<double>(P.Centre_Y)) +
                        std::hypot(static_cast<double>(P.Shift_X), static_cast<double>(P.Shift_Y));
  double v;
  if (P.Geometry == Equidistant)
    v = P.Units_Per_Degree > 0 ? corner / P.Units_Per_Degree : 180;
  else if (P.Geometry == Gnomonic)
    v = Rad_To_Deg(std::atan(corner / P.Units_Per_Radian));
  else
    v = 2 * Rad_To_Deg(std::atan(corner / (2 * P.Units_Per_Radian)));
  return std::min(v, 180.0);
}

// When points below the horizon are hidden, gives the map's zenith; what lies more than 90 degrees
// from it is not visible. On false, ra and dec stay unchanged.
bool Map_Hidden_Below(double& ra, double& dec) {
  if (P.Pole_Centred || P.Below_Horizon) return false;
  // Project_Equatorial's hour angle is 0 there and its declination the
  // pole's latitude.
  ra = Bas_Int(P.Pole_Sidereal * 15, 360);
  dec = Rad_To_Deg(P.Pole_Latitude);
  return true;
}

int Map_Extinction_Cmag(double zenith_extinction, double ra, double dec, double sidereal) {
  if (!P.Place_Horizon) return Extinction_Cmag(zenith_extinction, 0);
  // A sidereal time given for the map takes precedence over the caller's.
  return Extinction_Cmag_At(zenith_extinction, P.Sidereal_Given ? P.Pole_Sidereal : sidereal, ra, dec);
}

std::int16_t Label_Angle(double a) {
  if (P.No_Label_Turn || P.Surface == Cylinder) return 0;
  if (P.Surface == Plane) return static_cast<std::int16_t>(Round_Nearest(a + P.Rotation));
  // On cones the argument is ignored: the angle is that of the last projected point inside the
  // picture, so ask directly after projecting the label's point.
  return P.Last_Label_Angle;
}

bool Seam_Crossed() {
  // Quadrants are truncated, so azimuths 170 and -170 give 1 and -1, a difference of 2, while 100
  // and 80 give 1 and 0.
  return P.Surface == Cone && std::abs(P.Quadrant[0] - P.Quadrant[1]) >= 2;
}

bool Within_Half_Picture(const Projected_Point& p1, const Projected_Point& p2) {
  if (!p1.Drawable || !p2.Drawable) return false;
  // A longer jump is taken for a line torn across the map's cut, as from 179 to -179 on a
  // cylinder. The differences are formed in 64 bits because far points could overflow 32.
  return std::llabs(static_cast<long long>(p1.X) - p2.X) < P.Centre_X &&
         std::llabs(static_cast<long long>(p1.Y) - p2.Y) < P.Centre_Y;
}

bool Segment_Drawable(const Projected_Point& p1, const Projected_Point& p2) {
  if (!p1.Visible && !p2.Visible) return false;
  return Within_Half_Picture(p1, p2) && !Seam_Crossed();
}

// Also finds lines that cross the picture with both ends outside, which Segment_Drawable rejects.
// It checks neither the horizon nor the seam.
bool Segment_Meets_Picture(const Projected_Point& p1, const Projected_Point& p2) {
  if (!p1.Drawable || !p2.Drawable) return false;
  // The part of the line inside each band of the picture, as parameters
  // t of p1 + t (p2 - p1), 0 <= t <= 1 (Liang and Barsky).
  double low = 0, high = 1;
  auto clip = [&low, &high](double start, double change, double limit) {
    // A line parallel to the band has no crossing parameters; it lies wholly inside or outside,
    // and the division is avoided.
    if (change == 0) return start >= 0 && start <= limit;
    // With start -50, change 200 and limit 100, the line is inside from t = 0.25 to 0.75. The
    // second call narrows the range left by the first, and an empty range means a miss.
    double t0 = -start / change, t1 = (limit - start) / change;
    if (t0 > t1) std::swap(t0, t1);
    low = std::max(low, t0);
    high = std::min(high, t1);
    return low <= high;
  };
  return clip(p1.X, static_cast<double>(p2.X) - p1.X, Plot_Picture.Picture_Width) &&
         clip(p1.Y, static_cast<double>(p2.Y) - p1.Y, Plot_Picture.Picture_Height);
}
