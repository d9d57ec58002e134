#include "plot/hpgl.hpp"

#include "plot/output_file.hpp"

namespace {

constexpr double Hpgl_Scale = 3.96825396825443;  // plotter units per device unit
constexpr char Esc = 27;

std::string Line;

void Emit(std::string_view text) { Output_Line(text); }

void Header(const Clock_Stamp&, std::uint8_t) {
  Emit(std::string(1, Esc) + "%0B");
  Emit("IN;");
  Emit("SP1;SI.12,.18;");
}

void Trailer() { Emit(std::string(1, Esc) + ".Z" + Esc + "%0A"); }

void Pen_Up_At(std::int32_t x, std::int32_t y) {
  const Plotter_Point p = Hpgl_Point(x, y);
  Line = "PU";
  Append_Int(Line, p.X, 3);
  Line += ',';
  Append_Int(Line, p.Y, 3);
}

void Ring(std::int32_t x, std::int32_t y, std::int32_t r) {
  Pen_Up_At(x, y);
  Line += ";CI";
  Append_Int(Line, Hpgl_Length(r));
  Line += ';';
  Emit(Line);
}

void Wedge(std::int32_t x, std::int32_t y, std::int32_t r) {
  Pen_Up_At(x, y);
  Line += ";WG";
  Append_Int(Line, Hpgl_Length(r));
  Line += ",0,360;";
  Emit(Line);
}

void Disc(std::int32_t x, std::int32_t y, std::uint16_t r) { Wedge(x, y, r); }

void Circle(std::int32_t x, std::int32_t y, std::uint16_t r) { Ring(x, y, r); }

// A star's plotter radius is its device radius scaled like every other
// length, so stars and circles of one picture keep their proportions.
void Star(std::int32_t x, std::int32_t y, std::int16_t, std::int16_t radius, std::int16_t,
          bool variable, std::string_view) {
  if (variable) Ring(x, y, radius);
  else Wedge(x, y, radius);
}

}  // namespace

Plotter_Point Hpgl_Point(std::int32_t x, std::int32_t y) {
  return {Round_Nearest_Wide((x - 950.0) * Hpgl_Scale + 3760),
          Round_Nearest_Wide((y - 1390.0) * Hpgl_Scale + 5700)};
}

std::int64_t Hpgl_Length(std::int32_t r) { return Round_Nearest_Wide(r * Hpgl_Scale); }

const Output_Writer Hpgl_Writer = {
    Header, Trailer, nullptr, Disc, Circle, nullptr, Star, nullptr, nullptr, nullptr, nullptr,
};
