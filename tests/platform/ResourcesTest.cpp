/*
 * Checks how Resources lists and reads files, on a real folder tree. Each test gets a fresh
 * temporary root, fills it through Write and only then asks a Resources built on it; TearDown
 * deletes the tree.
 */
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ft_resources_XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so root can be taken from it only
        // afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed clean-up from throwing; links are removed, not
        // followed.
        fs::remove_all(root, ec);
    }
    void Write(const fs::path& relative, const std::string& bytes) {
        fs::create_directories((root / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a test reads it.
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    fs::path root;
};

// The start-up check finds every JSON file this way: nested folders, sorted, names that only end
// in the extension, links to files but not into linked folders.
TEST_F(ResourcesTest, ListsEveryFileOfTheExtensionBelowTheRoot) {
    Write("b.json", "{}");
    Write("a/deep/er/c.json", "{}");
    Write("a/z.json", "{}");
    Write("a/notes.jsonx", "");
    // A name that is just ".json" counts as having no extension, while "..json" has the stem "."
    // and is listed.
    Write("a/.json", "");
    Write("a/..json", "");
    Write("Z.json", "");
    fs::create_directories(root / "a/folder.json");
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside/hidden.json") << "{}";
    // hidden.json must appear once, under outside, and not again through this link.
    fs::create_directory_symlink(root / "outside", root / "a/linked");
    fs::create_symlink(root / "b.json", root / "a/link.json");
    fs::create_symlink(root / "nowhere.json", root / "a/dangling.json");

    engine::Resources res(root);
    // Byte order: capital Z sorts before a, and a dot before letters.
    std::vector<std::string> expected = {"Z.json",   "a/..json", "a/deep/er/c.json",   "a/link.json",
                                         "a/z.json", "b.json",   "outside/hidden.json"};
    EXPECT_EQ(res.ListFiles(".json"), expected);
    EXPECT_EQ(res.ListFiles(".jsonx"), std::vector<std::string>{"a/notes.jsonx"});
    // A missing root gives an empty list, not an error.
    EXPECT_TRUE(engine::Resources(root / "missing").ListFiles(".json").empty());
}

TEST_F(ResourcesTest, ReadsWholeFilesAndRefusesPathsOutside) {
    std::string big;
    for (int i = 0; i < 300000; ++i) big.push_back(static_cast<char>('a' + i % 26));
    // A zero byte in the middle shows up any read that treats the content as a C string.
    big[1000] = '\0';
    Write("big.bin", big);
    Write("empty.txt", "");
    Write("refdata/table.txt", "id\tname\n");
    Write("refdata/plain", "no extension");
    engine::Resources res(root);
    EXPECT_EQ(res.ReadFile("big.bin"), big);
    // An empty file is an empty string; only a missing one is nullopt.
    EXPECT_EQ(res.ReadFile("empty.txt"), std::string());
    EXPECT_EQ(res.ReadFile("missing.txt"), std::nullopt);
    // The name is given without .txt, yet a file that has no extension is found too.
    EXPECT_EQ(res.LoadText("refdata/table"), "id\tname\n");
    EXPECT_EQ(res.LoadText("refdata/plain"), "no extension");
    // "a/../../x" starts inside but climbs one level above the root.
    for (const char* outside : {"../x", "/etc/passwd", "a/../../x", ""})
        EXPECT_EQ(res.ReadFile(outside), std::nullopt);
}

}  // namespace
