#pragma once
// The software raster behind graph.hpp: one module-wide record of the open
// screen, shared by the drawing, text and window parts of the library.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plot/graph/graph.hpp"

struct Rgb_Register {
  std::uint8_t red = 0, green = 0, blue = 0;  // 0–63 each
};

struct Graph_Screen {
  bool open = false;
  int driver = 0;
  int mode = 0;
  int width = 0, height = 0;  // pixels
  int max_colour = 0;         // 15 or 255
  std::vector<std::uint8_t> pixels;  // width x height colour numbers, row by row

  // Viewport in screen coordinates, corners included.
  int view_left = 0, view_top = 0, view_right = 0, view_bottom = 0;
  bool clip = true;

  int colour = 0;
  int fill_pattern = Graph_Solid_Fill;
  int fill_colour = 0;
  int current_x = 0, current_y = 0;  // viewport coordinates

  Graph_Text_Settings text;
  int user_mult_x = 1, user_div_x = 1, user_mult_y = 1, user_div_y = 1;

  std::array<Rgb_Register, 256> dac{};
  std::array<std::uint8_t, 16> palette{};  // 16-colour modes: entry -> register

  bool dirty = false;  // framebuffer changed since the window last showed it
};

extern Graph_Screen Screen;

// Error result of the library and the platform's cause of the last failure.
void Set_Graph_Error(int code, std::string cause = {});

// Sets a pixel given in screen coordinates, inside the clipping rectangle.
void Plot_Screen_Pixel(int x, int y, int colour);
// Line in screen coordinates, clipped, in the given colour.
void Raster_Line(long long x1, long long y1, long long x2, long long y2, int colour);
// True when the screen is open; otherwise records Graph_No_Init.
bool Screen_Ready();
// Resets colours, palette, viewport, texts and current point and clears the
// framebuffer (opening and mode switches).
void Reset_Screen_State();

// The colour a colour number shows now, red, green, blue 0–63 (tests and
// the window).
Rgb_Register Shown_Colour(int colour);
// The colour number at a screen pixel, ignoring the viewport (tests).
int Screen_Pixel(int x, int y);

// Window side (window.cpp).
// Opens the window for the current mode; false with a cause when there is
// no display.
bool Open_Window(std::string& cause);
void Close_Window();
// Shows the framebuffer when it changed and enough time passed (drawing
// calls) or at once (key polls).
void Refresh_Window(bool now);
