/*
 * Runs the built game binary as a separate process with various flags and checks its exit status,
 * its output and the files it leaves. Farmtower builds the shell command and returns status and
 * output, which the tests then compare. Status 2 is expected for malformed flags and status 1 for
 * a missing folder or template. The output, image and save paths contain the process id, so test
 * processes running side by side keep apart there.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status;
    std::string output;
};

// The shell gets args unquoted, so spaces split it into flags and a path with a space would break.
RunResult Farmtower(const std::string& args) {
    fs::path out = fs::temp_directory_path() / ("ft_cli_" + std::to_string(::getpid()) + ".txt");
    // Points the per-user data folder into the temporary directory, away from the real one; stderr
    // joins stdout so that one file holds both.
    std::string cmd = std::string("XDG_DATA_HOME=") + fs::temp_directory_path().string() + "/ft_cli_data " +
                      FT_FARMTOWER_BIN + " " + args + " > " + out.string() + " 2>&1";
    int raw = std::system(cmd.c_str());
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    fs::remove(out);
    // -1 matches no expected status, so a run that did not exit normally fails the check.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text};
}

TEST(CommandLine, HelpListsTheFlags) {
    RunResult r = Farmtower("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* flag : {"--headless", "--seconds", "--save", "--assets", "--seed", "--log-level"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, MalformedFlagsExitWithUsage) {
    EXPECT_EQ(Farmtower("--no-such-flag").status, 2);
    EXPECT_EQ(Farmtower("--seconds abc").status, 2);
    EXPECT_EQ(Farmtower("--log-level loud").status, 2);
    // In turn: no height, too small, a third part, a capital X, a negative width, too large a
    // height.
    for (const char* size : {"720", "10x10", "720x1280x3", "720X1280", "-5x900", "720x99999"})
        EXPECT_EQ(Farmtower(std::string("--headless --size ") + size).status, 2) << size;
}

// --size sets the screen: the headless frame comes out at that size.
TEST(CommandLine, SizeSetsTheHeadlessFrame) {
    fs::path png = fs::temp_directory_path() / ("ft_cli_size_" + std::to_string(::getpid()) + ".png");
    fs::path save = fs::temp_directory_path() / ("ft_cli_size_" + std::to_string(::getpid()) + ".db");
    RunResult r = Farmtower("--headless --seconds 0.5 --size 960x540 --screenshot " + png.string() +
                            " --save " + save.string());
    EXPECT_EQ(r.status, 0) << r.output;
    // The PNG header holds the width and height as big-endian 32-bit numbers at bytes 16 and 20.
    std::ifstream in(png, std::ios::binary);
    // Zeroed, so a missing or short image fails the size checks instead of comparing stray bytes.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // For 960 the four bytes are 0, 0, 3 and 192, and 3 x 256 + 192 = 960.
    auto at = [&](int i) { return (head[i] << 24) | (head[i + 1] << 16) | (head[i + 2] << 8) | head[i + 3]; };
    EXPECT_EQ(at(16), 960);
    EXPECT_EQ(at(20), 540);
    fs::remove(png);
    // SQLite may leave these side files next to the database; removing one that does not exist is
    // no error.
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(fs::path(save.string() + s));
}

TEST(CommandLine, AMissingAssetsFolderIsAClearError) {
    RunResult r = Farmtower("--headless --assets /no/such/folder");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("Assets folder not found"), std::string::npos);
}

TEST(CommandLine, HeadlessRunStartsAndQuits) {
    fs::path save = fs::temp_directory_path() / ("ft_cli_save_" + std::to_string(::getpid()) + ".db");
    RunResult r = Farmtower("--headless --seconds 2 --seed 5 --save " + save.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(" Launch Awake Begin......"), std::string::npos);
    EXPECT_TRUE(fs::exists(save));
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(fs::path(save.string() + s));
}

// --scene shows a template instead of the game; a missing template is a clear error.
TEST(CommandLine, SceneFlagRendersATemplateAndRefusesAMissingOne) {
    fs::path dir = fs::temp_directory_path() / ("ft_cli_scene_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path shot = dir / "scene.png", save = dir / "save.db";
    RunResult r = Farmtower("--headless --scene Prefab/Test3D/TestScene --seconds 1 --screenshot " +
                            shot.string() + " --save " + save.string());
    EXPECT_EQ(r.status, 0) << r.output;
    // file_size throws on a missing file, so that case counts as 0 and fails the check.
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 10000u);
    EXPECT_EQ(r.output.find("Launch Awake"), std::string::npos);  // the game itself did not start
    EXPECT_EQ(r.output.find("no receiver"), std::string::npos);
    RunResult missing =
        Farmtower("--headless --scene Prefab/NoSuchScene --seconds 1 --save " + save.string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("Scene template not found or not valid: Prefab/NoSuchScene"),
              std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
