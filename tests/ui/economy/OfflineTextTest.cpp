/*
 * Checks the sentence that tells how long the player was away and how much of it is paid.
 */
#include <gtest/gtest.h>

#include "ui/economy/OfflineWindow.h"

namespace {

TEST(OfflineText, SaysHowLongTheAbsenceWasAndWhatThePayCovers) {
    // Times are in seconds; 3600 + 300 reads "1 h 5 min", and zero minutes are left out.
    struct Case {
        std::int64_t away, paid;
        const char* want;
    } cases[] = {
        {4 * 3600 + 12 * 60, 300, "Away 4 h 12 min: paid for 5 min, managers can raise it"},
        {7 * 60, 7 * 60, "Away 7 min: all of it paid"},
        {2 * 3600, 3600 + 300, "Away 2 h: paid for 1 h 5 min, managers can raise it"},
        {45, 45, "Away 45 s: all of it paid"},
    };
    for (const auto& c : cases) EXPECT_EQ(OfflineWindow::AwayText(c.away, c.paid), c.want) << c.away;
}

}  // namespace
