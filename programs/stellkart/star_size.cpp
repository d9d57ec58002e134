#include "programs/stellkart/star_size.hpp"

#include <algorithm>
#include <array>

#include "plot/star_tables.hpp"
#include "programs/stellkart/map_options.hpp"

namespace {

constexpr int Largest_Step = 255;
constexpr std::int32_t Not_Filled = -1;

std::array<std::int32_t, Largest_Step + 1> Size_Of_Step = [] {
  std::array<std::int32_t, Largest_Step + 1> sizes{};
  sizes.fill(Not_Filled);
  return sizes;
}();

}  // namespace

int Faintness_Step(int magnitude) {
  return (magnitude - Map_Options.Faintness_Base) / Map_Options.Transform;
}

std::int32_t Star_Size(int magnitude) {
  const int step = std::clamp(Faintness_Step(magnitude), 0, Largest_Step);
  std::int32_t& size = Size_Of_Step[static_cast<std::size_t>(step)];
  if (size == Not_Filled) size = Star_Radius(static_cast<std::uint8_t>(step));
  return size;
}
