#include "common/convert.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "common/console.hpp"

void (*Close_Graphics_Hook)() = nullptr;

namespace {

bool Is_Digit(char ch) { return ch >= '0' && ch <= '9'; }

int Hex_Digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// A real to a whole number without undefined conversions: NaN gives 0,
// values past the ends give the ends.
long long Saturate(double x, long long low, long long high) {
  if (std::isnan(x)) return 0;
  if (x <= static_cast<double>(low)) return low;
  if (x >= static_cast<double>(high)) return high;
  return static_cast<long long>(x);
}

std::int16_t To_Int16(double x) {
  return static_cast<std::int16_t>(Saturate(x, -32768, 32767));
}

std::string_view Skip_Spaces(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return text.substr(i);
}

// The integer syntax with a magnitude limit: the value must lie in
// [-(limit + 1), limit]. Returns 0 or the position of the first bad
// character, as the public scanners do.
int Scan_Integer(std::string_view text, bool allow_sign, long long limit,
                 long long& value) {
  std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (allow_sign && i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < n && text[i] == '$') {
    base = 16;
    ++i;
  }
  long long bound = negative ? limit + 1 : limit;
  long long v = 0;
  std::size_t first_digit = i;
  while (i < n) {
    int digit = base == 16 ? Hex_Digit(text[i]) : (Is_Digit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) break;
    v = v * base + digit;
    if (v > bound) return static_cast<int>(i + 1);  // this digit overflows
    ++i;
  }
  if (i == first_digit || i < n) return static_cast<int>(i + 1);
  value = negative ? -v : v;
  return 0;
}

// Decimal exponent of the leading nonzero digit of digits x 10^exponent,
// where digits holds int_len digits before the point.
long long Leading_Magnitude(const std::string& digits, std::size_t int_len,
                            long long exponent) {
  std::size_t k = digits.find_first_not_of('0');
  if (k == std::string::npos) return std::numeric_limits<long long>::min();
  return static_cast<long long>(int_len) - 1 - static_cast<long long>(k) + exponent;
}

template <typename Visit>
void Split_Items(char c, std::string_view text, Visit&& visit) {
  std::string_view rest = Skip_Spaces(text);
  while (!rest.empty()) {
    std::size_t end = c == ' ' ? rest.find_first_of(" \t") : rest.find(c);
    if (end == std::string_view::npos) {
      visit(rest);
      return;
    }
    if (!visit(rest.substr(0, end))) return;
    rest = Skip_Spaces(rest.substr(end + 1));
  }
}

[[noreturn]] void Stop_On_Bad_Number(const std::string& first_line, int position) {
  if (Close_Graphics_Hook) Close_Graphics_Hook();
  Console_Line(first_line);
  Console_Line(" - the " + std::to_string(position) + "-th character is bad.");
  Stop_Program(Exit_Usage);
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}

[[noreturn]] void Stop_Form_A_B(std::string_view p, const char* kind, int position) {
  std::string line = "Parameter " + Quoted(p) + " gives no " + kind +
                     " introduced by character " + Quoted(p.substr(0, 1));
  Stop_On_Bad_Number(line, position);
}

[[noreturn]] void Stop_Form_C(std::string_view p, std::size_t k, int position) {
  std::string line = "Parameter " + Quoted(p) + " gives no number introduced by " +
                     Quoted(p.substr(0, k - 1));
  Stop_On_Bad_Number(line, position);
}

// Characters k to the end of p (k counted from 1), and k forced into range.
std::string_view Tail_From(std::string_view p, int& k) {
  if (k < 1) k = 1;
  std::size_t from = static_cast<std::size_t>(k) - 1;
  if (from > p.size()) {
    from = p.size();
    k = static_cast<int>(from) + 1;
  }
  return p.substr(from);
}

// The fixed-point digits of |x| (finite, nonzero) rounded to d decimals,
// halves away from zero on the shortest decimal form of x.
std::string Fixed_Digits(double x, int d) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  std::size_t e_at = sci.find('e');
  std::string digits;
  for (char ch : sci.substr(0, e_at))
    if (ch != '.') digits += ch;
  int exponent = 0;
  std::from_chars(sci.data() + e_at + 1 + (sci[e_at + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

  long long int_len = exponent + 1;  // digits before the point
  long long keep = int_len + d;
  if (keep < 0) {
    digits.clear();
  } else if (keep >= static_cast<long long>(digits.size())) {
    digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
  } else {
    bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++int_len;
      } else {
        ++digits[i - 1];
      }
    }
  }
  std::string whole, fraction;
  if (digits.empty()) {
    whole = "0";
    fraction.assign(static_cast<std::size_t>(d), '0');
  } else if (int_len <= 0) {
    whole = "0";
    fraction.assign(static_cast<std::size_t>(-int_len), '0');
    fraction += digits;
    fraction.resize(static_cast<std::size_t>(d), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(int_len));
    fraction = digits.substr(static_cast<std::size_t>(int_len));
  }
  return d > 0 ? whole + "." + fraction : whole;
}

std::string Pad_Left(std::string body, int w) {
  if (w > static_cast<int>(Text_Limit)) w = static_cast<int>(Text_Limit);
  if (w > static_cast<int>(body.size()))
    body.insert(0, static_cast<std::size_t>(w) - body.size(), ' ');
  return Cut_Text(body);
}

}  // namespace

std::string Cut_Text(std::string_view text) {
  return std::string(text.substr(0, std::min(text.size(), Text_Limit)));
}

std::string Int_Text(long long n, int w) { return Pad_Left(std::to_string(n), w); }

std::string Real_Text(double x, int w, int d) {
  d = std::clamp(d, 0, static_cast<int>(Text_Limit));
  std::string body;
  if (std::isnan(x))
    body = "NaN";
  else if (std::isinf(x))
    body = x > 0 ? "Inf" : "-Inf";
  else if (x == 0)
    body = d > 0 ? "0." + std::string(static_cast<std::size_t>(d), '0') : "0";
  else
    body = (x < 0 ? "-" : "") + Fixed_Digits(x, d);
  return Pad_Left(std::move(body), w);
}

std::string Sig_Text(double x, int n) {
  n = std::clamp(n, 0, static_cast<int>(Text_Limit));
  if (!std::isfinite(x)) return Real_Text(x, n + 3, n);

  // Step 1: scientific form with fifteen significant digits.
  char sign = x < 0 ? '-' : ' ';
  std::string mantissa(15, '0');
  int e = 0;
  if (x != 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14E", std::fabs(x));
    std::string_view sci(buf);
    mantissa = std::string(1, sci[0]) + std::string(sci.substr(2, 14));
    std::from_chars(sci.data() + 17 + (sci[17] == '+' ? 1 : 0), sci.data() + sci.size(), e);
  }
  // Step 2: a mantissa of 9.999999999... becomes 1.0 of the next power.
  if (mantissa.compare(0, 10, "9999999999") == 0) {
    mantissa = "1" + std::string(14, '0');
    ++e;
  }
  // Step 3: fixed point near unity.
  if (e >= -3 && e <= 3 && (e < 0 || n >= e)) {
    int w = e >= 0 ? n + 3 : n - e + 3;
    return Real_Text(x, w, n - e);
  }
  // Step 4: the mantissa cut after n + 1 decimals, rounded to n decimals.
  if (static_cast<int>(mantissa.size()) < n + 2) mantissa.resize(static_cast<std::size_t>(n) + 2, '0');
  std::string cut;
  if (sign == '-') cut += '-';
  cut += mantissa[0];
  cut += '.';
  cut += mantissa.substr(1, static_cast<std::size_t>(n) + 1);
  double m = 0;
  std::from_chars(cut.data(), cut.data() + cut.size(), m);
  std::string text = Real_Text(m, n + 3, n).substr(0, static_cast<std::size_t>(n) + 3);
  return Cut_Text(text + "E" + std::to_string(e));
}

namespace {

constexpr int Short_Decimal_Digits = 15;  // below 2^53: the digits stay exact
constexpr double Exact_Powers_Of_Ten[Short_Decimal_Digits + 1] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

bool Short_Decimal(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  // Too many digits only wrap the whole number, and are refused below.
  std::uint64_t digits = 0;
  int count = 0;
  const char* point = nullptr;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
    if (digit <= 9) {
      digits = digits * 10 + digit;
      ++count;
    } else if (*p == '.' && !point) {
      point = p;
    } else {
      return false;
    }
  }
  if (count == 0 || count > Short_Decimal_Digits) return false;
  // Everything after the point is a digit.
  const int decimals = point ? static_cast<int>(end - point - 1) : 0;
  const double v = static_cast<double>(digits) / Exact_Powers_Of_Ten[decimals];
  value = negative ? -v : v;
  return true;
}

int Scan_Real(std::string_view text, double& value) {
  std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string digits;
  std::size_t int_len = 0;
  while (i < n && Is_Digit(text[i])) digits += text[i++];
  int_len = digits.size();
  bool point = false;
  if (i < n && text[i] == '.') {
    point = true;
    ++i;
    while (i < n && Is_Digit(text[i])) digits += text[i++];
  }
  if (digits.empty() && !point) return static_cast<int>(i + 1);

  long long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exp_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exp_negative = text[i] == '-';
      ++i;
    }
    if (i >= n || !Is_Digit(text[i])) return static_cast<int>(i + 1);
    while (i < n && Is_Digit(text[i])) {
      exponent = exponent * 10 + (text[i] - '0');
      if (exponent >= 4999) return static_cast<int>(i + 1);
      ++i;
    }
    if (exp_negative) exponent = -exponent;
  }
  if (i < n) return static_cast<int>(i + 1);

  // A lone point, or digits that are all zero, read as 0.
  long long magnitude = Leading_Magnitude(digits, int_len, exponent);
  if (magnitude == std::numeric_limits<long long>::min() || magnitude < -400) {
    value = 0;
    return 0;
  }
  // Beyond the largest real: the last character completed a number too big.
  if (magnitude > 308) return static_cast<int>(i);
  std::string plain = negative ? "-" : "";
  plain += digits.substr(0, int_len);
  plain += '.';
  plain += digits.substr(int_len);
  plain += 'e';
  plain += std::to_string(exponent);
  double v = 0;
  auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    if (magnitude > 0) return static_cast<int>(i);
    v = 0;
  }
  if (!std::isfinite(v)) return static_cast<int>(i);
  value = v == 0 ? 0.0 : v;
  return 0;
}

int Scan_Int(std::string_view text, std::int32_t& value) {
  long long v = 0;
  int bad = Scan_Integer(text, true, std::numeric_limits<std::int32_t>::max(), v);
  if (bad == 0) value = static_cast<std::int32_t>(v);
  return bad;
}

// Integers past 16 bits are refused as no integer, the digit that leaves the
// range counting as the bad character: cutting them would silently turn a
// large count into a small or negative one.
int Scan_Int16(std::string_view text, std::int16_t& value) {
  long long v = 0;
  int bad = Scan_Integer(text, true, std::numeric_limits<std::int16_t>::max(), v);
  if (bad == 0) value = static_cast<std::int16_t>(v);
  return bad;
}

double Text_Real(std::string_view text) {
  double v = 0;
  return Scan_Real(text, v) == 0 ? v : 0.0;
}

std::int16_t Text_Int(std::string_view text) {
  std::int16_t v = 0;
  return Scan_Int16(text, v) == 0 ? v : std::int16_t{0};
}

std::int32_t Text_Long(std::string_view text) {
  std::int32_t v = 0;
  return Scan_Int(text, v) == 0 ? v : 0;
}

std::int32_t Scaled_Int(std::string_view text) {
  std::string_view rest = Skip_Spaces(text);
  long long length = static_cast<long long>(rest.size());
  std::int32_t v = 0;
  int bad = Scan_Int(rest, v);
  if (bad == 0) return v;
  std::int32_t lead = Text_Long(rest.substr(0, static_cast<std::size_t>(bad) - 1));
  // The table of powers ends at 10^9; more places are capped there.
  long long places = std::clamp<long long>(length - bad + 1, 0, 9);
  long long scaled = static_cast<long long>(lead) * Powers_Of_Ten[static_cast<std::size_t>(places)];
  return static_cast<std::int32_t>(std::clamp<long long>(
      scaled, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::string Trim_Left(std::string_view text) { return Cut_Text(Skip_Spaces(text)); }

int Item_Count(char c, std::string_view text) {
  int count = 0;
  Split_Items(c, text, [&](std::string_view) {
    ++count;
    return true;
  });
  return count;
}

std::string Item_At(char c, int k, std::string_view text) {
  std::string found;
  int index = 0;
  Split_Items(c, text, [&](std::string_view item) {
    if (++index == k) {
      found = Cut_Text(item);
      return false;
    }
    return true;
  });
  return found;
}

int Word_Count(std::string_view text) { return Item_Count(' ', text); }

std::string Word_At(int k, std::string_view text) { return Item_At(' ', k, text); }

std::string Hours_Text(double x) {
  double h = std::trunc(x);
  double m = std::trunc((x - h) * Minutes_Per_Hour);
  long long s = Round_Nearest((x - h - m / Minutes_Per_Hour) * Seconds_Per_Hour);
  if (s >= 60) {
    s = 0;
    m += 1;
  }
  if (m >= 60) {
    m = 0;
    h += 1;
  }
  const long long big = 1000000000000000000LL;
  return Int_Text(Saturate(h, -big, big), 2) + ":" + Int_Text(Saturate(m, -big, big), 2) + ":" +
         Int_Text(s, 2);
}

std::string Hours_Split(double x, std::int16_t& h, std::int16_t& m, std::int16_t& s,
                        std::int16_t& c) {
  double hh = std::trunc(x);
  double mm = std::trunc((x - hh) * Minutes_Per_Hour);
  double rest = x - hh - mm / Minutes_Per_Hour;
  double ss = std::trunc(rest * Seconds_Per_Hour);
  long long cc = Round_Nearest((rest - ss / Seconds_Per_Hour) * Hundredths_Per_Hour);
  if (cc >= 100) {
    cc = 0;
    ss += 1;
  }
  if (ss >= 60) {
    ss = 0;
    mm += 1;
  }
  if (mm >= 60) {
    mm = 0;
    hh += 1;
  }
  h = To_Int16(hh);
  m = To_Int16(mm);
  s = To_Int16(ss);
  c = To_Int16(static_cast<double>(cc));
  return Hours_Text(x);
}

bool Sexa_Value(std::string_view text, char unit, std::int16_t& a, std::int16_t& b,
                std::int16_t& c, std::int16_t& d, double& value) {
  a = b = c = d = 0;
  value = 0;
  if (text.empty()) return false;
  char first = text[0];
  if (!(Is_Digit(first) || first == '+' || first == '-' || first == '$' || first == ' '))
    return false;

  // A, B and C end at the first character that cannot continue them; that
  // character is the separator. D is the whole remainder.
  long long parts[3] = {0, 0, 0};
  std::string_view rest = text;
  for (int index = 0; index < 3 && !rest.empty(); ++index) {
    long long v = 0;
    int bad = Scan_Integer(rest, index == 0, std::numeric_limits<std::int32_t>::max(), v);
    if (bad == 0) {
      parts[index] = v;
      rest = {};
      break;
    }
    long long lead = 0;
    if (Scan_Integer(rest.substr(0, static_cast<std::size_t>(bad) - 1), index == 0,
                     std::numeric_limits<std::int32_t>::max(), lead) == 0)
      parts[index] = lead;
    else if (index == 0)
      return false;  // a sign, "$" or spaces alone before the separator: no number
    rest = static_cast<std::size_t>(bad) <= rest.size() ? rest.substr(static_cast<std::size_t>(bad))
                                                        : std::string_view{};
  }
  long long hundredths = 0;
  if (!rest.empty() &&
      Scan_Integer(rest, true, std::numeric_limits<std::int32_t>::max(), hundredths) != 0)
    hundredths = 0;

  bool negative = text.find('-') != std::string_view::npos;
  long long degrees = parts[0] < 0 ? -parts[0] : parts[0];
  // Whole parts are 16-bit: a larger A is no angle or time of ours.
  if (degrees > 32767) return false;
  a = static_cast<std::int16_t>(degrees);
  b = static_cast<std::int16_t>(std::clamp<long long>(parts[1], -32768, 32767));
  c = static_cast<std::int16_t>(std::clamp<long long>(parts[2], -32768, 32767));
  d = static_cast<std::int16_t>(std::clamp<long long>(hundredths, -32768, 32767));
  double magnitude =
      static_cast<double>(degrees) +
      (static_cast<double>(parts[1]) + (static_cast<double>(parts[2]) + static_cast<double>(hundredths) / 100.0) / 60.0) / 60.0;
  value = negative ? -magnitude : magnitude;

  // Unsigned comparison: a negative part counts as too large.
  if (parts[1] < 0 || parts[1] > 59 || parts[2] < 0 || parts[2] > 59 || hundredths < 0 ||
      hundredths > 99)
    return false;
  if ((unit == 'H' || unit == 'h') && (degrees > 24 || negative)) return false;
  return true;
}

bool Unit_Value(std::string_view text, char unit, double& value) {
  char u = (unit >= 'a' && unit <= 'z') ? static_cast<char>(unit - 'a' + 'A') : unit;
  double v = 0;
  if (Scan_Real(text, v) != 0) {
    std::int16_t a, b, c, d;
    if (!Sexa_Value(text, 'D', a, b, c, d, v)) {
      value = v;
      return false;
    }
  }
  value = v;
  if (u == 'H') return std::fabs(v) < 25;
  if (u == 'D') return std::fabs(v) < 361;
  return true;
}

double Param_Real(std::string_view p) {
  std::string_view part = p.empty() ? p : p.substr(1);
  double v = 0;
  if (int bad = Scan_Real(part, v)) Stop_Form_A_B(p, "number", bad);
  return v;
}

std::int16_t Param_Int(std::string_view p) {
  std::string_view part = p.empty() ? p : p.substr(1);
  std::int16_t v = 0;
  if (int bad = Scan_Int16(part, v)) Stop_Form_A_B(p, "integer", bad);
  return v;
}

std::int32_t Param_Long(std::string_view p) {
  std::string_view part = p.empty() ? p : p.substr(1);
  std::int32_t v = 0;
  if (int bad = Scan_Int(part, v)) Stop_Form_A_B(p, "integer", bad);
  return v;
}

double Param_Real_At(std::string_view p, int k) {
  std::string_view part = Tail_From(p, k);
  double v = 0;
  if (int bad = Scan_Real(part, v)) Stop_Form_C(p, static_cast<std::size_t>(k), bad);
  return v;
}

std::int16_t Param_Int_At(std::string_view p, int k) {
  std::string_view part = Tail_From(p, k);
  std::int16_t v = 0;
  if (int bad = Scan_Int16(part, v)) Stop_Form_C(p, static_cast<std::size_t>(k), bad);
  return v;
}

std::int32_t Param_Long_At(std::string_view p, int k) {
  std::string_view part = Tail_From(p, k);
  std::int32_t v = 0;
  if (int bad = Scan_Int(part, v)) Stop_Form_C(p, static_cast<std::size_t>(k), bad);
  return v;
}
