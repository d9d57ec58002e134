#include "plot/output_writer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "astro/angles.hpp"
#include "common/convert.hpp"
#include "plot/output_file.hpp"
#include "plot/plot_records.hpp"

namespace {

// "00" to "99": two digits a step.
constexpr auto Digit_Pairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The decimal digits of n (a minus sign first when negative), written
// backward from `end`; the first character's place. Every number of every
// file line passes here.
char* Decimal_Before(char* end, std::int64_t n) {
  // The magnitude as unsigned, which holds that of the most negative value.
  std::uint64_t rest = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  while (rest >= 100) {
    const std::size_t pair = static_cast<std::size_t>(rest % 100) * 2;
    rest /= 100;
    *--end = Digit_Pairs[pair + 1];
    *--end = Digit_Pairs[pair];
  }
  if (rest >= 10) {
    *--end = Digit_Pairs[rest * 2 + 1];
    *--end = Digit_Pairs[rest * 2];
  } else {
    *--end = static_cast<char>('0' + rest);
  }
  if (n < 0) *--end = '-';
  return end;
}

// n right-aligned with blanks in `width` characters, appended at once;
// `apart`: with a blank in front even when it fills the width.
void Append_Padded(std::string& out, std::int64_t n, int width, bool apart) {
  constexpr int Room = 32;  // a 64-bit number and its usual padding
  char text[Room];
  std::memset(text, ' ', Room);
  char* const end = text + Room;
  char* first = Decimal_Before(end, n);
  const int length = static_cast<int>(end - first);
  if (apart) width = std::max(width, length + 1);
  if (width > Room) {
    out.append(static_cast<std::size_t>(width - Room), ' ');
    width = Room;
  }
  if (width > length) first = end - width;
  out.append(first, static_cast<std::size_t>(end - first));
}

// True for the bytes a comment keeps as they are.
bool Plain_Comment_Byte(char c) { return c == '\t' || !Is_Control_Byte(c); }

}  // namespace

void Append_Int(std::string& out, std::int64_t n, int width) { Append_Padded(out, n, width, false); }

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
  Append_Padded(out, n, width, true);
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
  std::size_t i = 0;
  while (i < text.size()) {
    // The plain bytes up to the next control byte go in at once.
    std::size_t plain = i;
    while (plain < text.size() && Plain_Comment_Byte(text[plain])) ++plain;
    out.append(text.data() + i, plain - i);
    if (plain == text.size()) return;
    i = plain;
    const char c = text[i++];
    if (c != '\r' && c != '\n') {
      out += ' ';
      continue;
    }
    if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
    out += "\r\n";
    const std::string_view next = text.substr(i);
    // Blanks before the "%" keep a line a comment (the star pass indents
    // its notes); "%%" at the start would make it a structuring line.
    const std::size_t mark = next.find_first_not_of(' ');
    const bool comment = mark != std::string_view::npos && next[mark] == '%' &&
                         !(mark == 0 && next.size() > 1 && next[1] == '%');
    if (!next.empty() && !comment) out += "% ";
  }
}
