#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "refdata/JsonSyntax.h"

namespace {

// The quick pass may pass a file by the full parser only when the parser accepts it too.
TEST(JsonSyntax, PassesOnlyWhatTheParserAccepts) {
    struct Case {
        const char* text;
        bool plain;
    } cases[] = {
        {R"({"name": "Stage", "children": [{"position": [0, -6.5, 1.25]}, [], {}]})", true},
        {R"( [true, false, null, "a\"\\\/\b\f\n\r\t\u00e9", -0, 10.0] )", true},
        {"\"just a text\"\n", true},
        {"42", true},
        {"", false},
        {"   ", false},
        {"{", false},
        {"{\"a\": 1,}", false},
        {"[1,]", false},
        {"[1 2]", false},
        {"{\"a\" 1}", false},
        {"{1: 2}", false},
        {"{\"a\": 1}}", false},
        {"[1]]", false},
        {"{\"a\": [1}", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[-]", false},
        {"[+1]", false},
        {"[tru]", false},
        {"[truex]", false},
        {"[nul]", false},
        {"\"unclosed", false},
        {"\"tab\there\"", false},
        {"\"\\x\"", false},
        {"\"\\u12G4\"", false},
        {"\"\\u12\"", false},
        {"{} {}", false},
        {"{\"name\": ", false},
        // valid, but left to the parser: exponents, surrogates, non-ASCII bytes, a byte-order mark
        {"[1e3]", false},
        {"[1e999]", false},
        {"\"\\ud83d\\ude00\"", false},
        {"\"caf\xc3\xa9\"", false},
        {"\xef\xbb\xbf{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlainlyValidJson(c.text), c.plain);
        if (c.plain) {
            EXPECT_TRUE(nlohmann::json::accept(c.text));
        }
    }
    // deep nesting needs no recursion
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(PlainlyValidJson(deep));
    EXPECT_FALSE(PlainlyValidJson(deep + "]"));
}

// Every shipped JSON file takes the quick path, so the start-up check stays cheap.
TEST(JsonSyntax, PassesEveryShippedFile) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(FT_ASSETS_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_TRUE(PlainlyValidJson(text)) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 100);
}

}  // namespace
