/*
 * These tests cover a collection of helpers for random choice, interpolation, delayed calls,
 * geometry and colours. Random results are checked by repetition, by weights that leave a single
 * outcome, or by a ratio with a tolerance. Much of the rest fixes what comes back for empty,
 * mismatched or malformed input.
 */
#include <gtest/gtest.h>

#include "framework/ToolMgr.h"
#include "support/GameFixture.h"

namespace {

class ToolMgrTest : public GameFixture {
protected:
    ToolMgr& tool() { return ToolMgr::Instance(); }
};

TEST_F(ToolMgrTest, RangesIncludeWhatTheySay) {
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(tool().RangeWithMax(3, 3), 3);
        EXPECT_EQ(tool().Range(3, 3), 3);
        // When the upper bound is below the lower one, the first argument comes back.
        EXPECT_EQ(tool().Range(5, 2), 5);
        // The first two entries are the inclusive bounds and the third is ignored: a result up to
        // 100 would fail the check below.
        int r = tool().RandomRange({2, 4, 100});
        EXPECT_TRUE(r >= 2 && r <= 4);
    }
    EXPECT_EQ(tool().RandomRange({9}), 9);
    EXPECT_EQ(tool().RandomRange({}), 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "getrandom list is null"));
}

TEST_F(ToolMgrTest, WeightedChoiceFollowsTheWeights) {
    std::vector<char> items{'a', 'b', 'c'};
    for (int i = 0; i < 100; ++i) EXPECT_EQ(tool().RandomWithWeight(items, {0, 5, 0}), 'b');
    int counts[2] = {0, 0};
    std::vector<int> two{0, 1};
    for (int i = 0; i < 8000; ++i) ++counts[tool().RandomWithWeight(two, {1, 3})];
    double ratio = static_cast<double>(counts[1]) / counts[0];
    // Weights 1 and 3 over 8000 draws should give about 2000 and 6000. The tolerance of 0.3 leaves
    // room for chance.
    EXPECT_NEAR(ratio, 3.0, 0.3);
    // With no weight to choose by, the result is the default value of the element type. When the
    // counts differ, as in the next check, it is the first item instead.
    EXPECT_EQ(tool().RandomWithWeight(items, {0, 0, 0}), '\0');
    EXPECT_EQ(tool().RandomWithWeight(items, {1, 1}), 'a');
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "list and weight count is unique"));
    // A single item is returned without looking at the weights, so the empty weight list does no
    // harm here.
    EXPECT_EQ(tool().RandomWithWeight(std::vector<char>{'z'}, {}), 'z');
}

TEST_F(ToolMgrTest, RandomAndRemoveTakesEachElementOnce) {
    std::vector<int> list{1, 2, 3, 4};
    std::vector<int> got;
    while (!list.empty()) got.push_back(tool().RandomAndRemove(list));
    // The draws come in random order, so they are sorted before comparing. The loop above ends
    // only because each call shortens the list it is given.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(tool().RandomAndRemove(list), 0);
}

TEST_F(ToolMgrTest, LerpTruncatesTowardsZero) {
    struct Case {
        int a, b;
        float t;
        int want;
    };
    // The step is truncated, not the sum. From 20 to 10 at 0.55 the step is -5.5, cut to -5, which
    // gives 15, whereas cutting the sum 14.5 would give 14. A t outside 0 to 1 is clamped, so 1.5
    // gives the end and -1 the start.
    for (auto c : {Case{10, 20, 0.55f, 15}, Case{10, 20, 1.5f, 20}, Case{20, 10, 0.55f, 15},
                   Case{10, 20, -1, 10}, Case{0, 3, 0.99f, 2}})
        EXPECT_EQ(ToolMgr::Lerp(c.a, c.b, c.t), c.want) << c.a << " " << c.b << " " << c.t;
    EXPECT_EQ(ToolMgr::Lerp(std::int64_t{0}, std::int64_t{10'000'000'000}, 0.5f), 5'000'000'000);
}

TEST_F(ToolMgrTest, DelayCallBackWaitsGameTime) {
    int called = 0;
    tool().DelayCallBack([&] { ++called; }, 1.0f);
    eng->RunFor(0.9);
    EXPECT_EQ(called, 0);
    eng->RunFor(0.2);
    EXPECT_EQ(called, 1);
    tool().DelayCallBack(nullptr, 0.1f);  // nothing to call: no harm
    eng->RunFor(0.2);
}

TEST_F(ToolMgrTest, GeometryHelpers) {
    // With true the point turns in the x-z plane: the offset (1, 0) from the centre becomes (0,
    // 1), giving x = 1 and z = 2.
    glm::vec3 p = ToolMgr::GetRotPos({2, 5, 1}, {1, 5, 1}, 90, true);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.z, 2, 1e-5);
    EXPECT_EQ(p.y, 5);
    glm::vec3 q = ToolMgr::GetRotPos({2, 0, 7}, {1, 0, 3}, 90, false);
    EXPECT_NEAR(q.x, 1, 1e-5);
    EXPECT_NEAR(q.y, 1, 1e-5);
    // With false the turn is in the x-y plane, and z comes from the centre (3), not from the point
    // (7).
    EXPECT_EQ(q.z, 3);
    auto pts = ToolMgr::Bezier({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 4);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts.front(), glm::vec3(0, 0, 0));
    EXPECT_EQ(pts.back(), glm::vec3(2, 0, 0));
    // The points are not spread evenly from start to end: that would put index 2 at t = 2/3, with
    // y near 0.89. Here it sits at the middle of the curve, where y = 2 * 0.5 * 0.5 * 2 = 1.
    EXPECT_NEAR(pts[2].y, 1.0f, 1e-5);  // t = 0.5
    auto circle = ToolMgr::GetCirclePoint({0, 0}, 2, 4);
    ASSERT_EQ(circle.size(), 4u);
    // The circle starts at the top, at (0, 2), and goes clockwise, so a quarter turn later it is
    // at (2, 0).
    EXPECT_NEAR(circle[0].y, 2, 1e-5);
    EXPECT_NEAR(circle[1].x, 2, 1e-5);
}

TEST_F(ToolMgrTest, HtmlColours) {
    glm::vec4 c = ToolMgr::HexToColor("#58C3FFFF");
    EXPECT_NEAR(c.r, 0x58 / 255.0f, 1e-6);
    EXPECT_NEAR(c.b, 1.0f, 1e-6);
    // The alpha part is read but not written back, so eight digits come out as six.
    EXPECT_EQ(ToolMgr::ColorToHex(c), "58C3FF");
    // In the short form each digit is doubled, so F00 becomes FF0000. Five digits fit no form,
    // which is why the last case logs an error.
    EXPECT_EQ(ToolMgr::ColorToHex(ToolMgr::HexToColor("#F00")), "FF0000");
    EXPECT_EQ(ToolMgr::ColorToHex(ToolMgr::HexToColor("orange")), "FFA500");
    ToolMgr::HexToColor("#12345");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Hex #12345 To Color Failed!"));
}

}  // namespace
