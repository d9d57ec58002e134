#include "programs/candelor/number_text.hpp"

#include <cmath>

#include "common/convert.hpp"

std::string Fixed(double x, int w, int d) {
  if (std::isfinite(x)) return Real_Text(x, w, d);
  std::string word = std::isnan(x) ? "NaN" : (x > 0 ? "Inf" : "-Inf");
  if (static_cast<int>(word.size()) < w) word.insert(0, w - word.size(), ' ');
  return word;
}

double Whole_Of(double x) {
  if (std::fabs(x) < 1e9) return Round_Nearest(x);
  return std::floor(x + 0.5);
}

void Append_Column(std::string& line, const std::string& column) {
  if (!line.empty() && line.back() != ' ' && !column.empty() && column.front() != ' ') line += ' ';
  line += column;
}
