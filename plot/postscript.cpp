#include "plot/postscript.hpp"

#include <cctype>
#include <iterator>
#include <vector>

#include "common/convert.hpp"
#include "plot/output_file.hpp"
#include "plot/output_writer.hpp"
#include "plot/plot_device.hpp"

namespace {

constexpr double Mm_Per_Point = 0.35278;
// 196.5 mm and 20 mm in points: the landscape page's translation.
constexpr double Landscape_X = 557.0043653268326;
constexpr double Landscape_Y = 56.69255626736209;

// The prologue, written in full with its comments so that a person can
// edit the painting by hand. Three lines between the parts carry numbers.
constexpr std::string_view Prologue_Opening[] = {
    "gsave",
    "",
    "% The page itself begins by line   % Painting: ",
    "%  (should be line 158), if you would like to edit it.",
    "% Before that, the constants and procedures that may be used are defined.",
    "",
    "% Definitions:",
    "",
    "% Initial values (modified further to remain the same even after",
    "%                 scaling to another units)",
    "/sep 0.48 def      % separation of two stars 2 lj3 dots",
    "/H 10 def          % base font (R and S) 10bp large",
    "",
};
constexpr std::string_view Prologue_Width_Notes[] = {
    " % if the programme sets it different, it changes the following command",
    " % the Bounding Box in the heading corespondingly.",
    " % If you would modify it later, the UR corner of the BB should",
    " % be shifted by the increment of the line width, and the translation",
    " % command in the next line half of that. Both holds for framed pictures,",
    " % for unframed ones, no change is needed.",
};
constexpr std::string_view Prologue_Before_Unit[] = {
    "",
};
constexpr std::string_view Prologue_Definitions[] = {
    "% The above line matches the height of the VGA screen to 184.4 mm.",
    "% The number is the employed unit of measurement divided by 1 bp",
    "%  (e.g., the unit of measurement in PostScript points)",
    "",
    "1 exch div dup dup dup 72 mul 300 div",
    "/ljp exch def                    % ljp is 72/300 bp, i.e. 1\"/300",
    "currentlinewidth mul setlinewidth    % line width again as before scaling",
    "sep mul /sep exch def  H mul /H exch def % the same for sep and H",
    "",
    "/enl 1.05 def  % white rim radius around stars 1.05 times their own radius",
    "/cio {0 360 arc stroke} def   % open circle",
    "/cif {0 360 arc fill} def     % full circle",
    "",
    "/pcg {0 setgray} def  /pc {pcg} def  % default color for stars is black",
    "/pcl {1 0 0 setrgbcolor} def  % left stars may be red",
    "/pcr {0 1 0 setrgbcolor} def  % right stars perhaps green",
    "% (redefining pc in enables stereo colour plots of stars)",
    "",
    "/sf {neg 4 mul selectfont} def",
    "/RR {/sh H 3 div neg def /Times-Roman sh sf} def",
    "/R {/sh H 4 div neg def /Times-Roman sh sf} def",
    "/r {/sh H 5 div neg def /Times-Roman sh sf} def",
    "/i {/sh H 5 div neg def /Times-Italic sh sf} def",
    "/ii {/sh H 6 div neg def /Times-Italic sh sf} def",
    "/rr {/sh H 6 div neg def /Times-Roman sh sf} def",
    "/S {/sh H 4 div neg def /Symbol sh sf} def",
    "/s {/sh H 5 div neg def /Symbol sh sf} def",
    "/grgray {0.7 setgray} def",
    "",
    "/sp     % one spike of a true star",
    " {ra   0 moveto",
    "  0  sr lineto",
    "  ra neg  0 lineto",
    "  0  sr neg lineto",
    "  closepath",
    " } def",
    "/tst",
    " {exch /ra exch def",
    "  /sr ra 2 div def",
    "  3 1 roll",
    "  gsave",
    "   translate",
    "   rotate 22.5 rotate",
    "   8 {45 rotate sp} repeat fill",
    "  grestore } def",
    "/tstar  % true star: x y r angle tstar",
    " {1 setgray 4 copy exch enl mul sep add exch tst",
    " pc tst} def",
    "/star       % plain star:  x y r star",
    " {1 setgray 3 copy enl mul sep add cif",
    "  pc cif} def",
    "/vstar      % variable star - as empty circle: x y r vstar",
    " {1 setgray 3 copy",
    " gsave",
    "  enl mul sep 2 div dup setlinewidth add",
    "  cio",
    " grestore",
    " pc cio} def",
    "/nstar      % star with name: x y r (text) nstar",
    " %   - meant for ev. editing the PS file",
    " {4 1 roll 3 copy 3 1 roll gsave translate 30 add sh moveto",
    " 4 -1 roll show grestore star} def",
    "/nstarr     % star with rotated name: x y r angle (text) nstarr",
    " %   - meant for ev. editing the PS file",
    " {5 2 roll 3 copy 3 1 roll gsave translate 6 -1 roll rotate    ",
    " 30 add sh moveto 4 -1 roll show grestore star} def",
    "/ellipse  %: from to a b angle x y ellipse",
    "{gsave",
    "  translate rotate dup 3 1 roll div 1 scale",
    "  0 0 3 -1 roll 5 3 roll arc stroke",
    " grestore} def",
    "/stringbox  % fills a (white) rectangle",
    "   % (around a text string to be shown shown later)",
    "   % the string should be on top of stack  and currentpoint should exist",
    " {gsave",
    " dup stringwidth pop           % x-size is needed, y-size should be 0",
    " currentpoint sh 0.75 mul add  % to get bottom a bit down from the string",
    " exch sh 2 div add exch        % to get left side  \" left   -  \"   -",
    " 3 -1 roll sh neg 0.6 mul add sh neg 4 mul  % better x  width and y width",
    "  1 setgray                     % or: 0.5 setgray for gray",
    " rectfill",
    "grestore} def",
    "",
    "/t         % simple text: x y (string) t",
    "  {3 1 roll moveto show} def",
    "",
    "% futher command centers vertically small letters",
    "                          % (rather than capitals):",
    "/td                % shifted text: x y x-shift (string) td",
    " {4 1 roll 3 1 roll",
    "  gsave",
    "   translate",
    "   sh moveto",
    "   show",
    "  grestore } def",
    "/nc     % from: x y x-shift y-shift angle (string) trd?",
    "  % makes the translated and rotated coord. system",
    " {6 4 roll",
    " gsave",
    "  translate",
    "  4 1 roll rotate}    % now: (string) x-shift y-shift",
    "def",
    "/xw {exch 3 -1 roll dup 4 1 roll stringwidth pop neg} def",
    "                     % now: (string) y-shift x-shift -x-width",
    "% futher commands center vertically capitals:",
    "/trdl  % rotated and shifted text: x y x-shift y-shift angle (string) trdl",
    " {nc",
    "  sh 1.25 mul add moveto",
    "  show",
    " grestore } def",
    "/trdr  % rotated, shifted and right justified:",
    " {nc xw",
    "  add  % strigwidth left",
    "  exch sh 1.25 mul add moveto                        % and a bit down",
    "  show",
    " grestore} def",
    "/trdc % rotated, shifted and horizontally centerd:",
    " {nc xw",
    "  2 div add                 % half the string width left",
    "  sh neg 5 div add          % correction to get the string x-centered",
    "  exch sh 1.25 mul add           % so is it y-centered",
    "  moveto",
    "  show",
    " grestore } def",
    "/trdw  % rotated, shifted and centered, in a white rectangle around it:",
    "  {nc xw",
    "  2 div add                 % half the string width left",
    "  sh neg 5 div add          % correction to get the string x-centered",
    "  exch sh 1.25 mul add           % so is it y-centered",
    "  moveto",
    "  stringbox     % this is the only additional command to trdc",
    "  show",
    " grestore } def",
    "/trdo  % rotated, shifted, centered, outlined, in a white rectangle:",
    "  {nc xw",
    "  2 div add                 % half the string width left",
    "  sh neg 5 div add          % correction to get the string x-centered",
    "  exch sh 1.25 mul add           % so is it y-centered",
    "  moveto",
    "  stringbox     % this is the only additional command to trdc",
    "  true charpath stroke",
    " grestore } def",
    "/trdlw  % rotated and shifted text: x y x-shift y-shift angle (string) trdlw",
    " {nc",
    "  sh 1.25 mul add moveto",
    "  stringbox     % this is the only additional command to trdl",
    "  show",
    " grestore } def",
    "/trdl2  % like trdlw, but for 2 words (the 2-nd gets r-font); unlike trdl",
    "  {translate rotate sh 1.25 mul add moveto",
    "    stringbox show",
    "    r stringbox show} def   % needs data in natural order",
    "",
    "% (end of Definitions)",
    "",
    "% Painting:",
    "",
    "r  % setting initial font, see Definitions for /r",
    "",
};

// One line is assembled here and handed to the file in one piece.
std::string Line;

double Unit_Points() { return Plot_Picture.Unit_Mm / Mm_Per_Point; }

void Emit(std::string_view text) { Output_Line(text); }

void Emit_All(const std::string_view* lines, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) Output_Line(lines[i]);
}

void Start_Point(std::int64_t x, std::int64_t y) {
  Line.clear();
  Append_Ints(Line, {x, Flipped_Y(y)});
}

void Bounding_Box() {
  const double lw = Plot_Picture.Line_Width_Bp;
  const double u = Unit_Points();
  const double width = lw + (Plot_Picture.Picture_Width - 1) * u;
  const double height = lw + (Plot_Picture.Picture_Height - 1) * u;
  // Six columns each, but a number that fills them keeps a blank in front:
  // wide or tall pictures must not run their numbers together, or readers
  // ignore the box.
  std::string box = "%%BoundingBox: ";
  if (Plot_Settings.Landscape) {
    box += Real_Text(Landscape_X - height, 6, 1);
    Append_Real_Column(box, Landscape_Y, 6, 1);
    Append_Real_Column(box, Landscape_X, 6, 1);
    Append_Real_Column(box, Landscape_Y + width, 6, 1);
  } else {
    box += "0 0";
    Append_Real_Column(box, width, 6, 1);
    Append_Real_Column(box, height, 6, 1);
  }
  Emit(box);
}

void Header(const Clock_Stamp& now, std::uint8_t /*y_percent*/) {
  Emit("%!PS-Adobe-3.0 EPSF-3.0");
  Bounding_Box();
  Emit("%%LanguageLevel: 2");
  Emit("%%Creator: Pictor_K5");
  Emit("%%CreationDate: " + Stamp_Text(now));
  Write_Parameters_Line("%%Title: ", " ");
  if (Plot_Settings.Landscape)
    Emit(Real_Text(Landscape_X, 6, 1) + Real_Text(Landscape_Y, 6, 1) +
         " translate 90 rotate   % Landscape");

  const double lw = Plot_Picture.Line_Width_Bp;
  Emit_All(Prologue_Opening, std::size(Prologue_Opening));
  Emit(Real_Text(lw, 5, 3) + " setlinewidth % initial width 1 lj3 dot by default");
  Emit_All(Prologue_Width_Notes, std::size(Prologue_Width_Notes));
  Emit(Real_Text(lw / 2, 5, 3) +
       " dup translate % to get the 1\"/300 border line inside the BoundingBox");
  Emit_All(Prologue_Before_Unit, std::size(Prologue_Before_Unit));
  Emit(Real_Text(Unit_Points(), 9, 6) + " dup dup scale");
  Emit_All(Prologue_Definitions, std::size(Prologue_Definitions));

  // The clip rectangle: the picture enlarged by half a line width, so that
  // a framed picture keeps its whole border line.
  Emit("% ");
  Emit("%Rectclip:");
  Emit("newpath");
  const char border = Plot_Settings.Border_Style;
  Emit(border == 'C' || border == 'R' ? "/clhw currentlinewidth 2 div def"
                                      : "/clhw ljp 2 div def");
  Emit("");
  Line = " clhw neg clhw neg ";
  Append_Ints(Line, {Plot_Picture.Picture_Width - 1, Plot_Picture.Picture_Height - 1}, " clhw 2 mul add ");
  Line += " clhw 2 mul add rectclip";
  Emit(Line);
  Emit("newpath");
}

void Trailer() {
  Emit("grestore");
  Emit("showpage");
  Emit("%%EOF");
  Emit("");
}

void Line_To(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  Start_Point(x1, y1);
  Line += " moveto ";
  Append_Ints(Line, {x2, Flipped_Y(y2)});
  Line += " lineto stroke";
  Emit(Line);
}

void Round_Figure(std::int32_t x, std::int32_t y, std::uint16_t r, std::string_view tail) {
  Start_Point(x, y);
  Line += ' ';
  Append_Int(Line, r, 4);
  Line += tail;
  Emit(Line);
}

void Disc(std::int32_t x, std::int32_t y, std::uint16_t r) {
  Round_Figure(x, y, r, " 0 360 arc fill");
}

void Circle(std::int32_t x, std::int32_t y, std::uint16_t r) {
  Round_Figure(x, y, r, " 0 360 arc stroke");
}

void Ellipse(std::int32_t x, std::int32_t y, double turn, double from, double to,
             std::uint16_t a, std::uint16_t b) {
  Line = Real_Text(from, 5, 1);
  Line += Real_Text(to, 6, 1);
  Line += ' ';
  Append_Ints(Line, {a, b});
  Append_Real_Column(Line, turn, 6, 1);
  Line += ' ';
  Append_Ints(Line, {x, Flipped_Y(y)});
  Line += " ellipse";
  Emit(Line);
}

void Star(std::int32_t x, std::int32_t y, std::int16_t star_class, std::int16_t radius,
          std::int16_t angle, bool variable, std::string_view comment) {
  Line.clear();
  Append_Int(Line, x, 5);
  Line += ' ';
  Append_Int(Line, Flipped_Y(y), 6);
  if (variable) {
    Append_Column(Line, radius - 2, 4);
    Line += " vstar";
  } else if (star_class <= 10) {
    Append_Column(Line, radius, 4);
    Line += ' ';
    Append_Int(Line, angle);
    Line += " tstar";
  } else {
    Append_Column(Line, radius, 4);
    // No white rim for a colour pair's second image: it would erase the first.
    Line += Plot_Settings.Combine_Or ? " cif" : " star";
  }
  if (!comment.empty()) {
    Line += " % ";
    Append_Comment_Text(Line, comment);
  }
  Emit(Line);
}

// The end of the trd procedure's name for a justification letter: the
// letter itself (trdl, trdc, trdr, trdo, trdw); 1 gives trdlw. The letters
// are those of the screen, so upper case names the same procedure, and a
// text (not a label) with 2 is left-justified: the prologue has no trd1 or
// trd2, and such a line would stop the interpreter.
std::string Procedure_Letter(char letter, bool label) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (lower == '1') return "lw";
  if (lower == '2' && !label) return "l";
  return std::string(1, lower);
}

void Text(std::int32_t x, std::int32_t y, std::string_view text, char letter,
          std::int16_t angle) {
  Start_Point(x, y);
  Line += " 0 0 ";
  Append_Int(Line, angle);
  Line += " (";
  Append_Ps_String(Line, text);
  Line += ") trd";
  Line += Procedure_Letter(letter, false);
  Emit(Line);
}

void Label(std::int32_t x, std::int32_t y, std::string_view prefix, std::string_view text,
           std::string_view suffix, char letter, std::int16_t angle, std::int16_t dx,
           std::int16_t dy) {
  const std::int32_t turn = Whole_Degrees(angle);
  const bool greek = Selects_Symbol_Font(prefix);
  Line.assign(prefix);
  if (letter == '2') {
    const std::size_t blank = text.find(' ');
    std::string first(text.substr(0, blank == std::string_view::npos ? text.size() : blank + 1));
    std::string_view rest = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    if (greek) first = Greek_Letter(first) + ' ';
    Line += '(';
    Append_Ps_String(Line, rest);
    Line += ") (";
    Append_Ps_String(Line, first);
    Line += ") ";
    Append_Ints(Line, {dx, dy, turn, x, Flipped_Y(y)});
    Line += " trdl2";
  } else {
    const std::string shown = greek ? Greek_Letter(text) : std::string(text);
    Append_Ints(Line, {x, Flipped_Y(y), dx, dy, turn});
    Line += " (";
    Append_Ps_String(Line, shown);
    Line += ") trd";
    Line += Procedure_Letter(letter, true);
  }
  Line += suffix;
  Emit(Line);
}

}  // namespace

namespace {

// Parentheses that pair up stay as they are (PostScript allows balanced
// ones inside a string), and so do escapes the caller wrote; a parenthesis
// without a partner would end the string early or swallow the rest of the
// line, so it gets a backslash.
std::vector<bool> Unpaired_Parentheses(std::string_view text) {
  std::vector<bool> unpaired(text.size(), false);
  std::vector<std::size_t> opened;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (c == '(') {
      opened.push_back(i);
    } else if (c == ')') {
      if (opened.empty()) unpaired[i] = true;
      else opened.pop_back();
    }
  }
  for (std::size_t i : opened) unpaired[i] = true;
  return unpaired;
}

// A control character as the octal escape \ooo: a line end inside a string
// would end the line of the file, and the text after it would read as code
// to every tool that works line by line.
void Append_Octal(std::string& out, char c) {
  const auto byte = static_cast<unsigned char>(c);
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

void Append_Ps_String(std::string& out, std::string_view text) {
  const bool parentheses = text.find_first_of("()") != std::string_view::npos;
  const std::vector<bool> unpaired =
      parentheses ? Unpaired_Parentheses(text) : std::vector<bool>(text.size(), false);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (unpaired[i]) out += '\\';
    if (Is_Control_Byte(text[i])) Append_Octal(out, text[i]);
    else out += text[i];
  }
  // A backslash at the end would escape the closing parenthesis.
  if (!text.empty() && text.back() == '\\') out += ' ';
}

bool Selects_Symbol_Font(std::string_view prefix) {
  std::string upper(prefix);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find(" S ") != std::string::npos;
}

std::string Greek_Letter(std::string_view name) {
  struct Greek_Name {
    std::string_view name;
    char letter;
  };
  // Names whose Symbol-font letter is not their own first character.
  static constexpr Greek_Name Irregular[] = {
      {"eta", 'h'}, {"ksi", 'x'}, {"phi", 'j'}, {"xi", 'c'},
      {"psi", 'y'}, {"the", 'q'}, {"ome", 'w'},
  };
  std::string_view key = name.substr(0, 3);
  while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
  if (key.empty()) return {};
  for (const Greek_Name& entry : Irregular)
    if (entry.name == key) return std::string(1, entry.letter);
  return std::string(1, key.front());
}

const Output_Writer Postscript_Writer = {
    Header, Trailer, Line_To, Disc, Circle, Ellipse, Star, Text, Label, Write_Comment_Line, Output_Text,
};
