#pragma once
// Numbers in fixed columns for Candelor's texts.
#include <string>

// x rounded to d decimals, right-aligned in at least w characters. Values
// that are no finite number (a division by a zero albedo, say) are written
// as "Inf", "-Inf" or "NaN" in the same columns instead of failing.
std::string Fixed(double x, int w, int d);
// A whole number held in a real, rounded half upward; values past the
// 32-bit range are rounded without it.
double Whole_Of(double x);
// Appends a right-aligned column to a line, with one blank more only where
// a value fills its columns and would otherwise touch the one before
// ("  0.0" and "2563.4" must not read as "  0.02563.4"). For the
// almost-IES copy, which IES readers split at blanks; the console table and
// the one line keep their fixed columns instead.
void Append_Column(std::string& line, const std::string& column);
