// A bounded mutation loop over the dBase reader and the text-catalogue line
// conversion, run with the other tests (and so under AddressSanitizer in
// the sanitizer build). Fixed seeds: the same inputs every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/catalog/catalog_fuzz_body.hpp"

#include "tests/file_text.hpp"

namespace fs = std::filesystem;

namespace {

// Flips, overwrites, inserts or cuts a few bytes; header bytes more often.
std::string Mutate(std::string s, std::mt19937& rng) {
  int edits = 1 + rng() % 8;
  for (int e = 0; e < edits; ++e) {
    if (s.empty()) s.push_back(static_cast<char>(rng()));
    size_t at = (rng() % 3 == 0) ? rng() % std::min<size_t>(s.size(), 48) : rng() % s.size();
    switch (rng() % 6) {
      case 0: s[at] = static_cast<char>(s[at] ^ (1u << (rng() % 8))); break;
      case 1: s[at] = static_cast<char>(rng()); break;
      case 2: s[at] = "0123456789 .+-eE:x\xff"[rng() % 19]; break;
      case 3: s.insert(at, 1 + rng() % 4, static_cast<char>(rng())); break;
      case 4: s.resize(at); break;
      default: s[at] = static_cast<char>(rng() % 2 ? 0 : 0xFF); break;
    }
  }
  return s;
}

class Catalog_Fuzz : public testing::Test {
 protected:
  void SetUp() override {
    // Thousands of small files: a memory file system where there is one.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir = base / ("catalog_fuzz_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(Catalog_Fuzz, DbaseReaderSurvivesMutatedTables) {
  // Every table of the sample folder, in name order: the real tables and
  // the generated ones shaped like the star map's tables.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(std::string(SKY_SOURCE_DIR) + "/tests/catalog/data"))
    if (entry.path().extension() == ".dbf") names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> seeds;
  for (const std::string& name : names) seeds.push_back(Read_Whole(name));
  ASSERT_GE(seeds.size(), 9u);
  std::mt19937 rng(20261213);
  std::string path = (dir / "t.dbf").string();
  const int runs = 4000;
  for (int i = 0; i < runs; ++i) {
    // Every seed also once unchanged.
    std::string input = i < static_cast<int>(seeds.size()) ? seeds[i] : Mutate(seeds[i % seeds.size()], rng);
    Fuzz_Dbase(path, reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  EXPECT_FALSE(Table.Open);
}

TEST_F(Catalog_Fuzz, TextLineConversionSurvivesMutatedLines) {
  std::string hip(451, ' ');
  auto put = [&](int col, const std::string& t) { hip.replace(col - 1, t.size(), t); };
  put(42, " 0.45");
  put(48, "2");
  put(52, "88.7929388");
  put(65, "+7.4070639");
  put(80, "   7.63");
  put(275, " 1.4570");
  put(302, " 0.12");
  put(308, " 1.44");
  std::string seed = hip + '\n' + hip + '\n';
  std::mt19937 rng(424);
  std::string path = (dir / "cat.dat").string();
  const int runs = 3000;
  for (int i = 0; i < runs; ++i) {
    std::string input = Mutate(seed, rng);
    Fuzz_Text_Line(path, reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  SUCCEED();
}

}  // namespace
