#include "plot/svg.hpp"

#include <cctype>
#include <cmath>
#include <string>

#include "plot/output_file.hpp"
#include "plot/plot_device.hpp"
#include "plot/postscript.hpp"
#include "plot/svg_fragments.hpp"
#include "plot/svg_postscript.hpp"

namespace {

constexpr double Mm_Per_Point = 0.35278;
constexpr double Dot_Points = 72.0 / 300;  // one dot of a 300 dpi printer
constexpr double Pi = 3.14159265358979323846;
// The star procedures of the prologue: a white rim 1.05 times the star
// plus the separation, an eight-pointed star's spikes half as wide as long.
constexpr double Rim_Factor = 1.05;
constexpr double Spike_Width = 0.5;
// Texts sit with their baseline 1.25 shift units below the anchor (the
// shift is a quarter of the font size); centred texts move a fifth of it
// right; a white box around a text becomes a white halo this wide.
constexpr double Baseline_Shift = 1.25;
constexpr double Centre_Correction = 0.2;
constexpr double Halo_Width = 1.5;

// Classes of the style sheet: f filled, o outline, w white rim of a star,
// v white ring of a variable star, t text, h white halo behind a text.
constexpr std::string_view Style_Sheet =
    "<style type=\"text/css\">"
    ".f{stroke:none}.o{fill:none}.w{fill:#fff;stroke:none}.v{fill:none;stroke:#fff}"
    ".t{stroke:none}.h{fill:#fff;stroke:#fff;stroke-linejoin:round}"
    "</style>";

struct Writer_Record {
  std::string Line;
  std::string Group_Key;  // the attributes of the open groups
  int Open_Groups = 0;
  bool Regroup = true;    // the state may differ from the open groups
};

Writer_Record Svg;

double Unit_Points() { return Plot_Picture.Unit_Mm / Mm_Per_Point; }

double Line_Units() { return Plot_Picture.Line_Width_Bp / Unit_Points(); }

// A line goes to the file; after a fragment that opened a PostScript
// comment it is that comment's text, as in the EPS file.
void Emit(std::string_view text) {
  if (!Svg_Comment_Open()) {
    Output_Line(text);
    return;
  }
  Svg_Close_Comment();
  std::string hidden = "<!-- ";
  Append_Xml_Comment_Text(hidden, text);
  hidden += " -->";
  Output_Line(hidden);
}

void Number(double x) { Append_Svg_Number(Svg.Line, x); }

void Number_Attribute(std::string& out, std::string_view name, double x) {
  out += ' ';
  out += name;
  out += "=\"";
  Append_Svg_Number(out, x);
  out += '"';
}

// ---------------------------------------------------------------- groups

std::string Style_Attributes(const Svg_Graphics_State& s) {
  std::string a = "<g fill=\"";
  const std::string colour = Svg_Colour(s.Red, s.Green, s.Blue);
  a += colour + "\" stroke=\"" + colour + "\" stroke-width=\"";
  const double scale = Svg_Scale(s.Ctm);
  Append_Svg_Number(a, s.Line_Width * scale, 3);
  a += '"';
  if (!s.Dashes.empty()) {
    a += " stroke-dasharray=\"";
    for (std::size_t k = 0; k < s.Dashes.size(); ++k) {
      if (k > 0) a += ',';
      Append_Svg_Number(a, std::fabs(s.Dashes[k]) * scale, 3);
    }
    a += "\" stroke-dashoffset=\"";
    Append_Svg_Number(a, s.Dash_Offset * scale, 3);
    a += '"';
  }
  const Svg_Font& font = Svg_Fonts[s.Font];
  a += " font-family=\"Times,'Nimbus Roman',serif\" font-size=\"";
  Append_Svg_Number(a, 4 * Svg_Base_Size() / font.Divisor);
  a += '"';
  if (font.Italic) a += " font-style=\"italic\"";
  a += '>';
  return a;
}

void Close_Groups() {
  for (; Svg.Open_Groups > 0; --Svg.Open_Groups) Output_Line("</g>");
}

// Before an element: the groups of clips and style that the state asks
// for, opened anew when they changed.
void Use_State() {
  if (!Svg.Regroup) return;
  Svg.Regroup = false;
  const Svg_Graphics_State& s = Svg_State();
  std::string key;
  for (int id : s.Clips) key += "<g clip-path=\"url(#c" + std::to_string(id) + ")\">\r\n";
  key += Style_Attributes(s);
  if (key == Svg.Group_Key && Svg.Open_Groups > 0) return;
  Close_Groups();
  Svg.Group_Key = key;
  Output_Line(key);
  Svg.Open_Groups = static_cast<int>(s.Clips.size()) + 1;
}

// A path painted in the middle of a fragment, with the state of that
// moment (a gray fill between gsave and grestore).
void Paint_Path(const Svg_Graphics_State&, bool fill) {
  Svg.Regroup = true;
  Use_State();
  Svg.Line = fill ? "<path class=\"f\" d=\"" : "<path class=\"o\" d=\"";
  Svg.Line += Svg_State().Path;
  Svg.Line += "\"/>";
  Emit(Svg.Line);
}

void Define_Clip(int id, std::string_view path) {
  Svg.Line = "<clipPath id=\"c" + std::to_string(id) + "\"><path d=\"";
  Svg.Line += path;
  Svg.Line += "\"/></clipPath>";
  Output_Line(Svg.Line);
}

const Svg_Painter Painter = {Paint_Path, Define_Clip};

// The eight spikes of a true star of radius 1 and no turn: four rhombi 45
// degrees apart, the first turned 67.5 degrees. Defined once, placed by
// each star with its turn and radius.
std::string True_Star_Shape() {
  std::string path = "<defs><path id=\"t\" d=\"";
  for (int k = 1; k <= 4; ++k) {
    const double turn = (22.5 + 45 * k) * Pi / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    const double corner[4][2] = {{1, 0}, {0, Spike_Width}, {-1, 0}, {0, -Spike_Width}};
    for (int j = 0; j < 4; ++j) {
      path += j == 0 ? 'M' : 'L';
      Append_Svg_Number(path, corner[j][0] * c - corner[j][1] * s, 4);
      path += ' ';
      Append_Svg_Number(path, -(corner[j][0] * s + corner[j][1] * c), 4);
    }
    path += 'Z';
  }
  path += "\"/></defs>";
  return path;
}

// ----------------------------------------------------------- the file

void Header(const Clock_Stamp& now, std::uint8_t /*y_percent*/) {
  const double u = Unit_Points();
  const double line = Line_Units();
  // The EPS page: the picture and half a line width around it; PostScript
  // turns Y about the picture height, so the page begins at device Y 1.
  const double width = Plot_Picture.Picture_Width - 1 + line;
  const double height = Plot_Picture.Picture_Height - 1 + line;
  const char border = Plot_Settings.Border_Style;
  const double clip_half = border == 'C' || border == 'R' ? line / 2 : Dot_Points / u / 2;
  Svg_Reader_Start(u, Plot_Picture.Picture_Height, line, clip_half);
  Svg = Writer_Record{};

  Output_Line("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
  Output_Line("<!-- Creator: Pictor_K5 -->");
  Output_Line("<!-- CreationDate: " + Stamp_Text(now) + " -->");
  std::string title;
  if (!Plot_Settings.Parameters.empty()) {
    std::string words = Plot_Settings.Program_Name + ' ';
    for (const std::string& parameter : Plot_Settings.Parameters) words += parameter + ' ';
    Append_Xml_Text(title, words);
  }
  Svg.Line = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
             "version=\"1.1\" width=\"";
  Number(width * Plot_Picture.Unit_Mm);
  Svg.Line += "mm\" height=\"";
  Number(height * Plot_Picture.Unit_Mm);
  Svg.Line += "mm\" viewBox=\"";
  Append_Svg_Number(Svg.Line, -line / 2, 3);
  Svg.Line += ' ';
  Append_Svg_Number(Svg.Line, 1 - line / 2, 3);
  Svg.Line += ' ';
  Append_Svg_Number(Svg.Line, width, 3);
  Svg.Line += ' ';
  Append_Svg_Number(Svg.Line, height, 3);
  // Texts keep their runs of blanks (the columns of the dial's notes).
  Svg.Line += "\" stroke-linecap=\"butt\" xml:space=\"preserve\">";
  Output_Line(Svg.Line);
  if (!title.empty()) Output_Line("<title>" + title + "</title>");
  Output_Line(Style_Sheet);
  Output_Line(True_Star_Shape());
}

void Trailer() {
  Close_Groups();
  Output_Line("</svg>");
}

// ------------------------------------------------------------ elements

void Line_To(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  Use_State();
  Svg.Line = "<path d=\"M";
  Append_Int(Svg.Line, x1);
  Svg.Line += ' ';
  Append_Int(Svg.Line, y1);
  Svg.Line += 'L';
  Append_Int(Svg.Line, x2);
  Svg.Line += ' ';
  Append_Int(Svg.Line, y2);
  Svg.Line += "\"/>";
  Emit(Svg.Line);
}

void Start_Circle(std::string_view style, double x, double y, double r) {
  Svg.Line += "<circle class=\"";
  Svg.Line += style;
  Svg.Line += '"';
  Number_Attribute(Svg.Line, "cx", x);
  Number_Attribute(Svg.Line, "cy", y);
  Number_Attribute(Svg.Line, "r", std::fabs(r));
}

void Round_Figure(std::int32_t x, std::int32_t y, std::uint16_t r, std::string_view style) {
  Use_State();
  Svg.Line.clear();
  Start_Circle(style, x, y, r);
  Svg.Line += "/>";
  Emit(Svg.Line);
}

void Disc(std::int32_t x, std::int32_t y, std::uint16_t r) { Round_Figure(x, y, r, "f"); }

void Circle(std::int32_t x, std::int32_t y, std::uint16_t r) { Round_Figure(x, y, r, "o"); }

// The point of angle t (degrees) on the ellipse of semi-axes a and b
// turned by `turn`, PostScript's way round, in picture units.
void Ellipse_Point(std::int32_t x, std::int32_t y, double turn, double t, double a, double b,
                   double& px, double& py) {
  const double ct = std::cos(t * Pi / 180), st = std::sin(t * Pi / 180);
  const double cr = std::cos(turn * Pi / 180), sr = std::sin(turn * Pi / 180);
  px = x + a * ct * cr - b * st * sr;
  py = y - (a * ct * sr + b * st * cr);
}

void Arc_To(double a, double b, double turn, double span, double px, double py) {
  Svg.Line += 'A';
  Number(a);
  Svg.Line += ' ';
  Number(b);
  Svg.Line += ' ';
  Number(-turn);
  Svg.Line += span > 180 ? " 1 0 " : " 0 0 ";
  Number(px);
  Svg.Line += ' ';
  Number(py);
}

void Ellipse(std::int32_t x, std::int32_t y, double turn, double from, double to,
             std::uint16_t a, std::uint16_t b) {
  Use_State();
  double span = to - from;
  if (span < 0) span += 360;
  double px, py;
  Ellipse_Point(x, y, turn, from, a, b, px, py);
  Svg.Line = "<path class=\"o\" d=\"M";
  Number(px);
  Svg.Line += ' ';
  Number(py);
  // A whole ellipse goes in two halves: one arc cannot end where it began.
  if (span >= 360) {
    double mx, my;
    Ellipse_Point(x, y, turn, from + 180, a, b, mx, my);
    Arc_To(a, b, turn, 180, mx, my);
    span = 180;
  }
  if (span > 0) {
    double ex, ey;
    Ellipse_Point(x, y, turn, from + (to - from < 0 ? to - from + 360 : to - from), a, b, ex, ey);
    Arc_To(a, b, turn, span, ex, ey);
  }
  Svg.Line += "\"/>";
  Emit(Svg.Line);
}

void True_Star(std::string_view style, std::int32_t x, std::int32_t y, double r, std::int16_t angle) {
  Svg.Line += "<use class=\"";
  Svg.Line += style;
  Svg.Line += "\" xlink:href=\"#t\" transform=\"translate(";
  Append_Int(Svg.Line, x);
  Svg.Line += ' ';
  Append_Int(Svg.Line, y);
  if (angle != 0) {
    Svg.Line += ") rotate(";
    Append_Int(Svg.Line, -angle);
  }
  Svg.Line += ") scale(";
  Number(r);
  Svg.Line += ")\"/>";
}

void Star(std::int32_t x, std::int32_t y, std::int16_t star_class, std::int16_t radius,
          std::int16_t angle, bool variable, std::string_view comment) {
  // The star procedures paint in the star colour and leave it set; a
  // colour pair's second image (cif) keeps the colour in force.
  const bool own_colour = variable || star_class <= 10 || !Plot_Settings.Combine_Or;
  if (own_colour && Svg_Use_Star_Colour()) Svg.Regroup = true;
  Use_State();
  const double sep = Svg_Star_Separation();
  Svg.Line.clear();
  if (variable) {
    const double r = radius - 2;
    Start_Circle("v", x, y, std::fabs(r) * Rim_Factor + sep / 2);
    Number_Attribute(Svg.Line, "stroke-width", sep / 2);
    Svg.Line += "/>";
    Start_Circle("o", x, y, r);
    Svg.Line += "/>";
  } else if (star_class <= 10) {
    True_Star("w", x, y, radius * Rim_Factor + sep, angle);
    True_Star("f", x, y, radius, angle);
  } else {
    if (!Plot_Settings.Combine_Or) {
      Start_Circle("w", x, y, radius * Rim_Factor + sep);
      Svg.Line += "/>";
    }
    Start_Circle("f", x, y, radius);
    Svg.Line += "/>";
  }
  if (!comment.empty()) {
    Svg.Line += "<!-- ";
    Append_Xml_Comment_Text(Svg.Line, comment);
    Svg.Line += " -->";
  }
  Emit(Svg.Line);
}

// ---------------------------------------------------------------- texts

enum class Placing { Left, Right, Centre };

struct Text_Look {
  Placing Place = Placing::Left;
  bool Halo = false;     // on a white box (w, o, 1, 2)
  bool Outline = false;  // outlined letters (o)
};

// The prologue's trd procedures by the justification letter: c, r, o, w,
// l and 1 (left on a white box); 2 two words on white boxes. Upper case
// names the same; any other letter places as l.
Text_Look Look_Of(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'r': return {Placing::Right, false, false};
    case 'c': return {Placing::Centre, false, false};
    case 'w': return {Placing::Centre, true, false};
    case 'o': return {Placing::Centre, true, true};
    case '1':
    case '2': return {Placing::Left, true, false};
    default: return {};
  }
}

double Shift_Units() { return Svg_Base_Size() / Svg_Fonts[Svg_State().Font].Divisor; }

// The opening of a text element at (x, y) turned by `angle` with its
// letters at (dx, dy) from there (PostScript's way: Y upward), up to the
// content.
std::string Text_Start(std::int32_t x, std::int32_t y, std::int32_t angle, double dx, double dy,
                       const Text_Look& look, std::string_view style) {
  const double shift = Shift_Units();
  double tx = dx, ty = -dy + Baseline_Shift * shift;
  if (look.Place == Placing::Centre) tx += Centre_Correction * shift;
  std::string start = "<text class=\"";
  start += style;
  start += '"';
  if (angle == 0) {
    Number_Attribute(start, "x", x + tx);
    Number_Attribute(start, "y", y + ty);
  } else {
    start += " transform=\"translate(";
    Append_Int(start, x);
    start += ' ';
    Append_Int(start, y);
    start += ") rotate(";
    Append_Int(start, -angle);
    start += ")\"";
    Number_Attribute(start, "x", tx);
    Number_Attribute(start, "y", ty);
  }
  if (look.Place == Placing::Right) start += " text-anchor=\"end\"";
  if (look.Place == Placing::Centre) start += " text-anchor=\"middle\"";
  if (style == "h") Number_Attribute(start, "stroke-width", Halo_Width * shift);
  start += '>';
  return start;
}

// The content of a text: escaped, or as one Greek letter.
std::string Text_Content(std::string_view text, bool greek) {
  std::string content;
  if (greek) {
    const std::string letter = Greek_Letter(text);
    const std::uint32_t code = letter.empty() ? 0 : Symbol_To_Unicode(letter.front());
    if (code != 0) content = "&#" + std::to_string(code) + ';';
    else Append_Xml_Text(content, letter);
  } else {
    Append_Xml_Text(content, text);
  }
  return content;
}

void Write_Text(std::int32_t x, std::int32_t y, std::int32_t angle, double dx, double dy,
                const Text_Look& look, std::string_view content) {
  Use_State();
  std::string line;
  if (look.Halo)
    line = Text_Start(x, y, angle, dx, dy, look, "h") + std::string(content) + "</text>";
  line += Text_Start(x, y, angle, dx, dy, look, look.Outline ? "o" : "t");
  line += content;
  line += "</text>";
  Emit(line);
}

void Text(std::int32_t x, std::int32_t y, std::string_view text, char letter, std::int16_t angle) {
  // A text (not a label) with 2 is a plain left text, as in the EPS file.
  const Text_Look look = letter == '2' ? Text_Look{} : Look_Of(letter);
  Write_Text(x, y, angle, 0, 0, look, Text_Content(text, false));
}

// Two words: the first in the current font, the rest in the small roman
// font r, which stays selected as after the prologue's trdl2.
void Two_Words(std::int32_t x, std::int32_t y, std::int32_t angle, std::int16_t dx, std::int16_t dy,
               std::string_view text, bool greek) {
  const std::size_t blank = text.find(' ');
  const std::string_view first = text.substr(0, blank == std::string_view::npos ? text.size() : blank + 1);
  const std::string_view rest = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
  std::string content = Text_Content(first, greek);
  if (greek) content += ' ';
  const Svg_Font& small = Svg_Fonts[2];
  std::string second = "<tspan font-style=\"normal\" font-size=\"";
  Append_Svg_Number(second, 4 * Svg_Base_Size() / small.Divisor);
  second += "\">";
  Append_Xml_Text(second, rest);
  second += "</tspan>";
  Write_Text(x, y, angle, dx, dy, Look_Of('2'), content + second);
  Svg_Select_Font(small.Name);
  Svg.Regroup = true;
}

void Read_Fragment(std::string_view text) {
  if (Svg_Read_Fragment(text, Painter)) Svg.Regroup = true;
}

void Label(std::int32_t x, std::int32_t y, std::string_view prefix, std::string_view text,
           std::string_view suffix, char letter, std::int16_t angle, std::int16_t dx,
           std::int16_t dy) {
  const std::int32_t turn = Whole_Degrees(angle);
  const bool greek = Selects_Symbol_Font(prefix);
  Read_Fragment(prefix);
  if (letter == '2') Two_Words(x, y, turn, dx, dy, text, greek);
  else Write_Text(x, y, turn, dx, dy, Look_Of(letter), Text_Content(text, greek));
  Read_Fragment(suffix);
}

void Comment(std::string_view text) {
  std::string line = "<!-- ";
  Append_Xml_Comment_Text(line, text);
  line += " -->";
  Emit(line);
}

void Raw(std::string_view text) { Read_Fragment(text); }

}  // namespace

const Output_Writer Svg_Writer = {
    Header, Trailer, Line_To, Disc, Circle, Ellipse, Star, Text, Label, Comment, Raw,
};
