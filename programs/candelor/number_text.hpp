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
