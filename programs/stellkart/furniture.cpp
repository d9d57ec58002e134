#include "programs/stellkart/furniture.hpp"

#include "programs/stellkart/map_projection.hpp"

bool Pole_Not_Shown = false;

void Draw_Central_Cross(const Furniture_Settings&) {}

void Draw_Zenith_Furniture(const Furniture_Settings&, bool) {}

void Draw_Pole_Furniture(const Furniture_Settings&) {}
