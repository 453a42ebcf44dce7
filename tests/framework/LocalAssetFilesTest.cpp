/*
 * Writes a picture as a PNG through the asset manager and reads it back, then hands the manager
 * files and pictures that it must refuse. The fixture points the engine's assets at a temporary
 * folder named after the process id, so test processes running side by side do not share files. A
 * loaded picture arrives through a callback that has run by the time LoadPng returns, so the
 * checks can follow directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "framework/LocalAssetMgr.h"
#include "platform/render/Picture.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// The development files live below the assets' StreamingAssets/Editor: here a folder of the test's own.
class LocalAssetFilesTest : public GameFixture {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ft_assetfiles_" + std::to_string(::getpid()));
        // A process id can come round again, so leftovers of an earlier run are cleared before the
        // folder is made.
        fs::remove_all(dir);
        fs::create_directories(dir / "refdata");
        auto o = DefaultOptions();
        o.assets = dir;
        Start(o);
    }
    void TearDown() override {
        // The engine goes down first, so it is done with the folder before the folder is deleted.
        GameFixture::TearDown();
        fs::remove_all(dir);
    }
    static engine::Picture Checker() {
        engine::Picture p(3, 2);
        // The top byte is alpha: 0x800000FF is half-transparent blue, and 0x00000000 is fully
        // transparent.
        const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0x800000FF,
                                         0x00000000, 0xFFFFFFFF, 0xFF102030};
        for (int i = 0; i < 6; ++i) p.SetPixel(i % 3, i / 3, colours[i]);
        return p;
    }
    fs::path dir;
};

// A picture written as "<name>.png" in the editor folder reads back pixel for pixel, alpha included.
TEST_F(LocalAssetFilesTest, APictureWrittenThereReadsBackPixelForPixel) {
    auto& assets = LocalAssetMgr::Instance();
    EXPECT_EQ(assets.EditorFilePath(), dir / "StreamingAssets" / "Editor");
    engine::Picture picture = Checker();
    assets.CreatPng("checker", picture);
    ASSERT_TRUE(fs::exists(assets.EditorFilePath() / "checker.png"));
    EXPECT_EQ(assets.GetAllPng(assets.EditorFilePath(), false).size(), 1u);

    // Stays empty if the callback is never called, which tells a failed load from a wrong picture.
    std::optional<engine::Picture> back;
    assets.LoadPng(assets.EditorFilePath(), "checker.png", [&](const engine::Picture& p) { back = p; });
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, 3);
    ASSERT_EQ(back->height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint32_t want = picture.Pixel(x, y), got = back->Pixel(x, y);
            EXPECT_EQ(got >> 24, want >> 24) << x << "," << y;  // alpha
            // Colour is compared only where something is visible; a pixel with alpha 0 may come
            // back with other colour bits.
            if (want >> 24) {
                EXPECT_EQ(got, want) << x << "," << y;
            }
        }
}

// A missing or broken image file, or an empty picture, is logged; no callback, no file.
TEST_F(LocalAssetFilesTest, BadFilesAndEmptyPicturesAreLogged) {
    auto& assets = LocalAssetMgr::Instance();
    int calls = 0;
    assets.LoadPng(dir, "missing.png", [&](const engine::Picture&) { ++calls; });
    // The temporary stream closes at the end of this statement, so the text is on file before
    // LoadPng opens it.
    std::ofstream(dir / "broken.png") << "not a picture";
    assets.LoadPng(dir, "broken.png", [&](const engine::Picture&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("LoadPictureFile: " + (dir / "missing.png").string()));
    EXPECT_TRUE(log.Contains("LoadPictureFile: " + (dir / "broken.png").string()));

    assets.CreatPng("empty", engine::Picture());
    EXPECT_FALSE(fs::exists(assets.EditorFilePath() / "empty.png"));
    EXPECT_TRUE(log.Contains("the picture has no pixels"));
    EXPECT_EQ(engine::Picture(2, 2).Pixel(5, 0), 0u);  // outside: nothing
}

}  // namespace
