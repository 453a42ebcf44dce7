#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "PacingPlayer.h"
#include "platform/log/Log.h"

namespace {

PacingOptions Shipped() {
    engine::Log::SetStderr(false);
    PacingOptions o;
    o.assets = FT_ASSETS_DIR;
    return o;
}

// A few minutes of the scripted player on the shipped tables, with the scene's own strikes.
TEST(PacingPlayerTest, FirstFloorsOpenInOrderAndTheScenesStrikesPay) {
    PacingOptions o = Shipped();
    o.maxPlaySeconds = 10 * 60.0;
    o.stopAtFloors = 3;
    PacingResult r = RunPacing(o);
    ASSERT_TRUE(r.booted);
    const PacingMilestone* first = r.Find("floor 1");
    const PacingMilestone* second = r.Find("floor 2");
    const PacingMilestone* third = r.Find("floor 3");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr) << "floor 2 not open after " << FormatDuration(r.playSeconds);
    ASSERT_NE(third, nullptr) << "three floors not open after " << FormatDuration(r.playSeconds);
    EXPECT_LT(first->playSeconds, 10.0);
    EXPECT_LE(first->playSeconds, second->playSeconds);
    EXPECT_LE(second->playSeconds, third->playSeconds);
    EXPECT_GE(r.floorsOpen, 3);
    // The workers strike the victims the real line sends, and the strikes pay what the floors'
    // income figures say; the line gets upgraded so the upper floors see victims too.
    EXPECT_GT(r.strikes, 50);
    // (A new floor's first strike comes early and pays for time it did not wait: a short run
    // earns a little more than the figures, a long one the figures; the stand-in that lost the
    // victims to the scene earned 0.)
    EXPECT_GT(r.strikeShare, 0.9);
    EXPECT_LT(r.strikeShare, 1.5);
    EXPECT_GT(r.victimLevels, 0);
}

// Mixed play with short sessions: the timeline keeps the shared format, a sample at least every
// minute (absences included) and one at each milestone.
TEST(PacingPlayerTest, TimelineSamplesEveryMinuteAndAtEachMilestone) {
    PacingOptions o = Shipped();
    o.mixed = true;
    o.sessionSeconds = 4 * 60.0;
    o.sessionsPerDay = 24;  // 56 minutes away after each session
    o.maxGameSeconds = 3 * 3600.0;
    std::ostringstream out;
    o.timeline = &out;
    PacingResult r = RunPacing(o);
    ASSERT_TRUE(r.booted);

    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_GT(lines.size(), 150u);
    const std::vector<std::string> keys{"time",   "play",      "cash",  "income",
                                        "floors", "prestiges", "world", "factory"};
    double lastTime = 0, lastPlay = 0, away = 0;
    for (const auto& s : lines) {
        for (const auto& k : keys) ASSERT_TRUE(s.contains(k) && s[k].is_number()) << k << " in " << s.dump();
        for (const auto& [k, v] : s.items())
            EXPECT_TRUE(k == "event" || std::find(keys.begin(), keys.end(), k) != keys.end()) << k;
        double t = s["time"], play = s["play"];
        EXPECT_GE(t, lastTime);
        EXPECT_LE(t - lastTime, 60.0 + 1e-6) << "no sample between " << lastTime << " and " << t;
        EXPECT_GE(play, lastPlay - 1e-6);
        EXPECT_LE(play - lastPlay, t - lastTime + 1e-6);
        away += (t - lastTime) - (play - lastPlay);
        EXPECT_EQ(s["world"], 100);
        lastTime = t;
        lastPlay = play;
    }
    EXPECT_NEAR(lastTime, r.gameSeconds, 1e-6);
    EXPECT_NEAR(lastPlay, r.playSeconds, 1e-3);
    EXPECT_GT(away, 2 * 3600.0 - 60);  // the absences are on the timeline
    // Each milestone is a sample with its event, at its time.
    ASSERT_NE(r.Find("prestige 1"), nullptr);
    ASSERT_NE(r.Find("factory 1"), nullptr);
    for (const auto& m : r.milestones) {
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const nlohmann::json& s) { return s.value("event", "") == m.what; });
        ASSERT_NE(it, lines.end()) << m.what;
        EXPECT_NEAR((*it)["time"].get<double>(), m.gameSeconds, 1e-6) << m.what;
        EXPECT_NEAR((*it)["play"].get<double>(), m.playSeconds, 1e-6) << m.what;
    }
    const nlohmann::json* second = nullptr;
    for (const auto& s : lines)
        if (s.value("event", "") == "floor 2") second = &s;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((*second)["floors"], 2);
}

}  // namespace
