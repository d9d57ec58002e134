#pragma once
// Positioned reads of an open file through a small cache of blocks, for the
// catalogues that are read record by record: sequential records then cost
// one system call per block instead of a seek and a read each, and a
// record read again soon after (a star's label when it is drawn) usually
// comes from the cache. The cache holds at most Block_Slots blocks, so the
// memory stays the same whatever the file's size.
#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>

class Block_Reader {
 public:
  static constexpr std::size_t Block_Size = 16384;
  static constexpr std::size_t Block_Slots = 16;

  // Reads through the stream's descriptor from now on (the stream is not
  // owned; its own position is not used). Forgets every cached block.
  void Attach(std::FILE* file);
  void Detach();
  // Copies up to count bytes from offset; the number copied (short at the
  // end of the file), or -1 when the file cannot be read there.
  long long Read(long long offset, unsigned char* to, std::size_t count);
  // The count bytes from offset where they stand in the cache, without a
  // copy, when they lie within one block: valid until the next Read, Lend
  // or Attach. Null when they cross a block's end or the file's, or cannot
  // be read: Read copies those.
  const unsigned char* Lend(long long offset, std::size_t count);

 private:
  struct Slot {
    long long Index = -1;   // block number held, -1 none
    std::size_t Length = 0; // bytes of the block that exist
    std::unique_ptr<unsigned char[]> Data;  // Block_Size bytes once used
  };
  const Slot* Load(long long index);

  int Descriptor_ = -1;
  std::array<Slot, Block_Slots> Slots_;
};
