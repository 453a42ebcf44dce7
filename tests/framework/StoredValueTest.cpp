/*
 * These tests check how saved values are read back when the stored data may be damaged or out of
 * range. Ints and time stamps are pulled into their range, amounts outside theirs give the
 * fallback, and in both cases an error naming the key is logged while the stored value stays
 * untouched. The tables clear the log before each row, so a logged line belongs to that row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "framework/LocalSave.h"
#include "framework/StoredValue.h"
#include "support/GameFixture.h"

namespace {

class StoredValueTest : public GameFixture {
protected:
    // Whether a line of that level names the key.
    bool Logged(engine::LogLevel level, std::string_view key) const {
        // Searches everything logged since the last Clear, and finds the key anywhere within the
        // text of a line.
        for (const auto& line : log.Lines())
            if (line.level == level && line.text.find(key) != std::string::npos) return true;
        return false;
    }
};

TEST_F(StoredValueTest, IntsAreClampedIntoTheirRange) {
    struct Case {
        int stored, lo, hi, read;
    } cases[] = {
        {7, 0, 25, 7},  {25, 0, 25, 25}, {9999, 0, 25, 25},
        {-3, 0, 25, 0}, {0, 1, 25, 1},   {std::numeric_limits<int>::min(), 1, 5, 1},
        {3, 0, -1, 0},  // a broken table's maximum below zero: the range is just its bottom
    };
    for (const auto& c : cases) {
        log.Clear();
        LocalSave::SetInt("lv", c.stored);
        EXPECT_EQ(StoredValue::Int("lv", 0, c.lo, c.hi), c.read) << c.stored;
        // An error is due exactly when the value read differs from the stored one, so the table
        // needs no column for it. 25 in the range 0 to 25 is silent, while 9999 becomes 25 and is
        // logged.
        EXPECT_EQ(Logged(engine::LogLevel::Error, "lv"), c.read != c.stored) << c.stored;
        EXPECT_EQ(LocalSave::GetInt("lv", 0), c.stored) << "the stored value stays";
    }
    EXPECT_EQ(StoredValue::Int("missing", 1, 1, 25), 1);
}

TEST_F(StoredValueTest, StampsAreWholeNumbersInsideWhatTheGameCanHaveWritten) {
    // Passed in as the upper limit, so the results do not depend on the real clock.
    const std::int64_t now = 1'800'000'000;
    struct Case {
        std::string stored;
        std::int64_t read;
        bool logged;
    } cases[] = {
        {"1799999000", 1'799'999'000, false},
        {"0", 0, false},
        {"9223372036854775807", now, true},  // an end far in the future
        {"-9223372036854775808", 0, true},   // before 1970
        {"99999999999999999999", 0, true},   // beyond 64 bits
        {"17e8", 0, true},
        {"", 0, true},
        {" 5", 0, true},
    };
    for (const auto& c : cases) {
        log.Clear();
        LocalSave::SetString("t", c.stored);
        // Text that parses is clamped between 0 and now, so the largest 64-bit number gives now.
        // Text that is not wholly a number, such as 17e8, gives the fallback, even though it could
        // be read as 1,700,000,000.
        EXPECT_EQ(StoredValue::Stamp("t", 0, now), c.read) << c.stored;
        EXPECT_EQ(Logged(engine::LogLevel::Error, "t"), c.logged) << c.stored;
    }
    LocalSave::SetInt("t", 1'700'000'000);  // an int where text is written: read, with a warning
    // Cleared after the write, so the warning checked below can only come from the read.
    log.Clear();
    EXPECT_EQ(StoredValue::Stamp("t", 0, now), 1'700'000'000);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "t"));
    EXPECT_EQ(StoredValue::Stamp("never", 0, now), 0);
}

// Unlike ints, an amount out of range is not moved to the nearest limit: 1e300 is accepted, but
// 1e301 gives the fallback 0 and not 1e300. 1e999 is too large for a double and is refused as
// well.
TEST_F(StoredValueTest, AmountsThatAreNotFiniteOrOutOfRangeAreRefusedByName) {
    struct Case {
        std::string stored;
        double read;
    } cases[] = {
        {"12345", 12345}, {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1e300", 1e300}, {"-1e308", 0},
        {"-1", 0},        {"1e301", 0},
        {"1e999", 0},     {"inf", 0},
        {"nan", 0},       {"lots", 0},
    };
    for (const auto& c : cases) {
        log.Clear();
        LocalSave::SetString("Gold", c.stored);
        EXPECT_EQ(StoredValue::Amount("Gold", 0), c.read) << c.stored;
        // Works because no row stores a valid zero: here 0 always means refused. A row with a
        // proper "0" would need its own column for the expected log.
        EXPECT_EQ(Logged(engine::LogLevel::Error, "Gold"), c.read == 0) << c.stored;
        EXPECT_EQ(LocalSave::GetString("Gold", ""), c.stored) << "the stored text stays";
    }
    // Written straight to the engine's preferences, past LocalSave, to put an int under a key that
    // otherwise holds text.
    eng->prefs().SetInt("Gold", 500);  // another kind: read, not turned into 0
    log.Clear();
    EXPECT_EQ(StoredValue::Amount("Gold", 0), 500);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Gold"));
    EXPECT_EQ(StoredValue::Amount("missing", 7), 7);
}

}  // namespace

// A 2 MB text in a key was logged whole each time it was read (a 26 MB log per start); every
// reader now logs its first bytes and its length.
TEST_F(StoredValueTest, AHugeStoredTextIsLoggedAsAShortExcerpt) {
    // Begins with digits, so a number parser gets started before it meets the letters. The total
    // is 5 + 2,097,152 = 2,097,157 bytes.
    const std::string huge = "12abc" + std::string(2u << 20, 'x');
    struct Case {
        const char* reader;
        // A plain function pointer is enough because the lambdas capture nothing. Their results
        // are thrown away, since this test looks at the log alone.
        void (*read)();
    } cases[] = {
        {"an amount", [] { (void)StoredValue::Amount("big", 0); }},
        {"a time stamp", [] { (void)StoredValue::Stamp("big", 0, 100); }},
        {"an int", [] { (void)LocalSave::GetInt("big", 0); }},
        {"a float", [] { (void)LocalSave::GetFloat("big", 0); }},
        {"a list", [] { (void)LocalSave::GetList<int>("big"); }},
    };
    LocalSave::SetString("big", huge);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        log.Clear();
        c.read();
        ASSERT_FALSE(log.Lines().empty());
        for (const auto& line : log.Lines()) {
            EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 200);
            // A line that quotes the text must also give its full length, so a reader of the log
            // can tell that it was cut. Lines without the excerpt need only be short.
            if (line.text.find("12abc") != std::string::npos) {
                EXPECT_NE(line.text.find(std::to_string(huge.size()) + " bytes"), std::string::npos)
                    << line.text;
            }
        }
    }
    EXPECT_EQ(LocalSave::GetString("big", ""), huge) << "the stored value stays";
    EXPECT_EQ(engine::Log::Excerpt("short"), "short");
}
