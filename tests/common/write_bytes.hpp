#pragma once
// Writes bytes as a whole file for a test or fuzz input (a file that cannot
// be created is left out: the reader then meets no file, also a case).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

inline void Write_Bytes(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline void Write_Bytes(const std::string& path, const uint8_t* data, size_t size) {
  Write_Bytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
}
