#pragma once
// The size of a star image on the map from its brightness: the faintness
// step of the magnitude on the map's scale (B and TR), then the radius the
// device layer gives that step. The star pass sizes its stars with it, the
// object pass the distance of its labels.
//
// Units: magnitudes are whole cmag (larger is fainter); sizes are device
// units.
#include <cstdint>

// (m - Faintness_Base) div TR, truncated toward zero. The options must have
// been derived (TR is never 0).
int Faintness_Step(int magnitude);

// Star_Radius of the magnitude's step. Steps run from 0 to 255 (the device
// layer's classes): a step outside that range takes the nearer end, so an
// extreme magnitude gives the smallest or the largest image, never a
// wrapped one. Sizes are kept in a table filled on first use of each step.
std::int32_t Star_Size(int magnitude);
