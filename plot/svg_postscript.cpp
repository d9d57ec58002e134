/*
 * Interprets a small subset of PostScript, one fragment at a time, and turns it into SVG path data
 * and a graphics state. Read splits the text into tokens: literals go on the operand stack, words
 * go through Execute to a definition or a built-in. Path words extend State.Path in device units,
 * and fill, stroke and clip hand the result to the caller's painter. Everything lives in the one
 * Reader, so operands, definitions and saved states carry over between fragments until
 * Svg_Reader_Start resets them. Unknown words are skipped without an error.
 */
#include "plot/svg_postscript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "plot/svg_fragments.hpp"

// Rows are addressed by index: Select_Font stores the row number in State.Font, and the word sh
// reads Divisor through it. Names differ by case alone ("R" and "r"), so the lookup must stay
// case-sensitive.
const Svg_Font Svg_Fonts[8] = {
    {"RR", "Times", false, false, 3}, {"R", "Times", false, false, 4},
    {"r", "Times", false, false, 5},  {"i", "Times", true, false, 5},
    {"ii", "Times", true, false, 6},  {"rr", "Times", false, false, 6},
    {"S", "Times", false, true, 4},   {"s", "Times", false, true, 5},
};

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Base_Points = 10;         // H of the prologue
constexpr double Separation_Points = 0.48; // sep of the prologue
constexpr double Dot_Points = 72.0 / 300;  // ljp: one dot of a 300 dpi printer
// A chord of 2 degrees strays from the true arc by r * (1 - cos 1°), about 0.00015 r; a full
// circle takes 180 chords.
constexpr double Arc_Step = 2;             // degrees per chord of a drawn arc
// A procedure that calls itself stops here instead of exhausting the stack.
constexpr int Procedure_Depth = 32;

// `kind` tells which of the other fields holds the value. A procedure is kept as source text and
// read again at each run, so the words in it are looked up when it runs, not when it is defined.
struct Value {
  enum Kind { Number, Name, Mark, Array, Procedure, Text } kind = Number;
  double number = 0;
  std::string text;            // name, procedure body or string
  std::vector<double> array;
};

struct Reader_Record {
  double Unit_Points = 1;
  std::int32_t Picture_Height = 0;
  double Clip_Half_Width = 0;
  Svg_Graphics_State State;
  std::vector<Svg_Graphics_State> Saved;
  // std::less<> lets find take a string_view without building a string for each word.
  std::map<std::string, Value, std::less<>> Definitions;
  // Outlives a fragment: operands may arrive in one and their operator in the next.
  std::vector<Value> Stack;
  // Kept outside State so that grestore cannot turn it back and hand out the same clip id twice in
  // a drawing.
  int Next_Clip = 0;
  int Depth = 0;               // procedures running inside each other
  bool Comment_Open = false;
  // Set by the words for colour, width, dashes, font, clip and grestore; building a path or
  // changing the matrix does not set it.
  bool Changed = false;
};

Reader_Record Reader;

// Converts points to device units: with 0.1 points to the unit, 10 points are 100 units.
double Units(double points) { return points / Reader.Unit_Points; }

// ------------------------------------------------------------ the stack

bool Pop_Number(double& x) {
  if (Reader.Stack.empty() || Reader.Stack.back().kind != Value::Number) return false;
  x = Reader.Stack.back().number;
  Reader.Stack.pop_back();
  return true;
}

// Pops n numbers into out[0..n-1] in the order they were pushed; nothing
// is popped unless all n are numbers.
bool Pop_Numbers(double* out, std::size_t n) {
  // Kinds are checked before anything is popped, so a word that lacks its operands leaves the
  // stack as it was for the next test in the chain.
  if (Reader.Stack.size() < n) return false;
  for (std::size_t k = 0; k < n; ++k)
    if (Reader.Stack[Reader.Stack.size() - n + k].kind != Value::Number) return false;
  for (std::size_t k = 0; k < n; ++k) out[k] = Reader.Stack[Reader.Stack.size() - n + k].number;
  Reader.Stack.resize(Reader.Stack.size() - n);
  return true;
}

void Push_Number(double x) {
  Value v;
  v.number = x;
  Reader.Stack.push_back(std::move(v));
}

// ------------------------------------------------------------- geometry

void Map_Point(const Svg_Matrix& m, double x, double y, double& px, double& py) {
  px = m.A * x + m.C * y + m.E;
  py = m.B * x + m.D * y + m.F;
}

// Takes coordinates that are already mapped. The current point is therefore held in device units,
// and a later translate or scale does not move it, as in PostScript.
void Append_Point(char command, double px, double py) {
  std::string& path = Reader.State.Path;
  path += command;
  Append_Svg_Number(path, px);
  path += ' ';
  Append_Svg_Number(path, py);
  Reader.State.Has_Point = true;
  Reader.State.Point_X = px;
  Reader.State.Point_Y = py;
}

void Move_To(double x, double y) {
  double px, py;
  Map_Point(Reader.State.Ctm, x, y, px, py);
  Append_Point('M', px, py);
}

void Line_To(double x, double y) {
  // PostScript raises an error for a line without a current point; here the word has no effect.
  if (!Reader.State.Has_Point) return;
  double px, py;
  Map_Point(Reader.State.Ctm, x, y, px, py);
  Append_Point('L', px, py);
}

// An arc as chords of at most Arc_Step degrees, joined to the current
// point by a line as PostScript joins it.
void Arc(double x, double y, double r, double from, double to, bool clockwise) {
  // Brings the end angle to the right side of the start. From 350 to 10 counterclockwise becomes
  // 350 to 370, a span of 20 and 10 chords; from 10 to 350 clockwise becomes 10 to -10.
  if (clockwise) {
    while (to > from) to -= 360;
  } else {
    while (to < from) to += 360;
  }
  const double span = to - from;
  // At least one step, since equal angles would otherwise divide by zero below.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / Arc_Step)));
  for (int k = 0; k <= steps; ++k) {
    const double a = (from + span * k / steps) * Pi / 180;
    double px, py;
    // Each point is mapped by itself, so a circle under an unequal scale comes out as the proper
    // ellipse.
    Map_Point(Reader.State.Ctm, x + r * std::cos(a), y + r * std::sin(a), px, py);
    Append_Point(k == 0 && !Reader.State.Has_Point ? 'M' : 'L', px, py);
  }
}

void New_Path() {
  Reader.State.Path.clear();
  Reader.State.Has_Point = false;
}

// Registers the current path under a new id and adds it to the clips in force. The list is part of
// State, so grestore drops clips set since the matching gsave. The path itself stays, as
// PostScript's clip leaves it.
void Clip(const Svg_Painter& painter) {
  if (Reader.State.Path.empty()) return;
  const int id = ++Reader.Next_Clip;
  painter.define_clip(id, Reader.State.Path);
  Reader.State.Clips.push_back(id);
  Reader.Changed = true;
}

// --------------------------------------------------------------- words

void Set_Gray(double g) {
  Reader.State.Red = Reader.State.Green = Reader.State.Blue = g;
  Reader.Changed = true;
}

void Set_Colour(double r, double g, double b) {
  Reader.State.Red = r;
  Reader.State.Green = g;
  Reader.State.Blue = b;
  Reader.Changed = true;
}

bool Select_Font(std::string_view name) {
  for (int k = 0; k < 8; ++k)
    if (Svg_Fonts[k].Name == name) {
      Reader.State.Font = k;
      Reader.Changed = true;
      return true;
    }
  return false;
}

void Read(std::string_view text, const Svg_Painter& painter);

// Multiplies the new transformation in ahead of the existing matrix, so it acts on user
// coordinates first. With a picture 100 units high, "10 20 translate" on the starting matrix gives
// E = 10 and F = 100 - 20 = 80.
void Transform(std::string_view word) {
  Svg_Matrix& m = Reader.State.Ctm;
  double v[2];
  if (word == "translate" && Pop_Numbers(v, 2)) {
    m.E += m.A * v[0] + m.C * v[1];
    m.F += m.B * v[0] + m.D * v[1];
  } else if (word == "scale" && Pop_Numbers(v, 2)) {
    m.A *= v[0], m.B *= v[0], m.C *= v[1], m.D *= v[1];
  } else if (word == "rotate" && Pop_Numbers(v, 1)) {
    const double c = std::cos(v[0] * Pi / 180), s = std::sin(v[0] * Pi / 180);
    // A and B are overwritten before C and D are computed, so the old values must come from a
    // copy.
    const Svg_Matrix o = m;
    m.A = o.A * c + o.C * s;
    m.B = o.B * c + o.D * s;
    m.C = o.C * c - o.A * s;
    m.D = o.D * c - o.B * s;
  }
}

// Operands come in the order they were pushed: "7 2 sub" leaves 5. Division by zero yields 0,
// which keeps that infinity out of later coordinates. False lets Execute try the next group of
// words.
bool Arithmetic(std::string_view word) {
  double v[2];
  if (word == "add" && Pop_Numbers(v, 2)) Push_Number(v[0] + v[1]);
  else if (word == "sub" && Pop_Numbers(v, 2)) Push_Number(v[0] - v[1]);
  else if (word == "mul" && Pop_Numbers(v, 2)) Push_Number(v[0] * v[1]);
  else if (word == "div" && Pop_Numbers(v, 2)) Push_Number(v[1] == 0 ? 0 : v[0] / v[1]);
  else if (word == "neg" && Pop_Numbers(v, 1)) Push_Number(-v[0]);
  else if (word == "dup" && !Reader.Stack.empty()) Reader.Stack.push_back(Reader.Stack.back());
  else if (word == "exch" && Reader.Stack.size() >= 2)
    std::swap(Reader.Stack.back(), Reader.Stack[Reader.Stack.size() - 2]);
  else if (word == "pop" && !Reader.Stack.empty()) Reader.Stack.pop_back();
  else return false;
  return true;
}

// Pushes lengths in device units, apart from the plain factor enl. The value of sh depends on the
// font selected when the word runs: with "R" (divisor 4) and one point to the unit it is -10 / 4 =
// -2.5.
bool Constant(std::string_view word) {
  if (word == "ljp") Push_Number(Units(Dot_Points));
  else if (word == "clhw") Push_Number(Reader.Clip_Half_Width);
  else if (word == "currentlinewidth") Push_Number(Reader.State.Line_Width);
  else if (word == "H") Push_Number(Units(Base_Points));
  else if (word == "sep") Push_Number(Units(Separation_Points));
  else if (word == "enl") Push_Number(1.05);
  else if (word == "sh") Push_Number(-Units(Base_Points) / Svg_Fonts[Reader.State.Font].Divisor);
  else return false;
  return true;
}

bool Painting(std::string_view word, const Svg_Painter& painter) {
  double v[5];
  Svg_Graphics_State& s = Reader.State;
  if (word == "newpath") New_Path();
  else if (word == "moveto" && Pop_Numbers(v, 2)) Move_To(v[0], v[1]);
  else if (word == "lineto" && Pop_Numbers(v, 2)) Line_To(v[0], v[1]);
  else if ((word == "rlineto" || word == "rmoveto") && Pop_Numbers(v, 2)) {
    // The operands are already popped, so the word counts as handled even though it draws nothing.
    if (!s.Has_Point) return true;
    // An offset passes through the matrix without E and F, since the stored point already contains
    // them. Under the starting matrix "0 5 rlineto" lowers the device Y by 5, which is upward on
    // the page.
    const Svg_Matrix& m = s.Ctm;
    Append_Point(word[1] == 'l' ? 'L' : 'M', s.Point_X + m.A * v[0] + m.C * v[1],
                 s.Point_Y + m.B * v[0] + m.D * v[1]);
  } else if ((word == "arc" || word == "arcn") && Pop_Numbers(v, 5))
    Arc(v[0], v[1], v[2], v[3], v[4], word == "arcn");
  else if (word == "closepath") {
    if (s.Has_Point) s.Path += 'Z';
  } else if (word == "fill" || word == "stroke") {
    // The painter must see the path before New_Path clears it; painting consumes the path, as in
    // PostScript.
    if (!s.Path.empty()) painter.paint(s, word == "fill");
    New_Path();
  } else if (word == "clip") Clip(painter);
  else if (word == "rectclip" && Pop_Numbers(v, 4)) {
    // Replaces any path under construction and leaves none behind. "10 20 30 40 rectclip" runs
    // through (10,20), (40,20), (40,60) and (10,60).
    New_Path();
    Move_To(v[0], v[1]);
    Line_To(v[0] + v[2], v[1]);
    Line_To(v[0] + v[2], v[1] + v[3]);
    Line_To(v[0], v[1] + v[3]);
    s.Path += 'Z';
    Clip(painter);
    New_Path();
  } else return false;
  return true;
}

bool State_Word(std::string_view word) {
  double v[3];
  Svg_Graphics_State& s = Reader.State;
  if (word == "gsave") {
    // Copies the whole state, including the unfinished path, the current point and the clip list.
    Reader.Saved.push_back(s);
  } else if (word == "grestore") {
    // A grestore without its gsave is ignored and keeps the current state.
    if (Reader.Saved.empty()) return true;
    s = std::move(Reader.Saved.back());
    Reader.Saved.pop_back();
    Reader.Changed = true;
  } else if (word == "setlinewidth" && Pop_Numbers(v, 1)) {
    s.Line_Width = std::fabs(v[0]);
    Reader.Changed = true;
  } else if (word == "setdash" && Pop_Number(v[0]) && !Reader.Stack.empty() &&
             Reader.Stack.back().kind == Value::Array) {
    // In "[3 2] 0 setdash" the offset lies on top and has just been popped, which leaves the array
    // as the last entry.
    s.Dashes = Reader.Stack.back().array;
    s.Dash_Offset = v[0];
    Reader.Stack.pop_back();
    Reader.Changed = true;
  } else if (word == "setgray" && Pop_Numbers(v, 1)) Set_Gray(v[0]);
  else if (word == "setrgbcolor" && Pop_Numbers(v, 3)) Set_Colour(v[0], v[1], v[2]);
  else if (word == "pcg") Set_Gray(0);
  else if (word == "pcl") Set_Colour(1, 0, 0);
  else if (word == "pcr") Set_Colour(0, 1, 0);
  else if (word == "grgray") Set_Gray(0.7);
  else if (word == "def") {
    // The name must lie directly below the value, as "/x 5 def" leaves them; otherwise the stack
    // stays untouched.
    if (Reader.Stack.size() < 2 || Reader.Stack[Reader.Stack.size() - 2].kind != Value::Name) return true;
    Value value = std::move(Reader.Stack.back());
    Reader.Stack.pop_back();
    Reader.Definitions[Reader.Stack.back().text] = std::move(value);
    Reader.Stack.pop_back();
  } else return Select_Font(word);
  return true;
}

void Execute(std::string_view word, const Svg_Painter& painter) {
  // Definitions come before the built-in words, so a fragment may redefine any of them.
  const auto defined = Reader.Definitions.find(word);
  if (defined != Reader.Definitions.end()) {
    // A copy, because the running procedure may redefine its own name while Read still holds a
    // view of the text.
    const Value value = defined->second;
    if (value.kind != Value::Procedure) {
      Reader.Stack.push_back(value);
    } else if (Reader.Depth < Procedure_Depth) {
      ++Reader.Depth;
      Read(value.text, painter);
      --Reader.Depth;
    }
    return;
  }
  if (Arithmetic(word) || Constant(word) || State_Word(word) || Painting(word, painter)) return;
  Transform(word);
}

// ----------------------------------------------------------- the tokens

bool Delimiter(char c) {
  // These characters end a word without a blank, so "10/x" splits into a number and a name.
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '%' || c == '/' ||
         c == '[' || c == ']' || c == '{' || c == '}' || c == '(' || c == ')';
}

std::size_t Word_End(std::string_view text, std::size_t at) {
  while (at < text.size() && !Delimiter(text[at])) ++at;
  return at;
}

// The end of a balanced group opened at `at` (the index behind its closer).
std::size_t Group_End(std::string_view text, std::size_t at, char open, char close) {
  int depth = 0;
  for (; at < text.size(); ++at) {
    // In a string a backslash hides the next character, so "\)" does not close it. In a procedure
    // the backslash is an ordinary character.
    if (text[at] == '\\' && open == '(') ++at;
    else if (text[at] == open) ++depth;
    else if (text[at] == close && --depth == 0) return at + 1;
  }
  return std::string_view::npos;
}

// Gathers the numbers above the nearest mark into one array value; other kinds among them are
// dropped. For "[3 2]" the stack holds mark, 3, 2: k stops at 1, the resize removes all three and
// one array takes their place. Without a mark nothing changes.
void Close_Array() {
  Value array;
  array.kind = Value::Array;
  std::size_t k = Reader.Stack.size();
  while (k > 0 && Reader.Stack[k - 1].kind != Value::Mark) --k;
  if (k == 0) return;
  for (std::size_t j = k; j < Reader.Stack.size(); ++j)
    if (Reader.Stack[j].kind == Value::Number) array.array.push_back(Reader.Stack[j].number);
  Reader.Stack.resize(k - 1);
  Reader.Stack.push_back(std::move(array));
}

void Read(std::string_view text, const Svg_Painter& painter) {
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '%') {
      // A comment ends at a line break. If the fragment has none, the rest is dropped and the flag
      // tells the caller that the comment is still open.
      const std::size_t end = text.find_first_of("\r\n", at);
      if (end == std::string_view::npos) {
        Reader.Comment_Open = true;
        return;
      }
      at = end;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == ')' || c == '}' ||
               c == ']') {
      if (c == ']') Close_Array();
      ++at;
    } else if (c == '[') {
      Value mark;
      mark.kind = Value::Mark;
      Reader.Stack.push_back(mark);
      ++at;
    } else if (c == '{' || c == '(') {
      // The end found lies behind the closer, so the body is end - at - 2 characters long: "{pcg}"
      // has its end at 5 and a body of 3.
      const std::size_t end = Group_End(text, at, c, c == '{' ? '}' : ')');
      Value v;
      v.kind = c == '{' ? Value::Procedure : Value::Text;
      // A group left open runs to the end of the fragment.
      v.text = end == std::string_view::npos ? std::string(text.substr(at + 1))
                                             : std::string(text.substr(at + 1, end - at - 2));
      Reader.Stack.push_back(std::move(v));
      at = end == std::string_view::npos ? text.size() : end;
    } else if (c == '/') {
      const std::size_t end = Word_End(text, at + 1);
      Value v;
      v.kind = Value::Name;
      v.text = std::string(text.substr(at + 1, end - at - 1));
      Reader.Stack.push_back(std::move(v));
      at = end;
    } else {
      // Every delimiter was handled above, so the word has at least one character and the loop
      // moves on.
      const std::size_t end = Word_End(text, at);
      const std::string_view word = text.substr(at, end - at);
      double number = 0;
      const auto parsed = std::from_chars(word.data(), word.data() + word.size(), number);
      // The whole word must parse as a number; "5pt" goes to Execute as a word.
      if (parsed.ec == std::errc() && parsed.ptr == word.data() + word.size()) Push_Number(number);
      else Execute(word, painter);
      at = end;
    }
  }
}

}  // namespace

void Svg_Reader_Start(double unit_points, std::int32_t picture_height, double line_width,
                      double clip_half_width) {
  // Drops the stack, definitions, saved states and clip count of the previous drawing.
  Reader = Reader_Record{};
  Reader.Unit_Points = unit_points;
  Reader.Picture_Height = picture_height;
  Reader.Clip_Half_Width = clip_half_width;
  Reader.State.Line_Width = line_width;
  // PostScript's Y grows upward from the picture's foot.
  Reader.State.Ctm = {1, 0, 0, -1, 0, static_cast<double>(picture_height)};
  // Gives pc a meaning until a fragment defines its own, so Svg_Use_Star_Colour has a procedure to
  // run from the start.
  Value black;
  black.kind = Value::Procedure;
  black.text = "pcg";
  Reader.Definitions["pc"] = black;
}

bool Svg_Read_Fragment(std::string_view text, const Svg_Painter& painter) {
  // Only these two flags belong to a single fragment. Changed reports that a state word ran, even
  // if it set the value already in force.
  Reader.Changed = false;
  Reader.Comment_Open = false;
  Read(text, painter);
  return Reader.Changed;
}

// The square root of the area factor, one mean scale for both axes: "2 8 scale" gives 4. The
// absolute value is needed because the upward Y makes the starting determinant -1.
double Svg_Scale(const Svg_Matrix& m) { return std::sqrt(std::fabs(m.A * m.D - m.B * m.C)); }

bool Svg_Comment_Open() { return Reader.Comment_Open; }

void Svg_Close_Comment() { Reader.Comment_Open = false; }

// Refers to the live state, which the next fragment alters; a caller that needs the old values
// must copy them.
const Svg_Graphics_State& Svg_State() { return Reader.State; }

// Runs the current definition of pc and keeps only the colour it sets. Returns true if that
// differs from the colour before, and false also when pc is not a procedure.
bool Svg_Use_Star_Colour() {
  const Svg_Graphics_State before = Reader.State;
  const auto pc = Reader.Definitions.find("pc");
  if (pc == Reader.Definitions.end() || pc->second.kind != Value::Procedure) return false;
  // Only the colour words count: the procedure runs against a copy.
  const std::string body = pc->second.text;
  // Painting words in the body reach these empty callbacks and write nothing.
  static const Svg_Painter Silent = {[](const Svg_Graphics_State&, bool) {},
                                     [](int, std::string_view) {}};
  Read(body, Silent);
  Svg_Graphics_State& s = Reader.State;
  const bool changed = s.Red != before.Red || s.Green != before.Green || s.Blue != before.Blue;
  // The colour must be taken out before the saved state overwrites it; width, dashes, font, matrix
  // and path then return to what they were.
  const double r = s.Red, g = s.Green, b = s.Blue;
  s = before;
  s.Red = r, s.Green = g, s.Blue = b;
  return changed;
}

// A name not in the table leaves the selected font as it is.
void Svg_Select_Font(std::string_view name) { Select_Font(name); }

// Depends on the unit alone; the current matrix is not applied.
double Svg_Base_Size() { return Units(Base_Points); }

double Svg_Star_Separation() { return Units(Separation_Points); }
