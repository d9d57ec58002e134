#pragma once
// The star map's one point transform.
//
// Every object of the map reaches the drawing through Project_Point: an
// azimuth-like angle A and a height-like angle h (degrees) become device
// coordinates (signed 32-bit units of plot/plot_device.hpp, Y downward).
// Zenith maps give astronomical azimuth (0 south, 90 west) and height above
// the horizon of the map pole's place; pole maps give minus the right
// ascension and the declination.
//
// Geometries: equidistant, conformal (stereographic / Mercator / Lambert
// cone), gnomonic; surfaces: plane, cone, cylinder.
//
// The option reader of the program fills the "given" fields; Setup_Projection
// completes the derived ones once the drawing area is open; afterwards only
// the label angle, the quadrant slots and the wrap fields change.
#include <cstdint>
#include <string>
#include <string_view>

enum Projection_Geometry : std::int8_t { Equidistant = 0, Conformal = 1, Gnomonic = 2 };
enum Projection_Surface : std::int8_t { Plane = 0, Cone = 1, Cylinder = 2 };

struct Map_Projection_Record {
  // Filled by the option reader.
  Projection_Geometry Geometry = Equidistant;
  Projection_Surface Surface = Plane;
  double Cone_Height = 60;            // c, degrees, 0.5 to 89
  double Undistorted_Offset = -10;    // U, degrees; < -1: not given
  double Field_Radius = 95;           // R, degrees
  bool Radius_Given = false;
  double Central_Longitude = -360;    // L0, degrees; <= -359: not given (set by E)
  double Central_Azimuth = 0;         // A0, astronomical, degrees (A, AA, G)
  double Rotation = -1000;            // RO, degrees; < -999: not given
  double Pole_Latitude = 0;           // radians; the place latitude unless DE/G
  bool Pole_Latitude_Given = false;
  double Pole_Sidereal = -1000;       // hours; < -999: not given (TS, RA, G, GR)
  bool Sidereal_Given = false;        // derived at setup
  bool Pole_Centred = false;          // P, PN, PS
  bool South = false;                 // PS
  bool Tops_North = true;             // PNS/PSS turn label tops south
  bool Below_Horizon = true;          // h < 0 visible; NI, NIB, Ho clear it
  bool Below_Request = false;         // IB, E, G, GR ask for stars below
  bool Horizon_Mode = false;          // Ho
  bool No_Label_Turn = false;         // R- (always on cylinders)
  std::int32_t Shift_X_Tenths = 0;    // X[P]#: # x 10, truncated toward zero
  std::int32_t Shift_Y_Tenths = 0;
  bool Shift_X_Percent = false;       // P: per cent of the vertical radius
  bool Shift_Y_Percent = false;
  bool Shift_Y_Given = false;

  // Derived by Setup_Projection.
  std::uint16_t Centre_X = 0, Centre_Y = 0;
  std::int32_t Shift_X = 0, Shift_Y = 0;   // device units
  std::uint16_t Units_Per_Degree = 0;
  std::uint16_t Units_Per_Degree_X = 0;
  double Units_Per_Radian = 0;
  double Cone_Constant = 0;           // n = sin c
  double Apex_Distance = 0;           // rho0, device units
  double Conformal_Offset = 0;        // C
  double Wrap_Limit = 180;            // W, degrees
  bool Centre_Flag = false;           // the star pass's centre test
  // A zenith map whose pole lies at the observing place's latitude: the
  // only maps that show the place's horizon, and so the only ones whose
  // stars and bodies are dimmed by its air mass.
  bool Place_Horizon = false;
  // Cones: the main run draws the furniture and the other seam-sensitive
  // layers twice with the wrap enabled, first with Wrap_Side set, then
  // clear, and disables the wrap before the stars and bodies. Setup leaves
  // it disabled.
  bool Wrap_Enabled = false;
  bool Wrap_Side = false;
  std::int8_t Quadrant[2] = {0, 0};   // of the two latest cone points
  std::uint8_t Quadrant_Slot = 0;
  // Turn at the latest point drawn inside the picture (also below a hidden
  // horizon, where the direction letters stand).
  std::int16_t Last_Label_Angle = 0;
};

extern Map_Projection_Record Map_Projection;

// Applies one K option value (the text after "K", upper case): colon-separated
// keywords. False with the message to show when a keyword is unknown or a
// cone angle lies outside 0.5..89 (the caller stops through its help path).
// Keywords beginning with C other than CONF, CONE and CYL, and empty ones,
// are passed over; a number that is none (U#, CONE#) stops the run with the
// number message.
bool Read_Projection_Kind(std::string_view value, std::string& message);

// What Setup_Projection takes from the rest of the run besides the options.
struct Projection_Context {
  bool Grid_Mask = false;          // GR: the turnable chart's mask
  bool Borders_Drawn = true;       // the second cut line of a cone
  double Local_Sidereal = 0;       // hours, of the map moment
  double Place_Latitude = 0;       // radians
  double Obliquity = 23.44;        // degrees, of the map date
};

// Completes Map_Projection for the open picture (Plot_Picture's size and
// millimetres per unit), writes the projection description to LaTeX and
// PostScript outputs and, on cones, the seam's cut lines.
void Setup_Projection(const Projection_Context& context);

// A (azimuth-like) and h (height-like), degrees. Visible: drawable, strictly
// inside the picture, and h >= 0 unless points below the horizon are shown.
// X and Y are 0 when the point cannot be drawn at all.
struct Projected_Point {
  bool Visible = false;
  bool Drawable = false;
  std::int32_t X = 0, Y = 0;
  bool Inside = false;   // drawable and strictly inside the picture, whatever h
  double Height = 0;     // h as the map takes it (turned on south pole maps)
};
Projected_Point Project_Point(double a, double h);

// Right ascension and declination (degrees) through the map pole; the
// effective azimuth for later Label_Angle calls is returned in azimuth.
Projected_Point Project_Equatorial(double ra, double dec, double& azimuth);

// The right ascension and declination (degrees) of the point that the
// projection puts at the centre of the field (before the X and Y shifts):
// the map pole of planes, the middle of the central line of cylinders and
// cones. The star pass starts its reading there.
void Map_Centre_Equatorial(double& ra, double& dec);

// The largest angle (degrees) between that centre point and any point a
// plane map can show inside its picture, shifts included; 180 on cones and
// cylinders. A star farther away cannot be visible.
double Map_Field_Reach();

// The point (degrees) 90 degrees above a horizon that hides what lies below
// it: the map pole of maps drawn in the horizon's frame. False when points
// of every height can be visible (pole maps, or the option that shows the
// sky below the horizon).
bool Map_Hidden_Below(double& ra, double& dec);

// The extinction in cmag (Extinction_Cmag of astro/refraction.hpp) of a
// place (degrees) in the map's own frame, for a body or star of a moment
// whose local sidereal time is `sidereal` (hours): the frame's sidereal time
// is the map's own when TS, RA or G gave it. The air mass is 0 (no
// extinction) on maps without the place's horizon (Place_Horizon) and below
// it (Air_Mass_Of, which reads the place's latitude: the map pole's on these
// maps).
int Map_Extinction_Cmag(double zenith_extinction, double ra, double dec, double sidereal);

// Whole degrees by which a text drawn at azimuth A is turned.
std::int16_t Label_Angle(double a);

// Two projected ends of a segment: both drawable, at least one end visible,
// closer than the half width and height, and on cones not across the seam.
// The ends must be the two latest projected points (the seam test reads the
// quadrant slots).
bool Segment_Drawable(const Projected_Point& p1, const Projected_Point& p2);

// Two drawable points closer than the half width and height of the
// picture: the furniture's test that the projection does not break
// between them (a longer line may jump across a seam or the antipode).
bool Within_Half_Picture(const Projected_Point& p1, const Projected_Point& p2);

// The straight line between two drawable points meets the picture (its
// edges included), wherever its ends lie.
bool Segment_Meets_Picture(const Projected_Point& p1, const Projected_Point& p2);

// Cones: the two latest projected points lie in quadrants two or more apart,
// i.e. on either side of the seam. Always false on other surfaces.
bool Seam_Crossed();

// The comment block that names the projection and its scale (LaTeX and
// PostScript outputs only); Setup_Projection writes it.
void Projection_Header();

// Cones: the dashed cut lines along the seam (the second only when borders
// are drawn) and, on PostScript, the clip path that leaves out the wedge
// between them; Setup_Projection draws them.
void Draw_Seam_Cuts(bool borders_drawn);

// Equidistant cones: the circle that this projection makes of the pole
// (not on LaTeX output); Setup_Projection draws it.
void Draw_Apex_Circle();
