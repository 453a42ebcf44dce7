#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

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
        SaveCode::Refusal refusal;
    } cases[] = {
        {"", "not a Farm Tower save code", SaveCode::Refusal::NotACode},
        {"hello world", "not a Farm Tower save code", SaveCode::Refusal::NotACode},
        {"FTx-abc-00000000", "not a Farm Tower save code", SaveCode::Refusal::NotACode},
        {"FT2" + code.substr(3), "another version", SaveCode::Refusal::OtherVersion},
        {code.substr(0, code.size() / 2), "incomplete", SaveCode::Refusal::Incomplete},
        {code.substr(0, code.size() - 12) + code.substr(code.size() - 9), "damaged",
         SaveCode::Refusal::Damaged},
        {code.substr(0, code.size() - 1), "incomplete", SaveCode::Refusal::Incomplete},
        {"FT1-" + std::string(40, '!') + "-00000000", "damaged", SaveCode::Refusal::Damaged},
    };
    for (const auto& c : cases) {
        auto r = SaveCode::Decode(c.code);
        EXPECT_FALSE(r.ok()) << c.code;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.code << " -> " << r.error;
        EXPECT_EQ(r.refusal, c.refusal) << c.code;
        EXPECT_TRUE(r.rows.empty());
    }
}

namespace {

// A code around any text, made as the game makes one: for codes the game itself never writes.
std::string CodeOfText(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<unsigned char> packed(size);
    compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 9);
    packed.resize(size);
    return SaveCode::CodeOfPacked(packed);
}

long PeakKilobytes() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

}  // namespace

// Codes that cost memory: each once grew the process past 1 GB (a 16 KB code inflating to 16
// million "[", millions of nested or empty lists) or made a value the save would misread. Each is
// refused now, with the reason, and the process grows by a few MB at most.
TEST(SaveCode, CodesPastTheBoundsAreRefusedWithoutEatingMemory) {
    std::string rows;
    for (int i = 0; i < 60000; ++i) rows += (i ? "," : "") + fmt::format("[\"k{}\",\"int\",1]", i);
    struct Case {
        const char* name;
        std::string code;
        const char* says;
        SaveCode::Refusal refusal = SaveCode::Refusal::Damaged;
    } cases[] = {
        {"16 million [ inflated", CodeOfText(std::string(16u << 20, '[')), "too large",
         SaveCode::Refusal::TooLarge},
        {"1.5 million nested lists", CodeOfText(std::string(3u << 19, '[') + std::string(3u << 19, ']')),
         "malformed"},
        {"1 million empty lists",
         CodeOfText("[" +
                    [] {
                        std::string s;
                        for (int i = 0; i < 1000000; ++i) s += i ? ",[]" : "[]";
                        return s;
                    }() +
                    "]"),
         "malformed"},
        {"60,000 rows", CodeOfText("[" + rows + "]"), "more than 50000 values", SaveCode::Refusal::TooLarge},
        {"a row one level deeper", CodeOfText(R"([["Gold","text",["1"]]])"), "malformed"},
        {"an object for the list", CodeOfText(R"({"Gold":"1"})"), "malformed"},
        {"a code past 8 MB", "FT1-" + std::string(9u << 20, 'A') + "-00000000", "too large",
         SaveCode::Refusal::TooLarge},
        {"a float past the float range (1e39 read as infinity)", CodeOfText(R"([["Ratio","float",1e39]])"),
         "not a float"},
        {"a key with U+0000 (read back as \"Diamond\")", CodeOfText(R"([["Diamond\u0000","text","77777"]])"),
         "U+0000"},
        {"a text with U+0000", CodeOfText(R"([["Gold","text","1\u00005"]])"), "U+0000"},
        {"an int past 32 bits", CodeOfText(R"([["CountMinute","int",4294967296]])"), "not a int"},
        {"text after the list", CodeOfText(R"([["Gold","text","1"]] [])"), "no list of values"},
    };
    long before = PeakKilobytes();
    for (auto& c : cases) {
        auto r = SaveCode::Decode(c.code);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.name << " -> " << r.error;
        EXPECT_EQ(r.refusal, c.refusal) << c.name;
        EXPECT_TRUE(r.rows.empty()) << c.name;
        c.code = {};
    }
    // The test's own inputs take about 40 MB; the decoder's work stays within a few times its bounds.
    EXPECT_LT(PeakKilobytes() - before, 160 * 1024);
    // The bounds themselves still take a save of their size.
    EXPECT_TRUE(SaveCode::Decode(CodeOfText(R"([["Ratio","float",3.4e38],["Gold","text","1"]])")).ok());
}

// A code file is read only up to the bound: a sparse 2 GiB file and /dev/zero are refused unread.
TEST(SaveCode, CodeFilesPastTheBoundAreNotReadWhole) {
    namespace fs = std::filesystem;
    fs::path sparse = fs::temp_directory_path() / ("ft_code_sparse_" + std::to_string(::getpid()));
    { std::ofstream(sparse) << ""; }
    fs::resize_file(sparse, 2ull << 30);
    for (fs::path file : {sparse, fs::path("/dev/zero")}) {
        std::string text, error;
        EXPECT_FALSE(SaveCode::ReadFile(file, text, error)) << file;
        EXPECT_NE(error.find("too large"), std::string::npos) << error;
        EXPECT_TRUE(text.empty());
    }
    fs::remove(sparse);
    std::string text, error;
    EXPECT_FALSE(SaveCode::ReadFile(fs::temp_directory_path(), text, error));
}
