#include "common/block_reader.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/common/write_bytes.hpp"

namespace {

constexpr long long Block = static_cast<long long>(Block_Reader::Block_Size);

// A file of three and a half blocks whose every byte tells its place.
class BlockReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "block_reader_test.bin";
    for (long long i = 0; i < Size; ++i) bytes_.push_back(static_cast<char>(i * 7 % 251));
    Write_Bytes(path_, bytes_);
    file_ = std::fopen(path_.c_str(), "rb");
    ASSERT_NE(file_, nullptr);
    reader_.Attach(file_);
  }
  void TearDown() override {
    reader_.Detach();
    if (file_) std::fclose(file_);
    std::remove(path_.c_str());
  }
  static constexpr long long Size = 3 * Block + Block / 2;
  std::string path_, bytes_;
  std::FILE* file_ = nullptr;
  Block_Reader reader_;
};

// Lent bytes are the file's own where they lie within one block; across a
// block's end, past the file's or before its start there is nothing to lend,
// and the copying read gives them as far as the file goes.
TEST_F(BlockReaderTest, LendsWithinABlockAndCopiesTheRest) {
  struct Case {
    long long offset;
    std::size_t count;
    bool lent;
    long long copied;  // what Read returns
  };
  const Case cases[] = {
      {0, 452, true, 452},
      {Block - 452, 452, true, 452},          // ends on the block's end
      {Block - 451, 452, false, 452},         // crosses it
      {2 * Block + 10, 100, true, 100},       // again after the crossing, another block
      {3 * Block, static_cast<std::size_t>(Block / 2), true, Block / 2},  // the short last block whole
      {Size - 10, 452, false, 10},            // a short last line
      {Size, 1, false, 0},                    // the end of the file
      {-1, 1, false, -1},
  };
  for (const Case& c : cases) {
    const unsigned char* lent = reader_.Lend(c.offset, c.count);
    EXPECT_EQ(lent != nullptr, c.lent) << c.offset;
    if (lent) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(lent), c.count), bytes_.substr(c.offset, c.count));
    }
    std::vector<unsigned char> to(c.count);
    EXPECT_EQ(reader_.Read(c.offset, to.data(), c.count), c.copied) << c.offset;
    if (c.copied > 0) {
      EXPECT_EQ(std::string(to.begin(), to.begin() + c.copied), bytes_.substr(c.offset, c.copied)) << c.offset;
    }
  }
}

// Without a file nothing is lent or read.
TEST(BlockReader, DetachedReadsNothing) {
  Block_Reader reader;
  unsigned char byte;
  EXPECT_EQ(reader.Lend(0, 1), nullptr);
  EXPECT_EQ(reader.Read(0, &byte, 1), -1);
}

}  // namespace
