#include "plot/latex.hpp"

#include <cctype>

#include "common/convert.hpp"
#include "plot/output_file.hpp"
#include "plot/plot_device.hpp"
#include "plot/star_tables.hpp"

namespace {

constexpr std::string_view Page_Layout[] = {
    "\\textwidth 253mm", "\\textheight 185mm", "\\hoffset -12.4mm", "\\voffset -12.4mm",
    "\\topmargin 0mm",   "\\headheight 0mm",   "\\headsep 0mm",     "\\oddsidemargin 0mm",
    "\\footskip 0mm",    "\\pagestyle{empty}", "\\begin{document}", "\\parindent 0mm",
};

// Short names for the painting lines that follow.
constexpr std::string_view Picture_Macros[] = {
    "\\def\\l{\\line(1,0)}",
    "\\def\\c{\\circle*}",
    "\\def\\o{\\circle}",
    "\\def\\ch{\\char}",
    "\\def\\p{\\put(}",
    "\\def\\m{\\makebox(0,0)}",
    "\\def\\e#1#2#3#4{",
    "       \\put(#1,#2){\\special{em:moveto}}",
    "       \\put(#3,#4){\\special{em:lineto}}}",
    "\\font\\stars=stars",
    "",
};

struct Latex_State {
  bool stars_open = false;  // the group "{\stars" is open
  bool document = false;    // the headers were written for a whole document
};

Latex_State State;
std::string Line;

void Emit(std::string_view text) { Output_Line(text); }

// "\p" x "," y — the start of every put command.
void Start_Put(std::int64_t x, std::int64_t y) {
  Line = "\\p";
  Append_Ints(Line, {x, Flipped_Y(y)}, ",");
}

void Header(const Clock_Stamp& now, std::uint8_t y_percent) {
  State = {};
  State.document = !Plot_Settings.Picture_Only;
  if (State.document) {
    Emit("\\documentclass[a4paper]{article}");
    Emit("");
    if (!Plot_Settings.Unrotated_Texts) {
      Emit("\\usepackage{rotate_m}");
      Emit("");
    }
    for (std::string_view line : Page_Layout) Emit(line);
    Emit("");
  }
  Emit("{\\unitlength=0.1mm");
  Line = "\\begin{picture}(0,";
  Append_Int(Line, Round_Nearest(y_percent * 18.44));
  Line += ')';
  Emit(Line);
  Emit("\\small");
  Emit("\\newlength{\\un}");
  Emit("\\setlength{\\un}{" + Real_Text(Plot_Picture.Unit_Mm, 6, 4) + "mm}");
  Emit("\\unitlength=\\un");
  Emit("");
  Emit("%LaTeX picture from " + Stamp_Text(now));
  Write_Parameters_Line("%The parameters of the program ", " were: ");
  Emit("\\special{em:linewidth " + Real_Text(Plot_Picture.Line_Width_Bp, 5, 3) + "bp}");
  for (std::string_view line : Picture_Macros) Emit(line);
}

void Trailer() {
  if (State.stars_open) Emit("}");
  State.stars_open = false;
  Emit("\\end{picture}");
  Emit("}");
  Emit("");
  if (State.document) {
    Emit("\\end{document}");
    Emit("");
  }
}

void Line_To(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  Line = "\\e{";
  Append_Ints(Line, {x1, Flipped_Y(y1), x2, Flipped_Y(y2)}, "}{");
  Line += '}';
  Emit(Line);
}

void Disc(std::int32_t x, std::int32_t y, std::uint16_t r) {
  const std::int64_t diameter = 2 * static_cast<std::int64_t>(r);
  if (r <= 5) {
    // A short horizontal stroke instead of a tiny disc.
    Start_Put(x - static_cast<std::int64_t>(r) * r / 4, y);
    Line += "){\\l{";
  } else {
    Start_Put(x, y);
    Line += "){\\c{";
  }
  Append_Int(Line, diameter);
  Line += "}}";
  Emit(Line);
}

void Circle(std::int32_t x, std::int32_t y, std::uint16_t r) {
  Start_Put(x, y);
  Line += "){\\o{";
  Append_Int(Line, 2 * static_cast<std::int64_t>(r));
  Line += "}}";
  Emit(Line);
}

void Star(std::int32_t x, std::int32_t y, std::int16_t star_class, std::int16_t /*radius*/,
          std::int16_t /*angle*/, bool variable, std::string_view comment) {
  if (!State.stars_open) {
    Emit("{\\stars");
    State.stars_open = true;
  }
  Start_Put(x, y);
  Line += "){\\ch";
  Append_Int(Line, variable ? Variable_Star_Char(star_class) : Plain_Star_Char(star_class));
  Line += '}';
  if (!comment.empty()) {
    Line += " % ";
    Append_Comment_Text(Line, comment);
  }
  Emit(Line);
}

void Close_Stars() {
  if (!State.stars_open) return;
  Emit("} ");
  State.stars_open = false;
}

// "){\r[-a]{\m[L]" or "){\m[L]" — the box, turned when the angle is not 0;
// returns the number of braces still to close after the box's contents.
int Open_Box(std::int16_t angle, char letter) {
  const std::int32_t turn = Whole_Degrees(angle);
  int closing = 2;
  if (turn != 0) {
    Line += "){\\r[";
    Append_Int(Line, -static_cast<std::int64_t>(turn));
    Line += "]{\\m[";
    closing = 3;
  } else {
    Line += "){\\m[";
  }
  Line += Latex_Position(letter);
  Line += ']';
  return closing;
}

// Closes a box: a backslash at the end of its contents would escape the
// first closing brace, so it gets a blank (a control space) behind it.
void Close_Box(int closing) {
  if (!Line.empty() && Line.back() == '\\') Line += ' ';
  Line.append(static_cast<std::size_t>(closing), '}');
}

void Text(std::int32_t x, std::int32_t y, std::string_view text, char letter,
          std::int16_t angle) {
  Close_Stars();
  Start_Put(x, y);
  const int closing = Open_Box(angle, letter);
  Line += '{';
  Append_Latex_Text(Line, text);
  Close_Box(closing);
  Emit(Line);
}

void Label(std::int32_t x, std::int32_t y, std::string_view prefix, std::string_view text,
           std::string_view suffix, char letter, std::int16_t angle, std::int16_t dx,
           std::int16_t /*dy*/) {
  Close_Stars();
  Start_Put(x, y);
  const int closing = Open_Box(angle, letter);
  if (dx != 0) {
    Line += "{\\hspace{";
    Append_Int(Line, dx, 3);
    Line += "\\un}";
  } else {
    Line += '{';
  }
  Line += prefix;
  // A prefix that ends in a backslash ("$\\" of the Greek labels) makes
  // the text's first letters a control word.
  if (!prefix.empty() && prefix.back() == '\\') Append_Latex_Control_Word(Line, text);
  else Append_Latex_Text(Line, text);
  Line += suffix;
  Close_Box(closing);
  Emit(Line);
}

}  // namespace

void Append_Latex_Text(std::string& out, std::string_view text) {
  struct Special {
    char c;
    std::string_view written;
  };
  // The characters that TeX reads as commands, parameters, groups, math,
  // alignment, comments or superscripts, each as the text that prints it.
  static constexpr Special Specials[] = {
      {'\\', "\\textbackslash{}"}, {'{', "\\{"},   {'}', "\\}"},   {'$', "\\$"},
      {'&', "\\&"},                {'#', "\\#"},   {'%', "\\%"},   {'_', "\\_"},
      {'^', "\\^{}"},              {'~', "\\~{}"},
  };
  for (const char c : text) {
    if (Is_Control_Byte(c)) {
      out += ' ';  // a line end would start a new line of the file
      continue;
    }
    const Special* special = nullptr;
    for (const Special& s : Specials)
      if (s.c == c) special = &s;
    if (special != nullptr) out += special->written;
    else out += c;
  }
}

void Append_Latex_Control_Word(std::string& out, std::string_view text) {
  // The Greek letter names of the object tables (gree3tm.sty): only these
  // may follow the prefix's backslash; any other word is printed, behind a
  // \relax, instead of being run.
  static constexpr std::string_view Greek_Names[] = {
      "alf",     "alp",   "bet",   "gam",     "del",  "eps",   "zet",   "eta",   "the",
      "iot",     "kap",   "lam",   "mu",      "nu",   "ksi",   "xi",    "omi",   "pi",
      "rho",     "sig",   "tau",   "ups",     "phi",  "chi",   "psi",   "ome",   "alpha",
      "beta",    "gamma", "delta", "epsilon", "zeta", "theta", "iota",  "kappa", "lambda",
      "omicron", "sigma", "upsilon", "omega",
  };
  std::size_t letters = 0;
  while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters]))) ++letters;
  const std::string_view word = text.substr(0, letters);
  bool greek = false;
  for (std::string_view name : Greek_Names) greek = greek || name == word;
  if (greek) {
    out += word;
    Append_Latex_Text(out, text.substr(letters));
  } else {
    out += "relax ";
    Append_Latex_Text(out, text);
  }
}

char Latex_Position(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case '1':
    case '2':
    case 'l':
      return 'l';
    case 'c':
    case 'o':
    case 'w':
      return 'c';
    case 'r':
      return 'r';
    default:
      return letter;
  }
}

const Output_Writer Latex_Writer = {
    Header, Trailer, Line_To, Disc, Circle, nullptr, Star, Text, Label, Write_Comment_Line, Output_Text,
};
