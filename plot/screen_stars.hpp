#pragma once
// Star images on the screen: gray-level discs and rings rendered once per
// stars-font character and kept in Star_Image_Cache, or black-and-white
// discs drawn each time.
#include <array>
#include <cstdint>
#include <vector>

constexpr int Star_Cache_Slots = 440;

// One saved screen image per slot; an empty image marks an empty slot.
// Images live until the program ends.
struct Star_Image_Cache_Record {
  std::array<std::vector<unsigned char>, Star_Cache_Slots> Images;
  long Renders = 0;  // images rendered so far (the rest came from the cache)
};

extern Star_Image_Cache_Record Star_Image_Cache;

void Empty_Star_Image_Cache();

// The star at device point (x, y) on the screen, as the settings ask.
void Screen_Star(std::int32_t x, std::int32_t y, std::int16_t star_class, std::int16_t radius,
                 bool variable);
