#include "programs/stellkart/map_projection.hpp"

Map_Projection_Record Map_Projection;

bool Read_Projection_Kind(std::string_view, std::string& message) {
  message.clear();
  return true;
}

void Setup_Projection(const Projection_Context&) {}

Projected_Point Project_Point(double, double) { return {}; }

Projected_Point Project_Equatorial(double ra, double, double& azimuth) {
  azimuth = -ra;
  return {};
}

std::int16_t Label_Angle(double) { return 0; }

bool Segment_Drawable(const Projected_Point&, const Projected_Point&) { return false; }
