/*
 * Starts the whole game through Launch, brings the factory into a chosen state and compares the
 * drawn frame with stored pictures. SetUp joins renderer, scene layer and engine, then runs frames
 * until the main state. The tests change the economy model directly, send the messages that make
 * the views follow, let game time pass and only then take the picture. The last test joins
 * pictures of two worlds and does its own comparison.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "platform/animation/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorView.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"

namespace {

// The game's frame as a phone shows it (540 x 960, software drawing): the factory scene with its
// panels, then the HUD. FT_UPDATE_SCREENSHOTS=1 writes the references.
class FactoryScreenTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
        eng->ui().SetScreenSize(540, 960);
        eng->input().screenWidth = 540;
        eng->input().screenHeight = 960;
        layer = std::make_unique<engine::SceneLayer>(*eng, *renderer);
        eng->scene().Create("Launch")->AddComponent<Launch>();
        // Start-up takes several frames; the limit of 300 turns a stuck launch into a failure
        // instead of an endless loop.
        for (int i = 0; i < 300 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
        ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    }
    void TearDown() override {
        // The layer was built on references to the engine and the renderer, so it has to go before
        // both.
        layer.reset();
        renderer.reset();
        GameFixture::TearDown();
    }
    static FloorInfo& Floor(int id) {
        return *FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(id);
    }
    // Looked up on each call, because entering another world changes the current factory.
    static FactoryView& View() { return *FactoryViewMgr::Instance().currentFactoryView; }
    // Floors 1..n open at the given levels, as a saved game has them.
    void Open(std::initializer_list<int> levels) {
        int id = FactoryMgr::Instance().GetCurrentFactory()->GetFirstFloorID();
        for (int level : levels) {
            FloorInfo& f = Floor(id++);
            // Setting one level less lets UpgradeSuccess make the last step itself, as a real
            // upgrade would: for level 3 the floor is set to 2 and then raised.
            f.SetLevel(level - 1);
            f.UpgradeSuccess();
        }
        Send::SendMsg(SendType::UnlockAllView);
    }
    // Drawing does not advance the game, so run the frames a state needs before calling this.
    void Shot(const std::string& name) {
        renderer->RenderFrame(eng->ui());
        ExpectScreenMatches(*renderer, name);
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneLayer> layer;
};

TEST_F(FactoryScreenTest, AFreshFactoryOffersItsFirstFloor) {
    eng->RunFor(1.0);
    Shot("FactoryFresh");
}

TEST_F(FactoryScreenTest, FiveOpenFloorsMidStrike) {
    Open({3, 6, 9, 12, 15});
    eng->RunFor(30.0);
    // On to the next frame in which a worker's strike is live.
    auto striking = [] {
        for (auto& [id, v] : View().floorViewDic)
            if (v->isAttack) return true;
        return false;
    };
    // The check comes before each frame, so the loop stops on the striking frame itself and the
    // picture catches it. After 600 frames it gives up.
    for (int i = 0; i < 600 && !striking(); ++i) eng->Frame();
    ASSERT_TRUE(striking());
    Shot("FactoryFiveFloors");
}

TEST_F(FactoryScreenTest, AFloorUnderConstructionShowsItsTimerAndSkipPrice) {
    Open({12, 10, 9, 8, 7, 6, 5, 4, 3});
    FloorInfo& f = Floor(10);  // fifteen minutes of building in the table
    CurrencyMgr::Instance().SetGold(f.GetUnlockCost() * 2);
    // False means the floor is not open yet, although the gold suffices: it now has to be built.
    ASSERT_FALSE(f.TryUnlock(false, false));  // the wait starts
    eng->wallClock().Advance(25.0);
    Send::SendMsg(SendType::CheckUnlockTimeChange);
    Send::SendMsg(SendType::CameraToLastLockFloor);
    eng->RunFor(1.5);
    engine::GameObject* timer = View().ItemGO()->Find("FactoryUI/TimeLock/BuildingPermitPending/TextTime");
    ASSERT_NE(timer, nullptr);
    // Fifteen minutes less the 25 seconds leave 14:35, and the run above may take off more, so the
    // seconds are not compared.
    EXPECT_EQ(timer->GetComponent<engine::Text>()->text.substr(0, 5), "0:14:");
    Shot("FactoryConstruction");
}

TEST_F(FactoryScreenTest, AFloorAtMaximumLevelShowsOnlyItsResetButton) {
    Open({25, 7});
    eng->RunFor(0.5);
    engine::GameObject* panel = View().GetFloorViewWithID(1)->ItemGO()->Find("productLineUI");
    EXPECT_TRUE(panel->Find("btnReset")->activeInHierarchy());
    EXPECT_FALSE(panel->Find("btnUpgrade")->activeInHierarchy());
    Shot("FactoryMaxFloor");
}

// Products ride every open belt; world 101 (the dairy) beside world 100 (the chicken valley), as
// the player sees each after the portal: ground, palette and props of its own.
TEST_F(FactoryScreenTest, BeltsCarryProductsAndTheWorldsLookApart) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time from overwriting each other's pictures.
    const fs::path dir = fs::temp_directory_path() / ("ft_worlds_" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto shoot = [&](const fs::path& file) {
        renderer->RenderFrame(eng->ui());
        // A failed assertion leaves only this lambda, not the test; the null check after IMG_Load
        // stops the test if a file is missing.
        ASSERT_TRUE(renderer->SaveScreenshot(file));
    };
    auto productsShown = [] {
        std::size_t n = 0;
        for (auto& [id, v] : View().floorViewDic) n += v->productUseList.size();
        return n;
    };
    Open({3, 5, 7});
    eng->RunFor(8.0);
    EXPECT_GE(productsShown(), 2u);
    Shot("FactoryProducts");
    shoot(dir / "world100.png");
    FactoryMgr::Instance().EnterNextWorld();
    eng->RunFor(1.0);
    // Open works on the current factory, so the same levels now go to the new world's floors.
    Open({3, 5, 7});
    eng->RunFor(8.0);
    EXPECT_EQ(FactoryMgr::Instance().GetCurrentFactory()->FactoryID, 4);
    EXPECT_GE(productsShown(), 2u);
    shoot(dir / "world101.png");

    SDL_Surface* left = IMG_Load((dir / "world100.png").string().c_str());
    SDL_Surface* right = IMG_Load((dir / "world101.png").string().c_str());
    ASSERT_TRUE(left && right);
    SDL_Surface* both =
        SDL_CreateRGBSurfaceWithFormat(0, left->w + right->w, left->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect at{left->w, 0, right->w, right->h};
    SDL_BlitSurface(left, nullptr, both, nullptr);
    SDL_BlitSurface(right, nullptr, both, &at);
    const fs::path got = dir / "WorldsSideBySide.png";
    ASSERT_EQ(IMG_SavePNG(both, got.string().c_str()), 0);
    SDL_FreeSurface(both);
    SDL_FreeSurface(right);
    SDL_FreeSurface(left);
    const fs::path ref = fs::path(FT_TESTS_DIR) / "data/screens/WorldsSideBySide.png";
    if (std::getenv("FT_UPDATE_SCREENSHOTS")) {
        fs::copy_file(got, ref, fs::copy_options::overwrite_existing);
    } else {
        long off = DifferingPixels(ref, got, 6);
        ASSERT_GE(off, 0) << "no reference at " << ref;
        // The joined picture has 1080 x 960 = 1036800 pixels, so fewer than 2073 may differ, about
        // 0.2 percent.
        EXPECT_LT(off, 1080L * 960 / 500) << "picture at " << got;
    }
    // Only the two halves are removed; the joined picture stays, since a failure message points to
    // it.
    fs::remove(dir / "world100.png");
    fs::remove(dir / "world101.png");
}

}  // namespace
