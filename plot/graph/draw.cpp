// Pixels, lines, circles and ellipse arcs, flood fill, images, viewport and
// colours of the software raster.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "plot/graph/graph.hpp"
#include "plot/graph/raster.hpp"

namespace {

struct Clip_Box {
  long long left, top, right, bottom;  // screen coordinates, inclusive
};

Clip_Box Clip_Rectangle() {
  if (Screen.clip) return {Screen.view_left, Screen.view_top, Screen.view_right, Screen.view_bottom};
  return {0, 0, Screen.width - 1LL, Screen.height - 1LL};
}

long long Screen_X(long long x) { return x + Screen.view_left; }
long long Screen_Y(long long y) { return y + Screen.view_top; }

std::uint8_t Colour_Number(int colour) {
  return static_cast<std::uint8_t>(colour & Screen.max_colour);
}

void Drawn() {
  Screen.dirty = true;
  Refresh_Window(false);
}

// Floor of a / b for b > 0.
long long Floor_Div(__int128 a, long long b) {
  __int128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<long long>(q);
}

void Plot_Clipped(long long x, long long y, std::uint8_t colour, const Clip_Box& box) {
  if (x < box.left || x > box.right || y < box.top || y > box.bottom) return;
  Screen.pixels[static_cast<std::size_t>(y) * Screen.width + static_cast<std::size_t>(x)] = colour;
}

// Points of an axis-parallel ellipse (screen centre, radii in pixels) whose
// parametric angle lies in the arc; columns are scanned where the curve is
// flatter than 45 degrees and rows elsewhere, and only inside the clipping
// box, so the cost stays bounded by the screen size for any radius. The
// outline is 8-connected, so a flood fill inside it cannot leak out.
struct Arc {
  bool full = true;
  double start = 0, sweep = 360;  // degrees

  bool Holds(double angle) const {
    if (full) return true;
    double d = std::fmod(angle - start, 360.0);
    if (d < 0) d += 360.0;
    return d <= sweep + 0.5 || d >= 359.5;  // half a degree for rounded pixels
  }
};

void Raster_Ellipse(long long cx, long long cy, long long a, long long b, const Arc& arc) {
  const Clip_Box box = Clip_Rectangle();
  const std::uint8_t colour = Colour_Number(Screen.colour);
  const long double aa = static_cast<long double>(a) * a;
  const long double bb = static_cast<long double>(b) * b;
  const double scale_x = static_cast<double>(std::max<long long>(b, 1));
  const double scale_y = static_cast<double>(std::max<long long>(a, 1));
  auto plot = [&](long long dx, long long dy) {  // dy upward
    const double angle = std::atan2(static_cast<double>(dy) * scale_y,
                                    static_cast<double>(dx) * scale_x) * 180.0 / std::numbers::pi;
    if (arc.Holds(angle < 0 ? angle + 360.0 : angle)) Plot_Clipped(cx + dx, cy - dy, colour, box);
  };
  if (a == 0 && b == 0) {
    plot(0, 0);
    return;
  }
  // The 45-degree point is (a² / √(a² + b²), b² / √(a² + b²)); both scans
  // reach one pixel past it, so that the two halves always touch.
  const long double diagonal = std::sqrt(aa + bb);
  const long long x_limit = static_cast<long long>(std::floor(aa / diagonal)) + 1;
  const long long y_limit = static_cast<long long>(std::floor(bb / diagonal)) + 1;
  if (a > 0) {
    const long long from = std::max(box.left, cx - a), to = std::min(box.right, cx + a);
    for (long long x = from; x <= to; ++x) {
      const long long dx = x - cx;
      const long double t = 1.0L - static_cast<long double>(dx) * dx / aa;
      if (std::llabs(dx) > x_limit) continue;  // steep part
      const long long dy = std::llround(static_cast<long double>(b) * std::sqrt(std::max(t, 0.0L)));
      plot(dx, dy);
      plot(dx, -dy);
    }
  }
  if (b > 0) {
    const long long from = std::max(box.top, cy - b), to = std::min(box.bottom, cy + b);
    for (long long y = from; y <= to; ++y) {
      const long long dy = cy - y;
      const long double t = 1.0L - static_cast<long double>(dy) * dy / bb;
      if (std::llabs(dy) > y_limit) continue;  // flat part
      const long long dx = std::llround(static_cast<long double>(a) * std::sqrt(std::max(t, 0.0L)));
      plot(dx, dy);
      plot(-dx, dy);
    }
  }
}

// Image layout: width and height as 16-bit little-endian words, then one
// colour number per pixel, row by row.
constexpr std::size_t Image_Header = 4;
constexpr long long Image_Side_Limit = 65535;
constexpr long long Image_Pixel_Limit = 1LL << 26;

bool Image_Extent(int left, int top, int right, int bottom, long long& w, long long& h) {
  w = std::llabs(static_cast<long long>(right) - left) + 1;
  h = std::llabs(static_cast<long long>(bottom) - top) + 1;
  return w <= Image_Side_Limit && h <= Image_Side_Limit && w * h <= Image_Pixel_Limit;
}

}  // namespace

void Plot_Screen_Pixel(int x, int y, int colour) {
  Plot_Clipped(x, y, Colour_Number(colour), Clip_Rectangle());
}

void Raster_Line(long long x1, long long y1, long long x2, long long y2, int colour) {
  const Clip_Box box = Clip_Rectangle();
  const std::uint8_t c = Colour_Number(colour);
  long long dx = x2 - x1, dy = y2 - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  if (dx == 0 && dy == 0) {
    Plot_Clipped(x1, y1, c, box);
    return;
  }
  // Step along the major axis from the end with the smaller coordinate; the
  // minor coordinate is the exact value rounded half up (Bresenham's points).
  if ((x_major && dx < 0) || (!x_major && dy < 0)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    dx = -dx;
    dy = -dy;
  }
  const long long major = x_major ? dx : dy;
  const long long minor = x_major ? dy : dx;
  const long long start = x_major ? x1 : y1;
  const long long low = x_major ? box.left : box.top;
  const long long high = x_major ? box.right : box.bottom;
  const long long first = std::max(0LL, low - start);
  const long long last = std::min(major, high - start);
  for (long long i = first; i <= last; ++i) {
    const long long step = Floor_Div(static_cast<__int128>(2) * i * minor + major, 2 * major);
    if (x_major) {
      Plot_Clipped(x1 + i, y1 + step, c, box);
    } else {
      Plot_Clipped(x1 + step, y1 + i, c, box);
    }
  }
}

Rgb_Register Shown_Colour(int colour) {
  if (Screen.max_colour == 255) return Screen.dac[colour & 255];
  return Screen.dac[Screen.palette[colour & 15]];
}

int Screen_Pixel(int x, int y) {
  if (!Screen.open || x < 0 || y < 0 || x >= Screen.width || y >= Screen.height) return 0;
  return Screen.pixels[static_cast<std::size_t>(y) * Screen.width + x];
}

void Graph_Line(int x1, int y1, int x2, int y2) {
  if (!Screen_Ready()) return;
  Raster_Line(Screen_X(x1), Screen_Y(y1), Screen_X(x2), Screen_Y(y2), Screen.colour);
  Drawn();
}

void Graph_Put_Pixel(int x, int y, int colour) {
  if (!Screen_Ready()) return;
  Plot_Clipped(Screen_X(x), Screen_Y(y), Colour_Number(colour), Clip_Rectangle());
  Drawn();
}

int Graph_Get_Pixel(int x, int y) {
  if (!Screen_Ready()) return 0;
  const long long sx = Screen_X(x), sy = Screen_Y(y);
  if (sx < 0 || sy < 0 || sx >= Screen.width || sy >= Screen.height) return 0;
  return Screen_Pixel(static_cast<int>(sx), static_cast<int>(sy));
}

void Graph_Circle(int x, int y, int radius) {
  if (!Screen_Ready()) return;
  const long long r = std::llabs(static_cast<long long>(radius));
  Raster_Ellipse(Screen_X(x), Screen_Y(y), r, r, Arc{});
  Drawn();
}

void Graph_Ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
  if (!Screen_Ready()) return;
  Arc arc;
  const long long span = static_cast<long long>(end_angle) - start_angle;
  if (span < 360) {
    arc.full = false;
    arc.start = static_cast<double>(((start_angle % 360) + 360) % 360);
    arc.sweep = static_cast<double>(((span % 360) + 360) % 360);
  }
  Raster_Ellipse(Screen_X(x), Screen_Y(y), std::llabs(static_cast<long long>(x_radius)),
                 std::llabs(static_cast<long long>(y_radius)), arc);
  Drawn();
}

void Graph_Fill_Style(int pattern, int colour) {
  if (!Screen_Ready()) return;
  if (pattern != Graph_Empty_Fill && pattern != Graph_Solid_Fill) {
    Set_Graph_Error(Graph_General_Error);
    return;
  }
  Screen.fill_pattern = pattern;
  Screen.fill_colour = colour & Screen.max_colour;
}

void Graph_Flood_Fill(int x, int y, int border) {
  if (!Screen_Ready()) return;
  const Clip_Box box = Clip_Rectangle();
  const long long sx = Screen_X(x), sy = Screen_Y(y);
  if (sx < box.left || sx > box.right || sy < box.top || sy > box.bottom) return;
  const std::uint8_t edge = Colour_Number(border);
  const std::uint8_t fill =
      Screen.fill_pattern == Graph_Empty_Fill ? 0 : Colour_Number(Screen.fill_colour);
  const int w = Screen.width;
  auto at = [w](long long px, long long py) {
    return static_cast<std::size_t>(py) * w + static_cast<std::size_t>(px);
  };
  if (Screen.pixels[at(sx, sy)] == edge) return;
  // Scan-line fill; the visited marks let the fill colour equal colours
  // already inside the area.
  std::vector<bool> done(Screen.pixels.size(), false);
  std::vector<std::pair<long long, long long>> seeds{{sx, sy}};
  auto open = [&](long long px, long long py) {
    return Screen.pixels[at(px, py)] != edge && !done[at(px, py)];
  };
  while (!seeds.empty()) {
    const auto [px, py] = seeds.back();
    seeds.pop_back();
    if (!open(px, py)) continue;
    long long left = px, right = px;
    while (left > box.left && open(left - 1, py)) --left;
    while (right < box.right && open(right + 1, py)) ++right;
    for (long long i = left; i <= right; ++i) {
      done[at(i, py)] = true;
      Screen.pixels[at(i, py)] = fill;
    }
    for (long long ny : {py - 1, py + 1}) {
      if (ny < box.top || ny > box.bottom) continue;
      bool in_run = false;
      for (long long i = left; i <= right; ++i) {
        const bool o = open(i, ny);
        if (o && !in_run) seeds.emplace_back(i, ny);
        in_run = o;
      }
    }
  }
  Drawn();
}

std::size_t Graph_Image_Size(int left, int top, int right, int bottom) {
  if (!Screen_Ready()) return 0;
  long long w = 0, h = 0;
  if (!Image_Extent(left, top, right, bottom, w, h)) {
    Set_Graph_Error(Graph_General_Error);
    return 0;
  }
  return Image_Header + static_cast<std::size_t>(w * h);
}

void Graph_Get_Image(int left, int top, int right, int bottom, std::vector<unsigned char>& image) {
  image.clear();
  if (!Screen_Ready()) return;
  long long w = 0, h = 0;
  if (!Image_Extent(left, top, right, bottom, w, h)) {
    Set_Graph_Error(Graph_General_Error);
    return;
  }
  const long long x0 = Screen_X(std::min(left, right)), y0 = Screen_Y(std::min(top, bottom));
  image.resize(Image_Header + static_cast<std::size_t>(w * h));
  image[0] = static_cast<unsigned char>(w & 0xff);
  image[1] = static_cast<unsigned char>(w >> 8);
  image[2] = static_cast<unsigned char>(h & 0xff);
  image[3] = static_cast<unsigned char>(h >> 8);
  std::size_t k = Image_Header;
  for (long long j = 0; j < h; ++j) {
    for (long long i = 0; i < w; ++i) {
      const long long px = x0 + i, py = y0 + j;
      const bool inside = px >= 0 && py >= 0 && px < Screen.width && py < Screen.height;
      image[k++] = inside ? Screen.pixels[static_cast<std::size_t>(py) * Screen.width +
                                          static_cast<std::size_t>(px)]
                          : 0;
    }
  }
}

void Graph_Put_Image(int left, int top, const std::vector<unsigned char>& image, int put_mode) {
  if (!Screen_Ready()) return;
  if (image.size() < Image_Header || put_mode < Graph_Copy_Put || put_mode > Graph_Not_Put) {
    Set_Graph_Error(Graph_General_Error);
    return;
  }
  const long long w = image[0] | (image[1] << 8);
  const long long h = image[2] | (image[3] << 8);
  if (w == 0 || h == 0 || image.size() != Image_Header + static_cast<std::size_t>(w * h)) {
    Set_Graph_Error(Graph_General_Error);
    return;
  }
  const Clip_Box box = Clip_Rectangle();
  const long long x0 = Screen_X(left), y0 = Screen_Y(top);
  const auto mask = static_cast<std::uint8_t>(Screen.max_colour);
  for (long long j = std::max(0LL, box.top - y0); j < h && y0 + j <= box.bottom; ++j) {
    for (long long i = std::max(0LL, box.left - x0); i < w && x0 + i <= box.right; ++i) {
      const std::uint8_t src = image[Image_Header + static_cast<std::size_t>(j * w + i)] & mask;
      std::uint8_t& dst = Screen.pixels[static_cast<std::size_t>(y0 + j) * Screen.width +
                                        static_cast<std::size_t>(x0 + i)];
      switch (put_mode) {
        case Graph_Copy_Put: dst = src; break;
        case Graph_Xor_Put: dst ^= src; break;
        case Graph_Or_Put: dst |= src; break;
        case Graph_And_Put: dst &= src; break;
        default: dst = static_cast<std::uint8_t>(~src & mask); break;
      }
    }
  }
  Drawn();
}

void Graph_Move_To(int x, int y) {
  if (!Screen_Ready()) return;
  Screen.current_x = x;
  Screen.current_y = y;
}

void Graph_Set_Viewport(int left, int top, int right, int bottom, bool clip) {
  if (!Screen_Ready()) return;
  if (left < 0 || top < 0 || left > right || top > bottom || right >= Screen.width ||
      bottom >= Screen.height) {
    Set_Graph_Error(Graph_General_Error);
    return;
  }
  Screen.view_left = left;
  Screen.view_top = top;
  Screen.view_right = right;
  Screen.view_bottom = bottom;
  Screen.clip = clip;
  Screen.current_x = Screen.current_y = 0;
}

void Graph_Set_Colour(int colour) {
  if (!Screen_Ready()) return;
  Screen.colour = colour & Screen.max_colour;
}

int Graph_Colour() { return Screen_Ready() ? Screen.colour : 0; }

void Graph_Set_Palette(int index, int colour) {
  if (!Screen_Ready()) return;
  if (Screen.max_colour == 255) return;
  if (index < 0 || index > 15 || colour < 0 || colour > 255) {
    Set_Graph_Error(Graph_General_Error);
    return;
  }
  Screen.palette[index] = static_cast<std::uint8_t>(colour);
  Drawn();
}

void Graph_Set_Rgb_Palette(int index, int red, int green, int blue) {
  if (!Screen_Ready()) return;
  if (index < 0 || index > 255) {
    Set_Graph_Error(Graph_General_Error);
    return;
  }
  Screen.dac[index] = {static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                       static_cast<std::uint8_t>(blue & 63)};
  Drawn();
}

void Graph_Load_Dac_Block(std::span<const unsigned char> rgb) {
  if (!Screen_Ready()) return;
  const std::size_t count = std::min<std::size_t>(256, rgb.size() / 3);
  for (std::size_t i = 0; i < count; ++i) {
    Screen.dac[i] = {static_cast<std::uint8_t>(rgb[3 * i] & 63),
                     static_cast<std::uint8_t>(rgb[3 * i + 1] & 63),
                     static_cast<std::uint8_t>(rgb[3 * i + 2] & 63)};
  }
  Drawn();
}
