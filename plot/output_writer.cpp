#include "plot/output_writer.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "astro/angles.hpp"
#include "common/convert.hpp"
#include "plot/output_file.hpp"
#include "plot/plot_records.hpp"

void Append_Int(std::string& out, std::int64_t n, int width) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  const int length = static_cast<int>(result.ptr - digits);
  if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(digits, result.ptr);
}

void Append_Ints(std::string& out, std::initializer_list<std::int64_t> numbers, std::string_view separator) {
  bool first = true;
  for (const std::int64_t n : numbers) {
    if (!first) out += separator;
    Append_Int(out, n);
    first = false;
  }
}

std::int64_t Flipped_Y(std::int64_t y) { return Plot_Picture.Picture_Height - y; }

void Write_Parameters_Line(std::string_view lead, std::string_view between) {
  if (Plot_Settings.Parameters.empty()) return;
  std::string words = Plot_Settings.Program_Name;
  words += between;
  for (const std::string& parameter : Plot_Settings.Parameters) words += parameter + ' ';
  std::string line(lead);
  Append_Comment_Text(line, words);
  Output_Line(line);
}

void Write_Comment_Line(std::string_view text) {
  std::string line = "% ";
  Append_Comment_Text(line, text);
  Output_Line(line);
}

void Append_Column(std::string& out, std::int64_t n, int width) {
  const std::size_t start = out.size();
  Append_Int(out, n, width);
  if (out[start] != ' ') out.insert(start, 1, ' ');
}

void Append_Real_Column(std::string& out, double x, int width, int decimals) {
  const std::string text = Real_Text(x, width, decimals);
  if (text.front() != ' ') out += ' ';
  out += text;
}

std::string Stamp_Text(const Clock_Stamp& now) {
  std::string text;
  Append_Int(text, now.Year, 4);
  text += '-';
  Append_Int(text, now.Month, 2);
  text += '-';
  Append_Int(text, now.Day, 2);
  Append_Int(text, now.Hour, 3);
  text += ':';
  Append_Int(text, now.Minute, 2);
  text += ':';
  Append_Int(text, now.Second, 2);
  return text;
}

std::int64_t Round_Nearest_Wide(double x) {
  // Far beyond any picture: keep the sign, stay inside the 64-bit range.
  constexpr double limit = 4.0e18;
  if (!(x > -limit)) return static_cast<std::int64_t>(-limit);
  if (x > limit) return static_cast<std::int64_t>(limit);
  const double t = std::trunc(x);
  const double f = x - t;
  auto whole = static_cast<std::int64_t>(t);
  if (f >= 0.5) return whole + 1;
  if (f < -0.5) return whole - 1;
  return whole;
}

std::int32_t Whole_Degrees(double angle) { return Round_Nearest(Bas_Int(angle, 360)); }

bool Is_Control_Byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

void Append_Comment_Text(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      out += Is_Control_Byte(c) && c != '\t' ? ' ' : c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += "\r\n";
    const std::string_view next = text.substr(i + 1);
    // Blanks before the "%" keep a line a comment (the star pass indents
    // its notes); "%%" at the start would make it a structuring line.
    const std::size_t mark = next.find_first_not_of(' ');
    const bool comment = mark != std::string_view::npos && next[mark] == '%' &&
                         !(mark == 0 && next.size() > 1 && next[1] == '%');
    if (!next.empty() && !comment) out += "% ";
  }
}
