#include "programs/stellkart/frame/map_run.hpp"

#include <algorithm>
#include <string>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/sun.hpp"
#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/keyboard.hpp"
#include "common/observing.hpp"
#include "plot/graph/graph.hpp"
#include "plot/plot_device.hpp"
#include "plot/star_tables.hpp"
#include "programs/stellkart/layers/database_layers.hpp"
#include "programs/stellkart/map/furniture.hpp"
#include "programs/stellkart/map/map_caption.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/map/map_projection.hpp"
#include "programs/stellkart/map/map_status.hpp"
#include "programs/stellkart/frame/solar_system_pass.hpp"
#include "programs/stellkart/bodies/solar_system_series.hpp"
#include "programs/stellkart/stars/star_pass.hpp"
#include "programs/stellkart/frame/twilight_layers.hpp"

namespace {

constexpr int Status_X = 5;
constexpr char Key_Hint[] = " (Esc or Q exits, other keys leave map on.)";
// The faintness limit of a twilight series on a cylinder: no stars at the
// base moment unless M was given.
constexpr int Series_Limit = -100;
constexpr int Stereo_Tone_Hz = 440;
constexpr int Stereo_Tone_Ms = 200;

// The colour of lines and texts: a share of white with gray stars (of the
// eye's levels in a colour pair), white with black-and-white stars.
void Set_Line_Colour() {
  int colour = Plot_Picture.Max_Colour;
  if (Plot_Settings.Gray_Stars) {
    const int levels = Plot_Settings.Stereo_Colour ? Plot_Picture.Eye_Levels - 1 : Plot_Picture.Max_Colour;
    colour = levels * Map_Options.Line_Percent / 100;
    Graph_Set_Colour(colour);
  }
  Map_Options.Line_Colour = colour;
}

// BF#: the outward shift of the cut lines, hundredths of a millimetre, in
// device units of the open picture.
void Set_Cut_Shift() {
  Map_Options.Furniture.Cut_Shift =
      Round_Nearest(Map_Options.Cut_Shift_Hundredths / 100.0 / Plot_Picture.Unit_Mm);
}

void Set_Up_Projection() {
  Projection_Context context;
  context.Grid_Mask = Map_Options.Furniture.Grid_Mask;
  context.Borders_Drawn = Map_Options.Furniture.Border_Kind != ' ';
  context.Local_Sidereal = Observing_Setup.Local_Sidereal;
  context.Place_Latitude = Observing_Setup.Latitude;
  context.Obliquity = Obliquity(Observing_Setup.Jd_Moment);
  Setup_Projection(context);
}

// The caption of the map's moment and place, or of its parameters. Drawn
// before anything else, so that no clip path of the furniture (the horizon
// circle) hides it.
void Draw_Map_Caption() {
  const Caption_Kind kind = Caption_Kind_Of(Map_Options.No_Date, Map_Options.Print_Parameters);
  if (kind == Caption_Kind::Parameters) {
    Draw_Caption(kind, Parameter_Caption(Plot_Settings.Program_Name, Plot_Settings.Parameters, Caption_Width()));
  } else if (kind == Caption_Kind::Moment) {
    const Observing_Record& s = Observing_Setup;
    Caption_Moment moment;
    moment.Jd = s.Jd_Moment;
    moment.Zone_Offset = s.Zone_Offset;
    moment.Longitude = Rad_To_Deg(s.Longitude);
    moment.Latitude = Rad_To_Deg(s.Latitude);
    moment.Limit = Map_Options.Limit;
    Draw_Caption(kind, Moment_Caption(moment));
  }
}

// The furniture of zenith or pole maps and the database layers; cones draw
// them once for each side of the seam.
void Draw_Furniture_And_Layers() {
  const Furniture_Settings& furniture = Map_Options.Furniture;
  auto draw = [&furniture] {
    if (Map_Projection.Pole_Centred) {
      Draw_Pole_Furniture(furniture);
    } else {
      Draw_Zenith_Furniture(furniture, Map_Projection.Place_Horizon && !Map_Options.Stereo);
    }
    Draw_Database_Layers();
  };
  if (Map_Projection.Surface != Cone) {
    draw();
    return;
  }
  Map_Projection.Wrap_Enabled = true;
  Map_Projection.Wrap_Side = true;
  draw();
  Map_Projection.Wrap_Side = false;
  draw();
  Map_Projection.Wrap_Enabled = false;
}

// The stars of the base moment and, after a twilight series on a
// cylinder, the layers of its first and last moments.
void Draw_Star_Layers() {
  const bool series = Body_Moments_Recorded() && Map_Options.Twilight_Kind != ' ' &&
                      Map_Projection.Surface == Cylinder;
  if (series && !Map_Options.Limit_Given) Map_Options.Limit = Series_Limit;
  if (Map_Options.Limit >= 0) Run_Star_Pass();
  if (series) Draw_Twilight_Layers();
}

// Waits for a key. The keys that end a drawing end the picture with its
// closing lines; any other key leaves the map on the screen and the output
// file without them. When no key can come any more (input at its end), the
// picture is ended with its closing lines: nobody asked to keep it.
[[noreturn]] void Wait_For_Key() {
  const int key = Read_Key();
  if (key == Key_End) {
    Close_Picture();
    Stop_Program(Picture_End_Status());
  }
  Stop_On_Key(key);
}

}  // namespace

void Take_Map_Moment() {
  Observing_Record& s = Observing_Setup;
  Ut_Moment();
  const char kind = Map_Options.Twilight_Kind;
  if (kind == ' ') return;
  // TB starts with the evening; the series goes on with the next morning.
  const char half = kind == 'M' ? 'M' : 'E';
  double mjd = s.Mjd_Moment;
  if (!Sun_Crossing(half, -Map_Options.Twilight_Depth, mjd)) {
    Console_Bold_Line(Twilight_Missing_Text(Map_Options.Twilight_Depth, half, "that day"));
    Stop_Program(Exit_Failure);
  }
  s.Mjd_Moment = mjd;
  s.Jd_Moment = mjd + Mjd_Offset;
  Calendar_Date(s.Jd_Moment, s.Zone_Offset, English);
  s.Local_Sidereal = Sidereal_Time_Jd(s.Jd_Moment, s.Longitude);
}

void Run_Map() {
  Take_Map_Moment();
  if (!Map_Projection.Pole_Latitude_Given) Map_Projection.Pole_Latitude = Observing_Setup.Latitude;

  Open_Picture(static_cast<std::uint8_t>(Map_Options.X_Side), static_cast<std::uint8_t>(Map_Options.Y_Side));
  Init_Star_Tables();  // before the first star image (bodies draw them too)
  Set_Line_Colour();
  Set_Cut_Shift();
  Set_Up_Projection();
  Draw_Map_Caption();
  if (Map_Projection.Surface == Plane) Draw_Central_Cross(Map_Options.Furniture);
  Draw_Furniture_And_Layers();
  Draw_Solar_System_Pass();
  Draw_Star_Layers();

  // The hint continues the status line after the stars' final count. The
  // batch build (its status texts go to the console) shows no map to leave
  // on and is run from scripts: the hint would only be noise there.
  if (Map_Options.Status_Texts && !Graph_Texts_To_Console())
    Write_Status_Text(std::max(Status_X, Status_Line_End()), Key_Hint, Map_Options.Line_Colour);
  if (Map_Options.Batch) {
    Close_Picture();
    Stop_Program(Picture_End_Status());
  }
  if (Map_Options.Stereo) Graph_Tone(Stereo_Tone_Hz, Stereo_Tone_Ms);
  Wait_For_Key();
}
