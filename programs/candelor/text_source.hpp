#pragma once
// A photometric file held in memory, read by lines or by free-format
// numbers across line ends.
#include <string>
#include <string_view>

enum Number_Status { Number_Ok, Number_Bad, Number_Missing };

// The number a token spells: optional sign, digits with an optional point
// (5. and .5 are numbers), optional exponent. False for anything else,
// including values outside the range of reals.
bool Token_Number(std::string_view token, double& value);

class Text_Source {
 public:
  explicit Text_Source(std::string_view bytes) : bytes_(bytes) {}
  // The next line without its end (LF, CR LF or CR); false at the end.
  bool Next_Line(std::string& line);
  // The next number in free format: blanks, tabs and line ends separate
  // numbers, and so do commas when comma_separates (IES files written
  // with commas); otherwise a single comma in a token is a decimal comma.
  Number_Status Next_Number(double& value, std::string& token, bool comma_separates);
  // True when nothing but separators is left.
  bool Only_Blanks_Left() const;

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};
