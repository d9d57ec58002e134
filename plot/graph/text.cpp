// Stroked texts of the software raster: Hershey vector fonts, sizes,
// justification and direction.
//
// A Hershey glyph is given in font units with the baseline at 0, capitals
// 21 units high and descenders 7 units deep; its width includes the side
// bearings. The text box of a line is its width along the text and 28 units
// across it (descender to cap line).
extern "C" {  // a C library without C++ guards
#include <hersheyfont.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include "plot/graph/graph.hpp"
#include "plot/graph/raster.hpp"

namespace {

constexpr double Font_Ascent = 21.0;
constexpr double Font_Descent = 7.0;
constexpr double Font_Height = Font_Ascent + Font_Descent;
constexpr std::size_t Text_Limit = 255;  // texts are cut at 255 characters

struct Font_Entry {
  const char* hershey_name;
  double pixels_per_unit;  // at size 4; 0 marks the monospaced default font
};

// Default: 8 x 8 pixel cells per unit of size. Triplex, sans serif and gothic
// are one pixel per font unit at size 4 (28 pixels high); the small font is
// a quarter of that (7 pixels high).
constexpr Font_Entry Fonts[] = {
    {"futural", 0.0}, {"rowmant", 1.0}, {"rowmans", 0.25}, {"futuram", 1.0}, {"gothiceng", 1.0},
};
constexpr int Font_Count = static_cast<int>(std::size(Fonts));

struct Size_Ratio {
  int mult, div;
};
// Sizes 1 … 10 relative to size 4.
constexpr Size_Ratio Size_Ratios[11] = {{1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                        {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

struct Font_Free {
  void operator()(hershey_font* font) const { hershey_font_free(font); }
};

struct Font_Cache {
  std::array<std::unique_ptr<hershey_font, Font_Free>, Font_Count> fonts;
  std::array<bool, Font_Count> tried{};
};

Font_Cache cache;

hershey_font* Load_Font(int font) {
  if (!cache.tried[font]) {
    cache.tried[font] = true;
    cache.fonts[font].reset(hershey_font_load(Fonts[font].hershey_name));
  }
  return cache.fonts[font].get();
}

// The degree sign (byte 248 of the system's code page), which the Hershey
// fonts lack: a small ring at the cap line.
constexpr int Degree_Byte = 248;
constexpr int Degree_Width = 12;
constexpr hershey_vertex Degree_Ring[] = {{6, 21}, {8, 20}, {9, 18}, {8, 16}, {6, 15},
                                          {4, 16}, {3, 18}, {4, 20}, {6, 21}};

// The Czech letters of the system's code page (Kamenicky, bytes 128-171)
// are drawn as their base letters: the stroked fonts hold only ASCII.
constexpr char Kamenicky_Base[] = "CuedaDTceELIllAAEzZooOuUyOUSLYRtaiounNUOsrrR";
constexpr int Kamenicky_First = 128;

unsigned char Stroked_Byte(unsigned char c) {
  const int i = c - Kamenicky_First;
  if (i >= 0 && i < static_cast<int>(sizeof Kamenicky_Base) - 1) {
    return static_cast<unsigned char>(Kamenicky_Base[i]);
  }
  return c;
}

int Glyph_Width(hershey_font* font, unsigned char c) {
  if (c == Degree_Byte) return Degree_Width;
  if (font == nullptr) return 0;
  return hershey_font_glyph(font, c)->width;
}

// The current style's scales: pixels per font unit along and across the text.
struct Text_Scale {
  bool monospaced = false;
  double cell = 0;  // monospaced cell width in pixels
  double along = 0, across = 0;
};

Text_Scale Current_Scale() {
  const Graph_Text_Settings& t = Screen.text;
  Text_Scale s;
  const double base = Fonts[t.font].pixels_per_unit;
  if (base == 0.0) {
    const int size = std::max(t.size, 1);
    s.monospaced = true;
    s.cell = 8.0 * size;
    s.along = s.across = s.cell / Font_Height;
    return s;
  }
  if (t.size == Graph_User_Size) {
    s.along = base * Screen.user_mult_x / Screen.user_div_x;
    s.across = base * Screen.user_mult_y / Screen.user_div_y;
  } else {
    const Size_Ratio r = Size_Ratios[t.size];
    s.along = s.across = base * r.mult / r.div;
  }
  return s;
}

std::string_view Cut(std::string_view text) { return text.substr(0, Text_Limit); }

double Width_Of(std::string_view text, const Text_Scale& s) {
  if (s.monospaced) return s.cell * static_cast<double>(text.size());
  hershey_font* font = Load_Font(Screen.text.font);
  double units = 0;
  for (char c : text) units += Glyph_Width(font, Stroked_Byte(static_cast<unsigned char>(c)));
  return units * s.along;
}

long long Pixel(double value) {
  return static_cast<long long>(std::floor(std::clamp(value, -1e15, 1e15) + 0.5));
}

// Draws a text whose justification point is (x, y) in screen coordinates.
void Stroke_Text(long long x, long long y, std::string_view text) {
  const Text_Scale s = Current_Scale();
  const Graph_Text_Settings& t = Screen.text;
  hershey_font* font = Load_Font(t.font);
  const double width = static_cast<double>(Pixel(Width_Of(text, s)));
  const double ascent = Font_Ascent * s.across, descent = Font_Descent * s.across;
  double u = t.horizontal == Graph_Centre_Text ? -width / 2
           : t.horizontal == Graph_Right_Text  ? -width
                                               : 0.0;
  const double baseline = t.vertical == Graph_Bottom_Text ? descent
                        : t.vertical == Graph_Top_Text    ? -ascent
                                                          : descent - (ascent + descent) / 2;
  const bool turned = t.direction == Graph_Vert_Dir;
  auto to_screen_x = [&](double gu, double gv) { return turned ? x - gv : x + gu; };
  auto to_screen_y = [&](double gu, double gv) { return turned ? y - gu : y - gv; };
  auto stroke = [&](const hershey_vertex* verts, int count, double left) {
    for (int i = 1; i < count; ++i) {
      const double u1 = left + verts[i - 1].x * s.along, v1 = baseline + verts[i - 1].y * s.across;
      const double u2 = left + verts[i].x * s.along, v2 = baseline + verts[i].y * s.across;
      Raster_Line(Pixel(to_screen_x(u1, v1)), Pixel(to_screen_y(u1, v1)),
                  Pixel(to_screen_x(u2, v2)), Pixel(to_screen_y(u2, v2)), Screen.colour);
    }
  };
  for (char ch : text) {
    const unsigned char c = Stroked_Byte(static_cast<unsigned char>(ch));
    const double glyph_width = Glyph_Width(font, c) * s.along;
    const double advance = s.monospaced ? s.cell : glyph_width;
    const double left = s.monospaced ? u + (s.cell - glyph_width) / 2 : u;
    if (c == Degree_Byte) {
      stroke(Degree_Ring, static_cast<int>(std::size(Degree_Ring)), left);
    } else if (font != nullptr) {
      for (const hershey_path* p = hershey_font_glyph(font, c)->paths; p != nullptr; p = p->next) {
        stroke(p->verts, p->nverts, left);
      }
    }
    u += advance;
  }
  Screen.dirty = true;
  Refresh_Window(false);
}

}  // namespace

void Graph_Text_Style(int font, int direction, int size) {
  if (!Screen_Ready()) return;
  if (font < 0 || font >= Font_Count) {
    Set_Graph_Error(Graph_Invalid_Font_Number);
    return;
  }
  if (direction != Graph_Horiz_Dir && direction != Graph_Vert_Dir) {
    Set_Graph_Error(Graph_General_Error);
    return;
  }
  Screen.text.font = font;
  Screen.text.direction = direction;
  Screen.text.size = std::clamp(size, 0, 10);
  if (Load_Font(font) == nullptr) {
    Set_Graph_Error(Graph_Font_Not_Found,
                    std::string("no Hershey font \"") + Fonts[font].hershey_name + "\"");
  }
}

void Graph_Set_User_Char_Size(int mult_x, int div_x, int mult_y, int div_y) {
  if (!Screen_Ready()) return;
  if (mult_x < 0 || mult_y < 0 || div_x <= 0 || div_y <= 0) {
    Set_Graph_Error(Graph_General_Error);
    return;
  }
  Screen.user_mult_x = mult_x;
  Screen.user_div_x = div_x;
  Screen.user_mult_y = mult_y;
  Screen.user_div_y = div_y;
}

void Graph_Text_Justify(int horizontal, int vertical) {
  if (!Screen_Ready()) return;
  if (horizontal < Graph_Left_Text || horizontal > Graph_Right_Text ||
      vertical < Graph_Bottom_Text || vertical > Graph_Top_Text) {
    Set_Graph_Error(Graph_General_Error);
    return;
  }
  Screen.text.horizontal = horizontal;
  Screen.text.vertical = vertical;
}

void Graph_Get_Text_Settings(Graph_Text_Settings& settings) {
  if (!Screen_Ready()) return;
  settings = Screen.text;
}

int Graph_Text_Width(std::string_view text) {
  if (!Screen_Ready()) return 0;
  return static_cast<int>(Pixel(Width_Of(Cut(text), Current_Scale())));
}

int Graph_Text_Height(std::string_view) {
  if (!Screen_Ready()) return 0;
  const Text_Scale s = Current_Scale();
  return static_cast<int>(Pixel(Font_Height * s.across));
}

void Graph_Out_Text_At(int x, int y, std::string_view text) {
  if (!Screen_Ready()) return;
  Stroke_Text(x + static_cast<long long>(Screen.view_left),
              y + static_cast<long long>(Screen.view_top), Cut(text));
}

void Graph_Out_Text(std::string_view text) {
  if (!Screen_Ready()) return;
  Stroke_Text(Screen.current_x + static_cast<long long>(Screen.view_left),
              Screen.current_y + static_cast<long long>(Screen.view_top), Cut(text));
  if (Screen.text.direction == Graph_Horiz_Dir && Screen.text.horizontal == Graph_Left_Text) {
    const long long moved = Screen.current_x + static_cast<long long>(Graph_Text_Width(text));
    Screen.current_x = static_cast<int>(std::clamp<long long>(moved, INT32_MIN, INT32_MAX));
  }
}
