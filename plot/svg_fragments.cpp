/*
 * Turns single values into the plain ASCII pieces that SVG markup is built from: rounded numbers,
 * hex colours, escaped character data and comment bodies, plus a table from Symbol letters to
 * Greek code points. The appending routines add to the end of the caller's string and never clear
 * it, so a path or an element can grow in one buffer. Nothing is kept between calls, so their
 * order is free.
 */
#include "plot/svg_fragments.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "plot/output_writer.hpp"

void Append_Svg_Number(std::string& out, double x, int decimals) {
  // SVG numbers have no form for NaN or infinity, so both are written as 0.
  if (!std::isfinite(x)) x = 0;
  char digits[48];
  auto result = std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, decimals);
  std::string_view text(digits, static_cast<std::size_t>(result.ptr - digits));
  // Zeros may go only behind a decimal point: with decimals = 0, "100" would otherwise shrink to
  // "1".
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  // At two decimals -0.001 prints as "-0.00", is cut to "-0" and ends here as "0".
  if (text == "-0") text = "0";
  out.append(text);
}

std::string Svg_Colour(double red, double green, double blue) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text = "#";
  for (double part : {red, green, blue}) {
    // The clamp keeps the byte within 0 to 255, so both halves are valid indices into Hex. A part
    // of 0.5 gives 127.5, rounds to 128 and is written "80".
    const int byte = static_cast<int>(std::lround(std::clamp(part, 0.0, 1.0) * 255));
    text += Hex[byte >> 4];
    text += Hex[byte & 15];
  }
  return text;
}

namespace {

void Append_Reference(std::string& out, std::uint32_t code) {
  out += "&#";
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, code);
  out.append(digits, result.ptr);
  out += ';';
}

// The length of the UTF-8 sequence at `at` and its code point; 0 when the
// bytes there form none (a Latin-1 byte, a cut or overlong sequence).
std::size_t Utf8_Sequence(std::string_view text, std::size_t at, std::uint32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length;
  // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  std::uint32_t least;
  if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F, least = 0x80;
  else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F, least = 0x800;
  else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07, least = 0x10000;
  else return 0;
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if ((byte & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte & 0x3F);
  }
  // Surrogates, U+FFFE and U+FFFF are not XML characters, so a reference to one would make the
  // file ill-formed.
  const bool allowed = code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) &&
                       code != 0xFFFE && code != 0xFFFF;
  return allowed ? length : 0;
}

}  // namespace

void Append_Xml_Text(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += "&quot;"; continue;
      default: break;
    }
    if (Is_Control_Byte(c)) {
      out += ' ';
    } else if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      std::uint32_t code = 0;
      const std::size_t length = Utf8_Sequence(text, i, code);
      // Only this one byte is taken as Latin-1; the bytes behind it are examined afresh. A lone E9
      // becomes "&#233;".
      if (length == 0) {
        code = static_cast<unsigned char>(c);
        // C1 controls are discouraged in XML: a blank, as for the others.
        if (code < 0xA0) code = ' ';
      } else {
        // The loop's own ++i steps over the last byte of the sequence.
        i += length - 1;
      }
      if (code == ' ') out += ' ';
      else Append_Reference(out, code);
    }
  }
}

void Append_Xml_Comment_Text(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '-') {
      out += '-';
      // "a--b" becomes "a- -b". A hyphen ending one call gets its blank too, so text appended in
      // several calls cannot form "--" at a seam.
      if (i + 1 == text.size() || text[i + 1] == '-') out += ' ';
    } else if (Is_Control_Byte(c)) {
      out += ' ';
    } else {
      out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    }
  }
}

std::uint32_t Symbol_To_Unicode(char letter) {
  // The Symbol font's Latin keys of the Greek small letters.
  static constexpr std::string_view Keys = "abgdezhqiklmnxoprstujcyw";
  // Runs parallel to Keys, entry for entry. The codes skip 0x3C2, the final sigma, so they cannot
  // be computed from the position.
  static constexpr std::uint32_t Codes[] = {
      0x3B1, 0x3B2, 0x3B3, 0x3B4, 0x3B5, 0x3B6, 0x3B7, 0x3B8, 0x3B9, 0x3BA, 0x3BB, 0x3BC,
      0x3BD, 0x3BE, 0x3BF, 0x3C0, 0x3C1, 0x3C3, 0x3C4, 0x3C5, 0x3C6, 0x3C7, 0x3C8, 0x3C9,
  };
  const std::size_t at = Keys.find(letter);
  return at == std::string_view::npos ? 0 : Codes[at];
}
