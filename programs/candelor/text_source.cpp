/*
 * Checks number tokens and walks a byte buffer by lines or by free-format numbers. Both ways of
 * reading share one position, so they can be mixed: after a number it rests on the separator, and
 * a line read next returns the rest of that line, perhaps empty. The buffer is only viewed and
 * must outlive the reader.
 */
#include "programs/candelor/text_source.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

bool Is_Blank(char c) {
  // 0x1A is the end mark of DOS text files.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0x1A;
}

}  // namespace

// The spelling is checked by hand first because from_chars would also take words such as inf and
// nan. On failure value keeps its old content.
bool Token_Number(std::string_view token, double& value) {
  size_t i = 0;
  const size_t n = token.size();
  if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && Is_Digit(token[i])) ++i, ++digits;
  if (i < n && token[i] == '.') {
    ++i;
    while (i < n && Is_Digit(token[i])) ++i, ++digits;
  }
  // Refuses "", "+" and "." alike; past this point token[0] exists.
  if (digits == 0) return false;
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < n && Is_Digit(token[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  if (i != n) return false;
  // from_chars takes no plus sign.
  const char* first = token.data() + (token[0] == '+' ? 1 : 0);
  double v = 0;
  const auto [end, error] = std::from_chars(first, token.data() + n, v);
  if (error == std::errc::result_out_of_range && end == token.data() + n) {
    // Values too small for a double read as what strtod makes of them
    // (zero or subnormal); too large ones are no number.
    v = std::strtod(std::string(token).c_str(), nullptr);
    // 1e-999 becomes 0 and passes, 1e999 becomes infinity and fails.
    if (!std::isfinite(v) || std::fabs(v) > 1) return false;
  } else if (error != std::errc() || end != token.data() + n || !std::isfinite(v)) {
    return false;
  }
  value = v;
  return true;
}

bool Text_Source::Next_Line(std::string& line) {
  if (pos_ >= bytes_.size()) return false;
  size_t end = pos_;
  while (end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\r') ++end;
  line.assign(bytes_.substr(pos_, end - pos_));
  pos_ = end;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
  // An LF is taken either as the line end itself (pos_ still at end) or as the second half of CR
  // LF.
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n' && (pos_ == end || bytes_[pos_ - 1] == '\r')) ++pos_;
  return true;
}

// A bad token is consumed too, so the next call goes on behind it.
Number_Status Text_Source::Next_Number(double& value, std::string& token, bool comma_separates) {
  auto separates = [&](char c) { return Is_Blank(c) || (comma_separates && c == ','); };
  while (pos_ < bytes_.size() && separates(bytes_[pos_])) ++pos_;
  if (pos_ >= bytes_.size()) {
    token.clear();
    return Number_Missing;
  }
  const size_t start = pos_;
  while (pos_ < bytes_.size() && !separates(bytes_[pos_])) ++pos_;
  token.assign(bytes_.substr(start, pos_ - start));
  if (Token_Number(token, value)) return Number_Ok;
  // "1,5" reads as 1.5, while "1,2,3" and "1,234.5" stay bad; token keeps its comma.
  if (!comma_separates) {
    const size_t comma = token.find(',');
    if (comma != std::string::npos && token.find(',', comma + 1) == std::string::npos &&
        token.find('.') == std::string::npos) {
      std::string pointed = token;
      pointed[comma] = '.';
      if (Token_Number(pointed, value)) return Number_Ok;
    }
  }
  return Number_Bad;
}

// Commas count as content here, even after comma-separated reading.
bool Text_Source::Only_Blanks_Left() const {
  for (size_t i = pos_; i < bytes_.size(); ++i)
    if (!Is_Blank(bytes_[i])) return false;
  return true;
}
