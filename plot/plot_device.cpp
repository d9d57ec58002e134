#include "plot/plot_device.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <new>

#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/datetext.hpp"
#include "common/keyboard.hpp"
#include "plot/graph/graph.hpp"
#include "plot/output_file.hpp"
#include "plot/output_writer.hpp"
#include "plot/plot_internal.hpp"
#include "plot/screen_stars.hpp"
#include "plot/star_tables.hpp"


namespace {

constexpr double Screen_Height_Mm = 11.52;  // x 16: the full screen is 184.32 mm

// The language of the open output file; null while none is written.
const Output_Writer* Writer = nullptr;

std::string_view Cut(std::string_view text) { return text.substr(0, std::min(text.size(), Text_Limit)); }

std::string_view Default_Name(Output_File_Kind kind) {
  switch (kind) {
    case Output_File_Kind::Hpgl: return "screen.hpg";
    case Output_File_Kind::Latex: return "screen.ltx";
    case Output_File_Kind::Eps: return "screen.eps";
    case Output_File_Kind::Svg: return "screen.svg";
    case Output_File_Kind::None: break;
  }
  return {};
}

const Output_Writer* Writer_Of(Output_File_Kind kind) {
  switch (kind) {
    case Output_File_Kind::Hpgl: return &Hpgl_Writer;
    case Output_File_Kind::Latex: return &Latex_Writer;
    case Output_File_Kind::Eps: return &Postscript_Writer;
    case Output_File_Kind::Svg: return &Svg_Writer;
    case Output_File_Kind::None: break;
  }
  return nullptr;
}

// The system date and time, as the file headers name them.
Clock_Stamp System_Clock() {
  std::int16_t year = 0, month = 0, day = 0;
  std::uint16_t hour = 0, minute = 0, second = 0, hundredth = 0;
  Today_Text(year, month, day);
  Now_Text(hour, minute, second, hundredth);
  return {year, month, day, hour, minute, second};
}

void Close_Screen() {
  Close_Graphics_Hook = nullptr;
  if (!Plot_Picture.Screen_Open) return;
  Graph_Close();
  Plot_Picture.Screen_Open = false;
}

// A write the file system refused: the screen goes first, so the message
// that follows can be read.
void Output_Failed() {
  Set_Stop_Action(nullptr);
  Writer = nullptr;
  Close_Screen();
}

// Elements placed this far outside the picture (some 2.4 m on paper) can
// never show; written out they would stop the PostScript interpreter
// (limitcheck) and TeX (dimension too large), losing the whole picture.
constexpr std::int64_t Far_Outside = 100000;

bool Near_Picture(std::int64_t x, std::int64_t y) {
  return x >= -Far_Outside && x <= Plot_Picture.Picture_Width + Far_Outside &&
         y >= -Far_Outside && y <= Plot_Picture.Picture_Height + Far_Outside;
}

// Ends the file without its trailer (the run is being stopped).
void Abandon_Output() {
  Set_Stop_Action(nullptr);
  Writer = nullptr;
  Output_Close();
}

int Answer_No_Driver() { return 0; }

// ------------------------------------------------------------ colour state

void Derive_Colour_State(int m) {
  Plot_Picture_Record& p = Plot_Picture;
  const Plot_Settings_Record& s = Plot_Settings;
  p.Max_Colour = m;
  p.Eye_Levels = static_cast<int>(std::lround(std::sqrt(m + 1.0)));
  p.Half = m / 2;
  p.Level_Step = (m - p.Half) / std::max(p.Eye_Levels - 1, 1) + 1;
  p.Fold_Level = 2 * m - m / 8;
  p.Gray_Step = m / 16 == 0 ? 1 : m / 16;
  p.Eye_Bits = m < 16 ? 2 : 4;
  if (m < 16) {
    p.Red_Dim = (100 - s.Red_Percent) * 4 * p.Half / 100;
    p.Green_Dim = (100 - s.Green_Percent) * 4 * p.Half / 100;
    p.Palette_Shift = 0;
  } else {
    p.Red_Dim = (100 - s.Red_Percent) * p.Half / 100;
    p.Green_Dim = (100 - s.Green_Percent) * p.Half / 100;
    p.Palette_Shift = 2;
  }
  p.Many_Colours = s.Svga_Wanted && m > 16;
  p.Background_Colour = s.Background_Percent > 0 ? s.Background_Percent * m / 100 : 0;
}

// One eye's part of a stereo colour: the level of that eye, brightened past
// the darkest visible value and dimmed by the eye's luminance.
int Eye_Value(int level, int scale, int lift, int dim) {
  return level == 0 ? 0 : level * scale + lift - dim;
}

void Load_Dac_Palette() {
  const Plot_Picture_Record& p = Plot_Picture;
  const Plot_Settings_Record& s = Plot_Settings;
  const int red_dim = p.Red_Dim / 4, green_dim = p.Green_Dim / 4;
  const int eye_mask = (1 << p.Eye_Bits) - 1;
  std::vector<unsigned char> rgb(256 * 3, 0);
  for (int i = 1; i < 256; ++i) {
    int red, green, blue = 0;
    if (s.Stereo_Colour) {
      red = Eye_Value(i & eye_mask, 2, 2 * p.Eye_Levels + 1, red_dim);
      green = Eye_Value(i >> p.Eye_Bits, 2, 2 * p.Eye_Levels + 1, green_dim);
      if (!s.Right_Eye_Green) std::swap(green, blue);
    } else {
      red = green = blue = i / 4;
    }
    rgb[3 * i] = static_cast<unsigned char>(std::clamp(red, 0, 63));
    rgb[3 * i + 1] = static_cast<unsigned char>(std::clamp(green, 0, 63));
    rgb[3 * i + 2] = static_cast<unsigned char>(std::clamp(blue, 0, 63));
  }
  Graph_Load_Dac_Block(rgb);
}

void Load_Register_Palette() {
  const Plot_Picture_Record& p = Plot_Picture;
  const Plot_Settings_Record& s = Plot_Settings;
  const int m = p.Max_Colour;
  const int eye_mask = (1 << p.Eye_Bits) - 1;
  for (int i = 0; i <= m; ++i) {
    int red = 0, green = 0, blue = 0;
    if (i > 0 && s.Stereo_Colour) {
      const int lift = (p.Eye_Levels - 1) * 8 + 15;
      red = Eye_Value(i & eye_mask, 8, lift, p.Red_Dim) >> p.Palette_Shift;
      green = Eye_Value(i >> p.Eye_Bits, 8, lift, p.Green_Dim) >> p.Palette_Shift;
      if (!s.Right_Eye_Green) std::swap(green, blue);
    } else if (i > 0) {
      red = green = blue = m < 16 ? 4 * i : i / 4;
    }
    Graph_Set_Rgb_Palette(i, std::clamp(red, 0, 63), std::clamp(green, 0, 63),
                          std::clamp(blue, 0, 63));
  }
  if (m < 16)
    for (int i = 0; i <= m; ++i) Graph_Set_Palette(i, i);
}

// ------------------------------------------------------------- open steps

void Open_Screen() {
  int driver = Graph_Detect;
  int mode = 0;
  if (Plot_Settings.Svga_Wanted) {
    driver = Graph_Install_Driver(Plot_Settings.Svga_Driver, Answer_No_Driver);
    Report_Graph_Error("SVGA not installed, InstallUserDriver failed.");
    if (!Plot_Settings.Svga_Wanted) driver = Graph_Detect;
  }
  const char* directory = std::getenv("BGI");
  Graph_Open(driver, mode, directory != nullptr ? directory : "");
  const int result = Graph_Result();
  if (result != Graph_Ok) {
    Console_Bold_Line("The BGI driver is not in the directory given by the BGI environment variable.");
    Console_Bold_Line(Graph_Error_Text(result));
    Stop_Program(Exit_Failure);
  }
  Plot_Picture.Screen_Open = true;
  // Messages that end the run while the picture is open close it first.
  Close_Graphics_Hook = Close_Screen;
  if (Plot_Settings.Svga_Wanted) {
    const int highest = Graph_Max_Mode();
    if (Plot_Settings.Svga_Mode > highest)
      Report_Graph_Error("Maximum number of mode is " + Int_Text(highest, 3));
    else
      mode = Plot_Settings.Svga_Mode;
    Graph_Set_Mode(mode);
    Report_Graph_Error("SetGraphMode protest on" + Int_Text(mode, 3));
  }
}

void Size_Picture(std::uint8_t x_percent, std::uint8_t y_percent) {
  Plot_Picture_Record& p = Plot_Picture;
  p.Max_X = Graph_Max_X();
  p.Max_Y = Graph_Max_Y();
  p.Picture_Width = Round_Nearest(x_percent * 0.01 * (p.Max_X + 1) * 16);
  p.Picture_Height = Round_Nearest(y_percent * 0.01 * (p.Max_Y + 1) * 16);
  if (Plot_Settings.Picture_Width_Wanted > 0) p.Picture_Width = Plot_Settings.Picture_Width_Wanted;
  if (Plot_Settings.Picture_Height_Wanted > 0) p.Picture_Height = Plot_Settings.Picture_Height_Wanted;
}

void Open_Output(std::uint8_t y_percent) {
  Writer = nullptr;
  const Output_File_Kind kind = Plot_Settings.Output_Kind;
  if (kind == Output_File_Kind::None) return;
  const Clock_Stamp now = System_Clock();
  const std::string_view name = Output_File_Name();
  Set_Output_Failure(Output_Failed);
  if (!Output_Create(name)) {
    // The picture goes on, on the screen only.
    Plot_Settings.Output_Kind = Output_File_Kind::None;
    Plot_Picture.Output_Refused = true;
    return;
  }
  Writer = Writer_Of(kind);
  Writer->header(now, y_percent);
}

void Draw_Frame() {
  const std::int32_t w = Plot_Picture.Picture_Width - 1;
  const std::int32_t h = Plot_Picture.Picture_Height - 1;
  switch (Plot_Settings.Border_Style) {
    case 'R':
      Write_Comment("\r\n%Border lines:");
      Draw_Line(0, 0, w, 0);
      Draw_Line(0, h, w, h);
      Draw_Line(0, 0, 0, h);
      Draw_Line(w, 0, w, h);
      break;
    case 'C':
      Write_Comment("\r\n%Maximum circle:");
      Draw_Circle(Plot_Picture.Picture_Width / 2, Plot_Picture.Picture_Height / 2,
                  static_cast<std::uint16_t>(
                      std::min(Plot_Picture.Picture_Width, Plot_Picture.Picture_Height) / 2));
      break;
    default:
      break;
  }
}

void Fill_Background() {
  if (Plot_Settings.Background_Percent <= 0) return;
  Plot_Picture.Background_Colour = Plot_Settings.Background_Percent * Plot_Picture.Max_Colour / 100;
  Graph_Fill_Style(Graph_Solid_Fill, Plot_Picture.Background_Colour);
  Graph_Flood_Fill(Plot_Picture.Picture_Width / 32, Plot_Picture.Picture_Height / 32, Graph_Colour());
}

void Set_Text_Geometry() {
  Plot_Picture_Record& p = Plot_Picture;
  Graph_Text_Style(Graph_Small_Font, Graph_Horiz_Dir, 4);
  // A byte, as the layer has always kept it; a height that wraps it to 0
  // takes 240.
  p.Text_Unit = static_cast<std::uint8_t>(Graph_Text_Height("Rg") * 16 + 48);
  if (p.Text_Unit == 0) p.Text_Unit = 240;
  p.Text_Margin = 2 * p.Text_Unit;
  p.Right_Limit = p.Picture_Width - 2 * p.Text_Unit;
  p.Right_Limit_2 = p.Picture_Width - 4 * p.Text_Unit;
  p.Bottom_Limit = p.Picture_Height - 2 * p.Text_Unit;
  p.Bottom_Limit_2 = p.Picture_Height - 4 * p.Text_Unit;
}

// ---------------------------------------------------------------- clipping

// Halves rounded upward; wide because a shifted parallel may start far
// outside the 32-bit range.
std::int64_t Cut_At(double value) { return Round_Nearest_Wide(value); }

// Clips the segment to 0 <= x <= W - 1, 0 <= y <= H - 1; false when
// nothing of it is left.
bool Clip(std::int64_t& x1, std::int64_t& y1, std::int64_t& x2, std::int64_t& y2) {
  const std::int64_t w = Plot_Picture.Picture_Width;
  const std::int64_t h = Plot_Picture.Picture_Height;
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  auto slope_y = [&] { return static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1); };
  auto slope_x = [&] { return static_cast<double>(x2 - x1) / static_cast<double>(y2 - y1); };
  if (x1 < 0) {
    if (x2 <= 0) return false;
    y1 += Cut_At(slope_y() * static_cast<double>(-x1));
    x1 = 0;
  }
  if (x2 >= w) {
    if (x1 >= w) return false;
    y2 -= Cut_At(slope_y() * static_cast<double>(x2 - w + 1));
    x2 = w - 1;
  }
  if (y2 >= h) {
    if (y1 >= h) return false;
    x2 -= Cut_At(slope_x() * static_cast<double>(y2 - h + 1));
    y2 = h - 1;
  }
  if (y1 >= h) {
    if (y2 >= h) return false;
    x1 -= Cut_At(slope_x() * static_cast<double>(y1 - h + 1));
    y1 = h - 1;
  }
  if (y2 < 0) {
    if (y1 <= 0) return false;
    x2 += Cut_At(slope_x() * static_cast<double>(-y2));
    y2 = 0;
  }
  if (y1 < 0) {
    if (y2 <= 0) return false;
    x1 += Cut_At(slope_x() * static_cast<double>(-y1));
    y1 = 0;
  }
  return true;
}

void Line_Wide(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (!Clip(x1, y1, x2, y2)) return;
  Graph_Line(static_cast<int>(x1 / 16), static_cast<int>(y1 / 16), static_cast<int>(x2 / 16),
             static_cast<int>(y2 / 16));
  if (Writer != nullptr && Writer->line != nullptr) Writer->line(x1, y1, x2, y2);
}

// ------------------------------------------------------------ screen texts

int Screen_Justification(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C':
    case 'O':
    case 'W':
      return Graph_Centre_Text;
    case 'R':
      return Graph_Right_Text;
    default:
      return Graph_Left_Text;
  }
}

// A colour pair's text goes through a scratch image OR-ed onto the screen,
// so that it does not erase the other eye's picture.
void Or_Text(int x, int y, int justification, int direction, std::string_view text) {
  const int along = Graph_Text_Width(text) + 2;
  const int across = Graph_Text_Height(text) + 2;
  const int width = direction == Graph_Horiz_Dir ? along : across;
  const int height = direction == Graph_Horiz_Dir ? across : along;
  // The text's box relative to its anchor point.
  int left = -width / 2, top = -height / 2;
  if (direction == Graph_Horiz_Dir) {
    if (justification == Graph_Left_Text) left = 0;
    if (justification == Graph_Right_Text) left = -width + 1;
  } else {
    if (justification == Graph_Left_Text) top = -height + 1;
    if (justification == Graph_Right_Text) top = 0;
  }
  std::vector<unsigned char> saved, image;
  try {
    Graph_Get_Image(0, 0, width - 1, height - 1, saved);
  } catch (const std::bad_alloc&) {
    Stop_For_Memory("Sorry, not enough memory for storing a screen square to create a star image");
  }
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) Graph_Put_Pixel(column, row, 0);
  Graph_Out_Text_At(-left, -top, text);
  try {
    Graph_Get_Image(0, 0, width - 1, height - 1, image);
  } catch (const std::bad_alloc&) {
    Stop_For_Memory("Sorry, not enough memory for storing the text");
  }
  Graph_Put_Image(0, 0, saved, Graph_Copy_Put);
  Graph_Put_Image(x + left, y + top, image, Graph_Or_Put);
}

void Screen_Text(std::int64_t x, std::int64_t y, std::string_view text, char letter) {
  Graph_Text_Settings saved;
  Graph_Get_Text_Settings(saved);
  const int justification = Screen_Justification(letter);
  Graph_Text_Justify(justification, Graph_Centre_Text);
  const int px = static_cast<int>(std::clamp<std::int64_t>(x / 16, -(1 << 28), 1 << 28));
  const int py = static_cast<int>(std::clamp<std::int64_t>(y / 16, -(1 << 28), 1 << 28));
  int offset = Graph_Text_Height("a") / 4;
  if (offset == 0) offset = 3;
  const int side = justification == Graph_Left_Text ? 1 : justification == Graph_Right_Text ? -1 : 0;
  const bool horizontal = saved.direction == Graph_Horiz_Dir;
  const int tx = horizontal ? px + side : px - offset;
  const int ty = horizontal ? py - offset : py + side;
  if (Plot_Settings.Stereo_Colour) Or_Text(tx, ty, justification, saved.direction, text);
  else Graph_Out_Text_At(tx, ty, text);
  Graph_Text_Justify(saved.horizontal, saved.vertical);
}

// ---------------------------------------------------------------- keys

bool Ends_Picture(int key) {
  const int upper = std::toupper(key);
  return key == 0 || key == 27 || upper == 'Q' || upper == 'X';
}

}  // namespace

// A key during a long drawing: Q, X, Escape or an extended key close the
// picture properly; any other key leaves the file as it is (without
// trailer) and keeps the console readable. Either way the run ends.
void Stop_On_Key(int key) {
  if (Ends_Picture(key)) {
    Close_Picture();
  } else {
    Abandon_Output();
    if (Plot_Picture.Screen_Open && Plot_Picture.Max_Colour > 16) Graph_Set_Rgb_Palette(7, 50, 50, 50);
  }
  Stop_Program(Picture_End_Status());
}

double Screen_Unit_Mm() { return Screen_Height_Mm / (Plot_Picture.Max_Y + 1); }

std::string_view Output_File_Name() {
  return Plot_Settings.Output_Name.empty() ? Default_Name(Plot_Settings.Output_Kind)
                                           : std::string_view(Plot_Settings.Output_Name);
}

int Picture_End_Status() { return Plot_Picture.Output_Refused ? Exit_Failure : Exit_Ok; }

[[noreturn]] void Stop_For_Memory(std::string_view message) {
  Close_Picture();
  Console_Bold_Line(message);
  Stop_Program(Exit_Failure);
}

// ------------------------------------------------------------ operations

void Open_Picture(std::uint8_t x_percent, std::uint8_t y_percent) {
  Open_Screen();
  Derive_Colour_State(Graph_Max_Colour());
  Size_Picture(x_percent, y_percent);
  if (Plot_Settings.Sizing_Only) return;
  Plot_Picture.Unit_Mm = Plot_Settings.Paper_Unit_Mm > 0 ? Plot_Settings.Paper_Unit_Mm : Screen_Unit_Mm();
  // A run stopped from here on still closes the picture: the file keeps
  // what was drawn, with its trailer.
  Set_Stop_Action(Close_Picture);
  if (Plot_Settings.Gray_Stars) {
    if (Plot_Picture.Many_Colours) Load_Dac_Palette();
    else Load_Register_Palette();
  }
  Graph_Set_Colour(Plot_Picture.Max_Colour);
  Open_Output(y_percent);
  Draw_Frame();
  Fill_Background();
  Set_Text_Geometry();
}

void Close_Picture() {
  Set_Stop_Action(nullptr);
  if (!Plot_Settings.Sizing_Only) {
    if (Writer != nullptr) Writer->trailer();
    Writer = nullptr;
    Output_Close();
  }
  Close_Screen();
}

void Draw_Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Line_Wide(x1, y1, x2, y2);
}

void Draw_Parallel(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::int32_t px, std::int32_t py) {
  // Exact whole-number arithmetic: the products of 32-bit differences need
  // more than 64 bits.
  const __int128 dx = static_cast<__int128>(x2) - x1;
  const __int128 dy = static_cast<__int128>(y2) - y1;
  const __int128 q = dx * dx + dy * dy;
  const __int128 l = dx * (static_cast<__int128>(py) - y1) - dy * (static_cast<__int128>(px) - x1);
  // A segment of no length has no direction to move across: it stays.
  const auto sx = q == 0 ? 0 : static_cast<std::int64_t>(-(dy * l / q));
  const auto sy = q == 0 ? 0 : static_cast<std::int64_t>(dx * l / q);
  Line_Wide(x1 + sx, y1 + sy, x2 + sx, y2 + sy);
}

void Draw_Disc(std::int32_t x, std::int32_t y, std::uint16_t r) {
  const int px = x / 16, py = y / 16;
  const int colour = Graph_Colour();
  if (r > 15) {
    Graph_Circle(px, py, r / 16);
    Graph_Fill_Style(Graph_Solid_Fill, colour);
    Graph_Flood_Fill(px, py, colour);
  } else if (r > 10) {
    Graph_Put_Pixel(px, py, colour);
    Graph_Put_Pixel(px + 1, py, colour);
    Graph_Put_Pixel(px + 1, py + 1, colour);
  } else {
    Graph_Put_Pixel(px, py, colour);
  }
  if (Writer != nullptr && Writer->disc != nullptr && Near_Picture(x, y)) Writer->disc(x, y, r);
}

void Draw_Circle(std::int32_t x, std::int32_t y, std::uint16_t r) {
  if (r <= 16) Graph_Put_Pixel(x / 16, y / 16, Graph_Colour());
  else Graph_Circle(x / 16, y / 16, r / 16);
  if (Writer != nullptr && Writer->circle != nullptr && Near_Picture(x, y)) Writer->circle(x, y, r);
}

void Draw_Ellipse(std::int32_t x, std::int32_t y, double turn, double from, double to,
                  std::uint16_t a, std::uint16_t b) {
  const std::int32_t start = Whole_Degrees(from);
  const std::int32_t end = Whole_Degrees(to);
  Graph_Ellipse(x / 16, y / 16, start, end, a / 16, b / 16);
  if (Writer != nullptr && Writer->ellipse != nullptr && Near_Picture(x, y)) Writer->ellipse(x, y, turn, start, end, a, b);
}

void Draw_Star(std::int32_t x, std::int32_t y, std::int16_t star_class, std::int16_t radius,
               std::int16_t angle, bool variable, std::string_view comment) {
  Screen_Star(x, y, star_class, radius, variable);
  if (Writer != nullptr && Writer->star != nullptr && Near_Picture(x, y))
    Writer->star(x, y, star_class, radius, angle, variable, Cut(comment));
}

void Draw_Text(std::int32_t x, std::int32_t y, std::string_view text, char letter,
               std::int16_t angle) {
  text = Cut(text);
  Screen_Text(x, y, text, letter);
  if (Writer != nullptr && Writer->text != nullptr && Near_Picture(x, y)) Writer->text(x, y, text, letter, angle);
}

void Draw_Label(std::int32_t x, std::int32_t y, std::string_view prefix, std::string_view text,
                std::string_view suffix, char letter, std::int16_t angle, std::int16_t dx,
                std::int16_t dy) {
  text = Cut(text);
  Screen_Text(static_cast<std::int64_t>(x) + dx, static_cast<std::int64_t>(y) + dy, text, letter);
  if (Writer != nullptr && Writer->label != nullptr && Near_Picture(x, y))
    Writer->label(x, y, Cut(prefix), text, Cut(suffix), letter, angle, dx, dy);
}

// Comments and raw fragments pass whole: cutting a program's own PostScript
// or LaTeX fragment would leave a broken file.
void Write_Comment(std::string_view text) {
  if (Writer != nullptr && Writer->comment != nullptr) Writer->comment(text);
}

void Write_Raw(std::string_view text) {
  if (Writer != nullptr && Writer->raw != nullptr) Writer->raw(text);
}

bool Takes_Postscript_Fragments() {
  const Output_File_Kind kind = Plot_Settings.Output_Kind;
  return kind == Output_File_Kind::Eps || kind == Output_File_Kind::Svg;
}

void Poll_Quit() {
  if (!Key_Pressed()) return;
  const int key = Read_Key();
  if (key == Key_End) return;
  Stop_On_Key(key);
}

bool Poll_Key(char wanted) {
  if (!Key_Pressed()) return false;
  const int key = Read_Key();
  if (key == Key_End) return false;
  if (std::toupper(key) == std::toupper(static_cast<unsigned char>(wanted))) return true;
  Stop_On_Key(key);
}

void Report_Graph_Error(std::string_view message) {
  const int result = Graph_Result();
  if (result == Graph_Ok && !message.empty()) return;
  Close_Screen();
  if (!message.empty()) {
    std::string line(message);
    line += ":  " + std::to_string(result) + Graph_Error_Text(result);
    Console_Bold_Line(line);
    Console_Line();
  }
  Plot_Settings.Svga_Wanted = false;
}
