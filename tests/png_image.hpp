#pragma once
// A PNG rendered from one of our pictures, as RGB pixels the tests can
// count dark pixels in (links with libpng).
#include <png.h>

#include <cstddef>
#include <string>
#include <vector>

struct Rgb_Image {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  // Outside the image nothing is dark.
  bool Dark(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const unsigned char* p = &pixels[3 * (static_cast<std::size_t>(y) * width + x)];
    return p[0] + p[1] + p[2] < 3 * 128;
  }
  int Dark_In(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += Dark(x, y);
    return n;
  }
};

// An empty image when the file cannot be read as PNG.
inline Rgb_Image Read_Png(const std::string& name) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Rgb_Image result;
  if (!png_image_begin_read_from_file(&image, name.c_str())) return result;
  image.format = PNG_FORMAT_RGB;
  result.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) return {};
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  return result;
}
