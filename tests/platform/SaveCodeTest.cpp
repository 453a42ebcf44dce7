/*
 * Checks the text form of a save: Encode turns rows into a code and Decode turns it back or
 * refuses it with a reason. Both directions are tested with mixed rows, then codes are altered,
 * cut and forged.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/SaveCode.h"

using engine::SaveCode;

namespace {

// Covers the edges of each kind: the lowest 32-bit int, a float with no exact binary form, quotes,
// multi-byte characters and empty text.
std::vector<SaveCode::Row> SampleRows() {
    return {{"Gold", std::string("123456789012345678")},
            {"CUR_WORLD_ID_KEY", 101},
            {"Neg", -2147483647 - 1},
            {"Ratio", 0.1f},
            {"Name", std::string("Hühnerfarm \"1\" 🐔")},
            {"Empty", std::string()}};
}

}  // namespace

TEST(SaveCode, RoundTripKeepsEveryRowAndItsKind) {
    auto rows = SampleRows();
    std::string code = SaveCode::Encode(rows);
    EXPECT_EQ(code.rfind("FT1-", 0), 0u);
    auto back = SaveCode::Decode(code);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.rows, rows);
    // Line breaks and spaces picked up while copying are ignored.
    std::string wrapped;
    for (std::size_t i = 0; i < code.size(); ++i)
        wrapped += (i % 20 == 19) ? std::string(1, code[i]) + "\n  " : std::string(1, code[i]);
    EXPECT_TRUE(SaveCode::Decode(wrapped).ok());
    EXPECT_TRUE(SaveCode::Decode(SaveCode::Encode({})).ok());
}

TEST(SaveCode, EveryOneCharacterChangeIsRefused) {
    std::string code = SaveCode::Encode(SampleRows());
    for (std::size_t i = 0; i < code.size(); ++i) {
        std::string bad = code;
        // Writes B where an A already stands, so every round really changes the code.
        bad[i] = bad[i] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(SaveCode::Decode(bad).ok()) << "position " << i;
    }
}

TEST(SaveCode, ForeignTruncatedAndNewerCodesSayWhy) {
    std::string code = SaveCode::Encode(SampleRows());
    struct Case {
        std::string code;
        std::string says;
    } cases[] = {
        {"", "not a Farm Tower save code"},
        {"hello world", "not a Farm Tower save code"},
        {"FTx-abc-00000000", "not a Farm Tower save code"},
        {"FT2" + code.substr(3), "another version"},
        {code.substr(0, code.size() / 2), "incomplete"},
        {code.substr(0, code.size() - 12) + code.substr(code.size() - 9), "damaged"},
        {code.substr(0, code.size() - 1), "incomplete"},
        {"FT1-" + std::string(40, '!') + "-00000000", "damaged"},
    };
    // Dropping three characters before the last nine keeps the closing check whole, so that code
    // is "damaged"; losing the final character makes it "incomplete". A refused code must hand
    // over no rows, not even those read before the error.
    for (const auto& c : cases) {
        auto r = SaveCode::Decode(c.code);
        EXPECT_FALSE(r.ok()) << c.code;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.code << " -> " << r.error;
        EXPECT_TRUE(r.rows.empty());
    }
}
