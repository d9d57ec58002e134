// The brightness scale and the star queue: steps and sizes, compounding
// (75 cmag for two equal stars, flux-weighted places), the overflow
// handling, Q0 and the faintness limit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "programs/stellkart/stars/star_queue.hpp"
#include "programs/stellkart/stars/star_scale.hpp"

namespace {

const Star_Scale Default_Scale{-200, 10};

// The radius of a step: 2 units at the faintest character of the stars
// font (step 109), 10^0.02 more for each step brighter.
double Unrounded_Size(int step) { return 2 * std::pow(10.0, (109 - step) / 50.0); }

Queue_Entry Star(std::int32_t record, int mag, std::int32_t x, std::int32_t y) {
  Queue_Entry e;
  e.Record = record;
  e.Mag = e.Mag2 = mag;
  e.Size = Star_Size(Default_Scale, mag);
  e.X = x;
  e.Y = y;
  return e;
}

Queue_Settings Settings(int size, int part, int distance, bool overflow = false) {
  Queue_Settings s;
  s.Size = size;
  s.Part = part;
  s.Compose_Distance = distance;
  s.Overflow_Handling = overflow;
  s.Limit = 800;
  s.Scale = Default_Scale;
  return s;
}

std::vector<std::int32_t> Records_Of(const Drawn_Entry& e) { return {e.Records.begin(), e.Records.end()}; }

std::vector<Drawn_Entry> Drain(Star_Queue& q) {
  std::vector<Drawn_Entry> out;
  Drawn_Entry e;
  while (q.Take_Oldest(e)) out.push_back(e);
  return out;
}

TEST(Star_Scale_Test, StepsAndSizes) {
  EXPECT_EQ(Faintness_Step(Default_Scale, 0), 20);
  EXPECT_EQ(Faintness_Step(Default_Scale, 10), 21);
  EXPECT_EQ(Faintness_Step(Default_Scale, 800), 100);
  EXPECT_EQ(Faintness_Step(Default_Scale, 19), 21);   // truncated
  EXPECT_EQ(Faintness_Step(Default_Scale, -205), 0);  // toward zero
  EXPECT_EQ(Faintness_Step({-200, 20}, 800), 50);
  // Neighbouring steps differ by the factor 10^0.02 before rounding.
  EXPECT_DOUBLE_EQ(Unrounded_Size(20) / Unrounded_Size(21), 1.0471285480508996);
  for (int m : {-300, -146, 0, 10, 450, 800, 1100, 1500}) {
    const int step = Faintness_Step(Default_Scale, m);
    const int clamped = step < 0 ? 0 : step > 109 ? 109 : step;
    EXPECT_EQ(Star_Size(Default_Scale, m), std::lround(Unrounded_Size(clamped))) << m;
  }
  // Brighter stars get larger images.
  EXPECT_GT(Star_Size(Default_Scale, 0), Star_Size(Default_Scale, 500));
}

TEST(Star_Scale_Test, DecFactor) {
  EXPECT_EQ(Dec_Factor_Of(0), 1);
  EXPECT_EQ(Dec_Factor_Of(60), 2);
  EXPECT_EQ(Dec_Factor_Of(-80), 6);
  EXPECT_EQ(Dec_Factor_Of(89.9), 20);
  EXPECT_EQ(Dec_Factor_Of(90), 20);
}

TEST(Star_Queue_Test, TwoEqualStarsMergeSeventyFiveCmagBrighter) {
  Star_Queue q(Settings(150, 100, 2));
  q.Insert(Star(7, 500, 1000, 2000));
  q.Insert(Star(8, 500, 1001, 2000));
  EXPECT_EQ(q.Count(), 3);  // the compound and its two components
  const std::vector<Drawn_Entry> drawn = Drain(q);
  ASSERT_EQ(drawn.size(), 1u);
  const Queue_Entry& c = drawn[0].Image;
  EXPECT_EQ(c.Kind, 'S');
  EXPECT_EQ(c.Record, 2);
  EXPECT_EQ(c.Mag, 425);
  EXPECT_EQ(c.Size, Star_Size(Default_Scale, 425));
  EXPECT_FALSE(c.Variable);
  EXPECT_EQ(Records_Of(drawn[0]), (std::vector<std::int32_t>{7, 8}));
  EXPECT_TRUE(q.Empty());
  EXPECT_EQ(q.Count(), 0);
}

TEST(Star_Queue_Test, CompoundPlaceIsFluxWeighted) {
  // 3.00 and 4.00 mag: flux ratio 10^0.4 = 2.512 (weights 0.7153, 0.2847).
  Star_Queue q(Settings(150, 100, 100));
  q.Insert(Star(1, 300, 1000, 1000));
  q.Insert(Star(2, 400, 1070, 930));
  q.Insert(Star(3, 600, 1050, 990));  // joins the compound as a third star
  const std::vector<Drawn_Entry> drawn = Drain(q);
  ASSERT_EQ(drawn.size(), 1u);
  const Queue_Entry& c = drawn[0].Image;
  const double f1 = std::pow(10.0, -3.0 / 2.5), f2 = std::pow(10.0, -4.0 / 2.5), f3 = std::pow(10.0, -6.0 / 2.5);
  // The first compound holds whole units and a whole magnitude.
  const double x12 = std::round((f1 * 1000 + f2 * 1070) / (f1 + f2));
  const double y12 = std::round((f1 * 1000 + f2 * 930) / (f1 + f2));
  const double f12 = std::pow(10.0, -std::round(-250 * std::log10(f1 + f2)) / 250);
  EXPECT_EQ(c.X, std::lround((f12 * x12 + f3 * 1050) / (f12 + f3)));
  EXPECT_EQ(c.Y, std::lround((f12 * y12 + f3 * 990) / (f12 + f3)));
  EXPECT_EQ(c.Mag, std::lround(-250 * std::log10(f12 + f3)));
  EXPECT_EQ(c.Record, 3);
  // The newest component stands right after the compound.
  EXPECT_EQ(Records_Of(drawn[0]), (std::vector<std::int32_t>{3, 1, 2}));
}

TEST(Star_Queue_Test, CompoundsOfManyStarsKeepEveryRecord) {
  // Twelve stars in one place, then one apart; the entry taken each time
  // is the same one, as the star pass takes them.
  Star_Queue q(Settings(150, 100, 100));
  for (std::int32_t n = 1; n <= 12; ++n) q.Insert(Star(n, 500, 1000, 1000));
  q.Insert(Star(13, 500, 9000, 9000));
  Drawn_Entry e;
  ASSERT_TRUE(q.Take_Oldest(e));
  EXPECT_EQ(e.Image.Record, 12);
  // Each newcomer stands right after the compound.
  EXPECT_EQ(Records_Of(e), (std::vector<std::int32_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 1, 2}));
  ASSERT_TRUE(q.Take_Oldest(e));
  EXPECT_EQ(Records_Of(e), std::vector<std::int32_t>{13});
  EXPECT_FALSE(q.Take_Oldest(e));
}

// Magnitudes far from 0 (a damaged V such as -999.) have fluxes beyond the
// reals' range: the compound still stands between its stars with the
// magnitude of the brighter, never at the device corner.
TEST(Star_Queue_Test, CompoundsOfExtremeMagnitudesStayInPlace) {
  struct Case {
    int mag1, mag2, mag;
  };
  const Case cases[] = {{-99900, 500, -99900}, {500, -99900, -99900}, {-99900, -99900, -99975},
                        {99900, 99900, 99825}, {32767, -32768, -32768}};
  for (const Case& c : cases) {
    Star_Queue q(Settings(150, 100, 100));
    q.Insert(Star(1, c.mag1, 1000, 2000));
    q.Insert(Star(2, c.mag2, 1040, 2030));
    const std::vector<Drawn_Entry> drawn = Drain(q);
    ASSERT_EQ(drawn.size(), 1u) << c.mag1 << " " << c.mag2;
    const Queue_Entry& e = drawn[0].Image;
    EXPECT_EQ(e.Mag, c.mag) << c.mag1 << " " << c.mag2;
    EXPECT_TRUE(e.X >= 1000 && e.X <= 1040 && e.Y >= 2000 && e.Y <= 2030) << e.X << " " << e.Y;
  }
}

TEST(Star_Queue_Test, NoCompoundingBeyondTheDistanceOrWithoutIt) {
  for (const int distance : {0, 2}) {
    Star_Queue q(Settings(150, 100, distance));
    q.Insert(Star(1, 500, 1000, 1000));
    q.Insert(Star(2, 500, 1003, 1000));  // 3 units (estimate 2): beyond 2
    q.Insert(Star(3, 500, 1000, 1000));  // the same place: merged when on
    const std::vector<Drawn_Entry> drawn = Drain(q);
    ASSERT_EQ(drawn.size(), distance == 0 ? 3u : 2u) << distance;
  }
}

TEST(Star_Queue_Test, VariableCompound) {
  Star_Queue q(Settings(150, 100, 5));
  Queue_Entry v = Star(1, 500, 0, 0);
  v.Mag2 = 700;
  v.Variable = true;
  q.Insert(v);
  q.Insert(Star(2, 500, 0, 0));
  Drawn_Entry e;
  ASSERT_TRUE(q.Take_Oldest(e));
  // Bright states 425; faint states 700 and 500 sum to 484.
  EXPECT_EQ(e.Image.Mag, 425);
  EXPECT_EQ(e.Image.Mag2, 484);
  EXPECT_TRUE(e.Image.Variable);
}

TEST(Star_Queue_Test, QZeroDrawsEveryStarAtOnce) {
  Star_Queue q(Settings(0, 0, 0));
  q.Insert(Star(1, 500, 0, 0));
  EXPECT_TRUE(q.Over_Size());
  Drawn_Entry e;
  ASSERT_TRUE(q.Take_Oldest(e));
  EXPECT_EQ(Records_Of(e), std::vector<std::int32_t>{1});
  EXPECT_FALSE(q.Over_Size());
}

TEST(Star_Queue_Test, FirstInFirstOutAndTheLimit) {
  Star_Queue q(Settings(2, 0, 0));
  q.Insert(Star(1, 500, 0, 0));
  q.Insert(Star(2, 800, 500, 0));  // mag equal to M
  EXPECT_FALSE(q.Over_Size());
  q.Insert(Star(3, 799, 1000, 0));
  EXPECT_TRUE(q.Over_Size());
  const std::vector<Drawn_Entry> drawn = Drain(q);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].Records[0], 1);
  EXPECT_FALSE(drawn[0].Too_Faint);
  EXPECT_TRUE(drawn[1].Too_Faint);
  EXPECT_FALSE(drawn[2].Too_Faint);
}

TEST(Star_Queue_Test, OverflowDrawsABrightStarBeforeAnOlderFaintOneItOverlaps) {
  // Part 0: every insertion runs one step of the handling. The faint star
  // 1 comes first; the bright star 2 overlaps it and moves before it;
  // star 3 is far away and keeps its place.
  Star_Queue q(Settings(100, 0, 10, true));
  q.Insert(Star(1, 700, 1000, 1000));
  q.Insert(Star(2, 100, 1040, 1000));
  q.Insert(Star(3, 600, 5000, 5000));
  q.Insert(Star(4, 600, 9000, 9000));
  std::vector<std::int32_t> order;
  for (const Drawn_Entry& e : Drain(q)) order.push_back(e.Records[0]);
  EXPECT_EQ(order, (std::vector<std::int32_t>{2, 1, 3, 4}));
}

TEST(Star_Queue_Test, OverflowMovesOnlyWhenTheEstimateIsBelowBothSizesAndTheMargin) {
  // The estimate (|dx| + |dy|) 7 / 10, truncated, against the two sizes
  // and 15 units, tried on both sides of the boundary.
  const int sizes = Star_Size(Default_Scale, 100) + Star_Size(Default_Scale, 700) + 15;
  const int first_apart = (10 * sizes + 6) / 7;
  for (int dx = first_apart - 3; dx <= first_apart + 3; ++dx) {
    Star_Queue q(Settings(100, 0, 10, true));
    q.Insert(Star(1, 700, 1000, 1000));
    q.Insert(Star(2, 100, 1000 + dx / 2, 1000 + dx - dx / 2));
    q.Insert(Star(3, 600, 50000, 50000));
    q.Insert(Star(4, 600, 90000, 90000));
    std::vector<std::int32_t> order;
    for (const Drawn_Entry& e : Drain(q)) order.push_back(e.Records[0]);
    const bool overlap = dx * 7 / 10 < sizes;
    EXPECT_EQ(order, overlap ? (std::vector<std::int32_t>{2, 1, 3, 4}) : (std::vector<std::int32_t>{1, 2, 3, 4})) << dx;
    EXPECT_EQ(overlap, dx < first_apart) << dx;
  }
}

TEST(Star_Queue_Test, OverflowDropsEntriesAtOrBeyondTheLimit) {
  Star_Queue q(Settings(100, 0, 10, true));
  q.Insert(Star(1, 900, 0, 0));  // kept only as a possible component
  q.Insert(Star(2, 500, 5000, 0));
  EXPECT_EQ(q.Count(), 1);
  Drawn_Entry e;
  ASSERT_TRUE(q.Take_Oldest(e));
  EXPECT_EQ(e.Records[0], 2);
}

}  // namespace
