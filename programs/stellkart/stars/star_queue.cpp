#include "programs/stellkart/stars/star_queue.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/angles.hpp"
#include "common/convert.hpp"

namespace {

constexpr int Largest_Dec_Factor = 20;
constexpr int Scan_Per_Dec_Factor = 15;  // entries compared per unit of dec factor
constexpr int Overlap_Margin = 15;       // device units between two images
// ln 10 / 250: exp (-k m) is the flux of m cmag.
const double Flux_Coefficient = std::log(10.0) / 250.0;

// Before the square root a cheap estimate of the distance is taken:
// (|dx| + |dy|) 7 / 10, truncated. The scans below work it out in whole
// numbers without the division.

// |dx| + |dy| of two entries.
long long Manhattan(const Queue_Entry& a, const Queue_Entry& b) {
  return std::llabs(static_cast<long long>(a.X) - b.X) + std::llabs(static_cast<long long>(a.Y) - b.Y);
}

long long Distance(const Queue_Entry& a, const Queue_Entry& b) {
  const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
  return std::llround(std::sqrt(dx * dx + dy * dy));
}

std::int32_t Weighted(double fa, std::int32_t a, double fb, std::int32_t b) {
  return Round_Nearest((fa * a + fb * b) / (fa + fb));
}

// Fluxes relative to the brighter of two magnitudes (cmag): that one 1,
// the other at most 1. Absolute fluxes overflow or vanish for magnitudes
// far from 0 (a damaged V such as -999.), and their sums and means with
// them; these stay finite for any two whole magnitudes.
struct Flux_Pair {
  int Brighter = 0;  // cmag
  double A = 1, B = 1;
};

Flux_Pair Relative_Fluxes(int a, int b) {
  Flux_Pair f;
  f.Brighter = std::min(a, b);
  f.A = std::exp(-Flux_Coefficient * (static_cast<double>(a) - f.Brighter));
  f.B = std::exp(-Flux_Coefficient * (static_cast<double>(b) - f.Brighter));
  return f;
}

int Summed_Magnitude(const Flux_Pair& f) {
  return Round_Nearest(f.Brighter - std::log(f.A + f.B) / Flux_Coefficient);
}

}  // namespace

std::uint8_t Dec_Factor_Of(double declination) {
  const double c = std::cos(Deg_To_Rad(declination));
  if (!(c * Largest_Dec_Factor > 1)) return Largest_Dec_Factor;
  return static_cast<std::uint8_t>(std::min(Largest_Dec_Factor, Round_Nearest(1 / c)));
}

void Combine_Stars(Queue_Entry& a, const Queue_Entry& b, const Star_Scale& scale) {
  const Flux_Pair f = Relative_Fluxes(a.Mag, b.Mag), g = Relative_Fluxes(a.Mag2, b.Mag2);
  const double fa = f.A, fb = f.B;
  a.X = Weighted(fa, a.X, fb, b.X);
  a.Y = Weighted(fa, a.Y, fb, b.Y);
  // The second image across a cone's seam stays only when both stars have one.
  a.Has_Twin = a.Has_Twin && b.Has_Twin;
  if (a.Has_Twin) {
    a.Twin_X = Weighted(fa, a.Twin_X, fb, b.Twin_X);
    a.Twin_Y = Weighted(fa, a.Twin_Y, fb, b.Twin_Y);
  }
  a.Mag = Summed_Magnitude(f);
  a.Mag2 = Summed_Magnitude(g);
  a.Variable = a.Mag + 10 < a.Mag2;
  a.Size = Star_Size(scale, a.Mag);
}

void Record_List::push_back(std::int32_t record) {
  if (Count_ < Held && More_.empty()) {
    Held_[Count_++] = record;
    return;
  }
  if (More_.empty()) More_.assign(Held_.begin(), Held_.end());
  More_.push_back(record);
  ++Count_;
}

Star_Queue::Star_Queue(const Queue_Settings& settings) : Settings_(settings) {
  Pool_.reserve(static_cast<std::size_t>(std::clamp(settings.Size, 0, 100000)) + 8);
}

std::int32_t Star_Queue::Allocate(const Queue_Entry& e) {
  std::int32_t i;
  if (!Free_.empty()) {
    i = Free_.back();
    Free_.pop_back();
    Pool_[i] = e;
  } else {
    i = static_cast<std::int32_t>(Pool_.size());
    Pool_.push_back(e);
  }
  Pool_[i].Newer = Pool_[i].Older = -1;
  return i;
}

void Star_Queue::Free(std::int32_t i) { Free_.push_back(i); }

void Star_Queue::Link_Newer_Of(std::int32_t anchor, std::int32_t i) {
  const std::int32_t next = Pool_[anchor].Newer;
  Pool_[i].Older = anchor;
  Pool_[i].Newer = next;
  Pool_[anchor].Newer = i;
  if (next >= 0)
    Pool_[next].Older = i;
  else
    Head_ = i;
}

void Star_Queue::Link_Older_Of(std::int32_t anchor, std::int32_t i) {
  const std::int32_t prev = Pool_[anchor].Older;
  Pool_[i].Newer = anchor;
  Pool_[i].Older = prev;
  Pool_[anchor].Older = i;
  if (prev >= 0)
    Pool_[prev].Newer = i;
  else
    Tail_ = i;
}

std::int32_t Star_Queue::Run_End(std::int32_t i) const {
  if (Pool_[i].Kind != 'S') return i;
  while (Pool_[i].Newer >= 0 && Pool_[Pool_[i].Newer].Kind == 'P') i = Pool_[i].Newer;
  return i;
}

void Star_Queue::Detach_Run(std::int32_t first, std::int32_t last) {
  for (std::int32_t i = first;; i = Pool_[i].Newer) {
    if (i == Visited_) Visited_ = Pool_[first].Older;
    if (i == last) break;
  }
  const std::int32_t prev = Pool_[first].Older, next = Pool_[last].Newer;
  if (prev >= 0)
    Pool_[prev].Newer = next;
  else
    Tail_ = next;
  if (next >= 0)
    Pool_[next].Older = prev;
  else
    Head_ = prev;
  Pool_[first].Older = -1;
  Pool_[last].Newer = -1;
}

void Star_Queue::Drop_Run(std::int32_t first) {
  const std::int32_t last = Run_End(first);
  Detach_Run(first, last);
  for (std::int32_t i = first; i >= 0;) {
    const std::int32_t next = Pool_[i].Newer;
    Free(i);
    --Count_;
    i = next;
  }
}

bool Star_Queue::Join(std::int32_t n) {
  const int distance = Settings_.Compose_Distance;
  const int limit = Pool_[n].Dec_Factor * Scan_Per_Dec_Factor - 1;
  // The estimate within the distance, (|dx| + |dy|) 7 / 10 <= d, is
  // |dx| + |dy| <= (10 d + 9) / 7 in whole numbers: no product per entry,
  // and most entries are passed on |dx| alone.
  const long long reach = (10LL * distance + 9) / 7;
  const long long x = Pool_[n].X;
  // |dx| <= reach as one unsigned comparison, x - reach <= X <= x + reach;
  // the components are passed after it.
  const long long low = x - reach;
  const auto band = static_cast<unsigned long long>(2 * reach);
  int visited = 0;
  for (std::int32_t i = Head_; i >= 0 && visited < limit; i = Pool_[i].Older, ++visited) {
    const Queue_Entry& entry = Pool_[i];
    if (static_cast<unsigned long long>(entry.X - low) > band) continue;
    if (entry.Kind == 'P' || Manhattan(Pool_[n], entry) > reach) continue;
    if (Distance(Pool_[n], entry) > distance) continue;
    if (Pool_[i].Kind == 'S') {
      Combine_Stars(Pool_[i], Pool_[n], Settings_.Scale);
      ++Pool_[i].Record;
    } else {
      // A new compound takes the single star's place; the star and the
      // newcomer become its components.
      const std::int32_t c = Allocate(Pool_[i]);
      Pool_[c].Kind = 'S';
      Pool_[c].Record = 2;
      Combine_Stars(Pool_[c], Pool_[n], Settings_.Scale);
      Pool_[i].Kind = 'P';
      Link_Older_Of(i, c);
      ++Count_;
    }
    Pool_[n].Kind = 'P';
    Link_Newer_Of(i, n);
    return true;
  }
  return false;
}

void Star_Queue::Insert(const Queue_Entry& star) {
  const std::int32_t n = Allocate(star);
  ++Count_;
  if (Settings_.Compose_Distance <= 0 || !Join(n)) {
    if (Head_ >= 0)
      Link_Newer_Of(Head_, n);
    else
      Head_ = Tail_ = n;
  }
  if (Settings_.Overflow_Handling && Count_ > Settings_.Part + 1) Overflow_Step();
}

void Star_Queue::Overflow_Step() {
  const std::int32_t q = Visited_ >= 0 ? Pool_[Visited_].Newer : Tail_;
  if (q < 0) return;
  Visited_ = q;
  if (Pool_[q].Kind == 'P') return;
  if (Pool_[q].Mag >= Settings_.Limit) {
    Drop_Run(q);
    return;
  }
  const int distance = Settings_.Compose_Distance;
  if (distance <= 0) return;
  const Queue_Entry& bright = Pool_[q];
  const long long look = static_cast<long long>(bright.Size) * bright.Dec_Factor * 7 / distance;
  // The images overlap when the estimate is below their sizes and the
  // margin, (|dx| + |dy|) 7 / 10 < s, which is 7 (|dx| + |dy|) < 10 s for a
  // whole s: no division per entry; only fainter stars are measured.
  const long long reach = 10LL * (bright.Size + Overlap_Margin);
  std::int32_t fainter = -1;
  long long seen = 0;
  for (std::int32_t i = bright.Older; i >= 0 && seen < look; i = Pool_[i].Older, ++seen) {
    const Queue_Entry& c = Pool_[i];
    if (bright.Mag >= c.Mag || c.Kind == 'P') continue;
    if (7 * Manhattan(bright, c) < reach + 10LL * c.Size) fainter = i;
  }
  if (fainter < 0) return;
  const std::int32_t last = Run_End(q);
  Detach_Run(q, last);
  const std::int32_t prev = Pool_[fainter].Older;
  Pool_[q].Older = prev;
  Pool_[last].Newer = fainter;
  Pool_[fainter].Older = last;
  if (prev >= 0)
    Pool_[prev].Newer = q;
  else
    Tail_ = q;
}

bool Star_Queue::Take_Oldest(Drawn_Entry& out) {
  const std::int32_t t = Tail_;
  if (t < 0) return false;
  const std::int32_t last = Run_End(t);
  out.Image = Pool_[t];
  out.Too_Faint = out.Image.Mag >= Settings_.Limit;
  out.Records.clear();
  if (Pool_[t].Kind != 'S') out.Records.push_back(Pool_[t].Record);
  for (std::int32_t i = t; i != last;) {
    i = Pool_[i].Newer;
    out.Records.push_back(Pool_[i].Record);
  }
  Drop_Run(t);
  return true;
}
