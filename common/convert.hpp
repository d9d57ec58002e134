#pragma once
// Numbers from parameter texts and numbers into texts.
//
// Every program reads its options as short texts (a letter code followed by
// a value) and writes tables of numbers, times and angles as plain text.
// This module fixes the number syntax, the one stop message for a parameter
// that is no number, the rounding rule for reals that become whole numbers,
// and the way a line is split into items.
//
// Number syntax of every reader: leading spaces are skipped; an optional
// sign; an integer is decimal digits or "$" and hexadecimal digits; a real
// is digits with an optional point and further digits ("5." and ".5" are
// numbers, a lone point reads as 0, a sign alone is none), then an optional
// exponent (E or e, optional sign, digits; a magnitude of 4999 or more makes
// the text no number). Nothing may follow.
//
// Texts are byte strings of at most 255 characters; every operation that
// builds a text cuts it there.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::size_t Text_Limit = 255;

// The natural logarithm of 10: decimal logarithm = log(x) / Ln_Ten.
inline constexpr double Ln_Ten = 2.30258509299404568402;

// 10^0 .. 10^9, the decimal places of Scaled_Int.
inline constexpr std::array<std::int32_t, 10> Powers_Of_Ten = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

inline constexpr double Minutes_Per_Hour = 60.0;
inline constexpr double Seconds_Per_Hour = 3600.0;
inline constexpr double Hundredths_Per_Hour = 360000.0;

// The first 255 characters of a text.
std::string Cut_Text(std::string_view text);

// ---- Conversions without messages -----------------------------------------

// Rounds halves upward: 2.5 gives 3, -2.5 gives -2, -2.6 gives -3.
// Values beyond the 32-bit range give its nearest end, NaN gives 0.
// Inline: every star's place and size pass through it several times.
inline std::int32_t Round_Nearest(double x) {
  // Inside the range the whole part is the integer conversion (toward zero,
  // exact) and a step of one stays inside. NaN fails both comparisons.
  if (x > -2147483648.0 && x < 2147483647.0) {
    const std::int32_t whole = static_cast<std::int32_t>(x);
    const double f = x - static_cast<double>(whole);
    if (f >= 0.5) return whole + 1;
    if (f < -0.5) return whole - 1;
    return whole;
  }
  // Beyond it: the end on the value's side (+-infinity included).
  if (x != x) return 0;
  return x > 0 ? 2147483647 : -2147483647 - 1;
}

// n in decimal, right-aligned with spaces in at least w characters.
std::string Int_Text(long long n, int w);

// x rounded to d decimals (halves away from zero on the decimal digits of
// x), fixed point, right-aligned in at least w characters; no point for d = 0.
std::string Real_Text(double x, int w, int d);

// x with n + 1 significant digits, fixed or E notation (n from 0 to 255).
std::string Sig_Text(double x, int n);

// The real the text spells; 0 when it is no number.
double Text_Real(std::string_view text);

// The 16-bit integer the text spells; 0 when it is no integer or lies
// outside the 16-bit range.
std::int16_t Text_Int(std::string_view text);

// The 32-bit integer the text spells; 0 when it is none. For callers whose
// values may exceed 16 bits.
std::int32_t Text_Long(std::string_view text);

// A 32-bit integer whose trailing non-digits each stand for one more decimal
// place: "12" gives 12, "12**" gives 1200, "  7a" gives 70.
std::int32_t Scaled_Int(std::string_view text);

// The text without its leading spaces (tabs stay).
std::string Trim_Left(std::string_view text);

// Item splitting: leading spaces of each item are dropped; runs of spaces
// count as one separator; with c = ' ' a tab also ends an item; two
// separators in a row (other than spaces) enclose an empty item.
int Item_Count(char c, std::string_view text);
// The k-th item (1-based), empty when there are fewer than k.
std::string Item_At(char c, int k, std::string_view text);
int Word_Count(std::string_view text);
std::string Word_At(int k, std::string_view text);

// Hours, minutes and whole seconds, each in width 2, joined by ":";
// 7 h 5 min 3 s gives " 7: 5: 3". Hours are not reduced modulo 24.
std::string Hours_Text(double hours);

// Hours, minutes, seconds and hundredths of x (with the carries of the
// hundredths); returns the same text as Hours_Text(x).
std::string Hours_Split(double hours, std::int16_t& h, std::int16_t& m,
                        std::int16_t& s, std::int16_t& c);

// A sexagesimal value a[:b[:c[:d]]] (any non-digit separates; unit 'H' or
// 'h' for hours, else degrees). Returns false when the text is invalid,
// also when its first part has no digit (a sign alone is no number).
bool Sexa_Value(std::string_view text, char unit, std::int16_t& a,
                std::int16_t& b, std::int16_t& c, std::int16_t& d,
                double& value);

// A plain real or a sexagesimal value (degree mode), then the unit's range:
// 'H' below 25 in size, 'D' below 361, any other letter unbounded.
bool Unit_Value(std::string_view text, char unit, double& value);

// ---- Lower-level scanners ---------------------------------------------------
// They return 0 when the whole text is a number, else the 1-based position
// of the first character that cannot continue one (length + 1 when the text
// ends too early). On failure the value is left unchanged.

int Scan_Real(std::string_view text, double& value);
// A short plain decimal, the catalogues' own form of a number: an optional
// minus, at most 15 digits and at most one point among them, nothing else.
// Its value is the correctly rounded one (the digits' whole number, exact
// in a double, divided by an exact power of ten), as every reader gives it;
// false, the value unchanged, for any other text.
bool Short_Decimal(std::string_view text, double& value);
int Scan_Int(std::string_view text, std::int32_t& value);   // 32-bit
int Scan_Int16(std::string_view text, std::int16_t& value); // 16-bit

// ---- Readers of parameter values that stop the program ---------------------
// On a bad number they write the two-line message naming the parameter and
// the first bad character, then end the run with the usage status.

double Param_Real(std::string_view p);                 // from character 2
std::int16_t Param_Int(std::string_view p);            // from character 2
double Param_Real_At(std::string_view p, int k);       // from character k
std::int16_t Param_Int_At(std::string_view p, int k);  // from character k
// 32-bit variants for values that may exceed 16 bits (same messages).
std::int32_t Param_Long(std::string_view p);
std::int32_t Param_Long_At(std::string_view p, int k);

// Called before any message that ends or interrupts a run, so that a
// graphics screen can be closed first and the text is seen. The plot layer
// sets it while its screen is open; nullptr means nothing to close.
extern void (*Close_Graphics_Hook)();
