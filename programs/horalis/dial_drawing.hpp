#pragma once
// The drawing of the dial through the plot device, in the order of its
// layers, and the coordinate text file written alongside.
#include <cstdint>

#include "programs/horalis/dial_geometry.hpp"

// The seven declinations of the curves, in the order of the table columns.
inline constexpr double Curve_Declinations[7] = {-23.4, -20.2, -11.5, 0, 11.5, 20.2, 23.4};

// Receives each Sun direction of the curves that reaches the plane (index
// of the declination 0 ... 6); set by the exposition when it is wanted.
extern void (*Curve_Point_Hook)(int declination_index, const Vector3& sun);

// Opens the picture with the setup's sizes and draws every layer; opens,
// fills and leaves open the coordinate file when one was asked for.
void Draw_Dial();

// Closes the coordinate file (end of run).
void Close_Dial_Table();
