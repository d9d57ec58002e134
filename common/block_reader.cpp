#include "common/block_reader.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

void Block_Reader::Attach(std::FILE* file) {
  Descriptor_ = file ? fileno(file) : -1;
  for (Slot& s : Slots_) s.Index = -1;
}

void Block_Reader::Detach() { Attach(nullptr); }

const Block_Reader::Slot* Block_Reader::Load(long long index) {
  Slot& s = Slots_[static_cast<std::size_t>(index) % Block_Slots];
  if (s.Index == index) return &s;
  // Left uninitialised: only the bytes read are ever copied out.
  if (!s.Data) s.Data = std::make_unique_for_overwrite<unsigned char[]>(Block_Size);
  std::size_t have = 0;
  const off_t start = static_cast<off_t>(index) * static_cast<off_t>(Block_Size);
  while (have < Block_Size) {
    const ssize_t got = pread(Descriptor_, s.Data.get() + have, Block_Size - have, start + static_cast<off_t>(have));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      s.Index = -1;
      return nullptr;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  s.Index = index;
  s.Length = have;
  return &s;
}

long long Block_Reader::Read(long long offset, unsigned char* to, std::size_t count) {
  if (Descriptor_ < 0 || offset < 0) return -1;
  std::size_t done = 0;
  while (done < count) {
    const long long at = offset + static_cast<long long>(done);
    const Slot* s = Load(at / static_cast<long long>(Block_Size));
    if (!s) return -1;
    const std::size_t within = static_cast<std::size_t>(at % static_cast<long long>(Block_Size));
    if (within >= s->Length) break;  // the end of the file
    const std::size_t n = std::min(count - done, s->Length - within);
    std::memcpy(to + done, s->Data.get() + within, n);
    done += n;
    if (s->Length < Block_Size) break;
  }
  return static_cast<long long>(done);
}

const unsigned char* Block_Reader::Lend(long long offset, std::size_t count) {
  if (Descriptor_ < 0 || offset < 0) return nullptr;
  const std::size_t within = static_cast<std::size_t>(offset % static_cast<long long>(Block_Size));
  if (count > Block_Size - within) return nullptr;
  const Slot* s = Load(offset / static_cast<long long>(Block_Size));
  if (!s || count > s->Length - std::min(within, s->Length)) return nullptr;
  return s->Data.get() + within;
}
