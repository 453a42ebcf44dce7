/*
 * Checks the engine's seeded random numbers against pinned values, against their bounds and, where
 * the standard library is libstdc++, against its own distributions. The first two checks draw
 * mostly through engine::Random; the last feeds standard generators straight into the
 * engine::uniform mappings. Each draw moves a generator on, so the order of calls is part of what
 * the tests expect.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Pinned draws of seed 1: the web build (libc++) must give these same numbers.
TEST(RandomTest, SeedOneGivesTheSameNumbersOnEveryStandardLibrary) {
    engine::Random r(1);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(r.Range(0, 100));
    ints.push_back(r.Range(-5, 3));
    // The widest range: hi - lo is 4294967295, which does not fit in an int.
    ints.push_back(r.Range(INT32_MIN, INT32_MAX));
    EXPECT_EQ(ints, (std::vector<int>{13, 13, 45, 2, 35, 91, -2, -1827830535}));
    std::vector<float> floats;
    for (int i = 0; i < 4; ++i) floats.push_back(r.Value());
    floats.push_back(r.Range(2.0f, 4.0f));
    // Hex literals spell each float exactly, so no tolerance is needed; the last one is about
    // 3.58.
    EXPECT_EQ(floats, (std::vector<float>{0x1.23c302p-1f, 0x1.453d06p-1f, 0x1.6e6678p-4f, 0x1.1cc37cp-1f,
                                          0x1.ca26a2p+1f}));
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    engine::Random r(7);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range gives back its lower bound.
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 10000; ++i) {
        int n = r.Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        float f = r.Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    // UINT64_MAX rounds up to 2^64 as a float, so plain scaling would give exactly 1.
    EXPECT_LT(engine::uniform::Unit64(UINT64_MAX), 1.0f);
    // minstd_rand yields 1 to 2147483646, so these two lines test both ends.
    EXPECT_LT(engine::uniform::UnitMinstd(2147483646u), 1.0f);
    EXPECT_EQ(engine::uniform::UnitMinstd(1u), 0.0f);
}

#ifdef __GLIBCXX__
// The mappings were chosen to keep libstdc++'s numbers, so desktop saves and pictures stay.
TEST(RandomTest, MappingsGiveWhatLibstdcxxGave) {
    for (std::uint64_t seed : {1ull, 2ull, 99ull, 123456789ull}) {
        // Twins from one seed: Below must also use up as many raw draws as the distribution, or
        // every later comparison is out of step.
        std::mt19937_64 a(seed), b(seed);
        for (auto [lo, hi] :
             {std::pair{0, 1}, {0, 2}, {0, 7}, {-100, 100}, {3, 1000000}, {INT32_MIN, INT32_MAX}}) {
            for (int i = 0; i < 500; ++i) {
                // The standard distribution includes its upper bound, hence hi - 1.
                int expected = std::uniform_int_distribution<int>(lo, hi - 1)(a);
                ASSERT_EQ(static_cast<std::int64_t>(lo) +
                              static_cast<std::int64_t>(engine::uniform::Below(
                                  b, static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo))),
                          expected);
            }
        }
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(engine::uniform::Unit64(b()), std::uniform_real_distribution<float>(0.0f, 1.0f)(a));
        std::minstd_rand c(static_cast<std::uint32_t>(seed)), d(static_cast<std::uint32_t>(seed));
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(engine::uniform::UnitMinstd(static_cast<std::uint32_t>(d())),
                      std::uniform_real_distribution<float>(0.0f, 1.0f)(c));
    }
    // the biased-product rejection path: a span just above half the range
    std::mt19937_64 a(5), b(5);
    // This span fits into 2^64 once with nearly half left over, so about every second raw draw
    // must be rejected.
    std::uint64_t span = (UINT64_MAX / 2) + 12345;
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(engine::uniform::Below(b, span),
                  std::uniform_int_distribution<std::uint64_t>(0, span - 1)(a));
}
#endif

}  // namespace
