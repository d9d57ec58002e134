#pragma once
// The bounded first-in first-out queue through which the star pass draws:
// a new star is compared with the most recent entries and merged into a
// compound when it lies within the compounding distance of one; stars are
// drawn from the old end. The queue never holds the whole catalogue.
//
// Order: the head is the newest entry, the tail the oldest (drawn first).
// A compound ("S") is followed on its newer side by its components ("P"),
// which are drawn with it and never on their own.
//
// Units: magnitudes whole cmag; places and sizes device units.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "programs/stellkart/stars/star_scale.hpp"

struct Queue_Entry {
  std::int32_t Record = 0;  // catalogue record; of a compound the number of its components
  int Mag = 0;              // drawing magnitude (extinction included)
  int Mag2 = 0;             // faint-state magnitude of a variable, else Mag
  int Size = 0;             // Star_Size (Mag)
  bool Variable = false;
  char Kind = ' ';          // ' ' single star, 'S' compound, 'P' component
  std::int32_t X = 0, Y = 0;
  std::uint8_t Dec_Factor = 1;  // min (20, round (1 / cos declination))
  // Besides the record: what drawing needs without reading the star again.
  std::int16_t Angle = 0;   // label turn at the star
  int Parallax = 0;         // milliarcseconds (stereo pairs)
  bool Has_Twin = false;    // cones: the second image across the seam
  std::int32_t Twin_X = 0, Twin_Y = 0;
  std::int32_t Newer = -1, Older = -1;  // links (pool indices)
};

// The settings of one run of the pass.
struct Queue_Settings {
  int Size = 150;              // Q1: entries held before the oldest is drawn
  int Part = 100;              // Q2: the part that takes part in compounding
  int Compose_Distance = 0;    // device units; 0: no compounding
  bool Overflow_Handling = true;
  int Limit = 800;             // M: entries this faint are never drawn
  Star_Scale Scale;
};

// The dec factor of a declination in degrees.
std::uint8_t Dec_Factor_Of(double declination);

// Merges star b into compound a: flux-weighted place, summed fluxes of both
// magnitudes, variable when the faint state is over 0.1 mag fainter.
void Combine_Stars(Queue_Entry& a, const Queue_Entry& b, const Star_Scale& scale);

// The records of an entry's stars in drawing order: a few held in place
// (single stars and small compounds, nearly every entry, need no memory of
// their own), all of them in a vector once there are more.
class Record_List {
 public:
  void clear() {
    Count_ = 0;
    More_.clear();
  }
  void push_back(std::int32_t record);
  const std::int32_t* begin() const { return More_.empty() ? Held_.data() : More_.data(); }
  const std::int32_t* end() const { return begin() + Count_; }
  std::size_t size() const { return Count_; }
  std::int32_t operator[](std::size_t i) const { return begin()[i]; }

 private:
  static constexpr std::size_t Held = 8;
  std::array<std::int32_t, Held> Held_{};
  std::vector<std::int32_t> More_;
  std::size_t Count_ = 0;
};

// The oldest entry as it leaves the queue, with the records of its stars
// (the components of a compound, else its own record).
struct Drawn_Entry {
  Queue_Entry Image;
  Record_List Records;
  bool Too_Faint = false;  // Mag >= M: dropped, nothing to draw
};

class Star_Queue {
 public:
  explicit Star_Queue(const Queue_Settings& settings);

  // Queues an accepted star (Kind ' ', Size set): joins it to the first of
  // the recent entries within the compounding distance, else makes it the
  // head; then, past the compounding part, one step of the overflow
  // handling.
  void Insert(const Queue_Entry& star);
  // True when the queue holds more than Q1 entries (draw the oldest).
  bool Over_Size() const { return Count_ > Settings_.Size; }
  bool Empty() const { return Tail_ < 0; }
  int Count() const { return Count_; }
  // One step of the overflow handling: the next unvisited entry from the
  // old end is dropped when too faint, or moved before an older fainter
  // star its image overlaps, so that the bright one is drawn first.
  void Overflow_Step();
  // Takes the oldest entry with its components; false when empty.
  bool Take_Oldest(Drawn_Entry& out);

 private:
  std::int32_t Allocate(const Queue_Entry& e);
  void Free(std::int32_t i);
  void Link_Newer_Of(std::int32_t anchor, std::int32_t i);  // i right after anchor toward the head
  void Link_Older_Of(std::int32_t anchor, std::int32_t i);
  void Unlink(std::int32_t i);
  std::int32_t Run_End(std::int32_t i) const;  // the newest of i and its components
  void Detach_Run(std::int32_t first, std::int32_t last);
  void Drop_Run(std::int32_t first);
  bool Join(std::int32_t n);

  Queue_Settings Settings_;
  std::vector<Queue_Entry> Pool_;
  std::vector<std::int32_t> Free_;
  std::int32_t Head_ = -1, Tail_ = -1;
  std::int32_t Visited_ = -1;  // the newest entry the overflow handling has visited
  int Count_ = 0;
};
