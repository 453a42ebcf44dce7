#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "platform/Engine.h"
#include "platform/animation/PoseDeferral.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/scene/GameObject.h"
#include "support/GameFixture.h"

namespace {

// A late tower: ten floors of strong workers, the victim line at level 25.
void LateSave(engine::PrefsStore& store) {
    for (int floor = 1; floor <= 10; ++floor) {
        store.SetInt("FLOOR_LEVEL_" + std::to_string(floor) + "_1", floor == 10 ? 10 : 25);
        if (floor >= 4) store.SetString("FLOOR_UNLOCK_TIME_" + std::to_string(floor) + "_1", "0");
    }
    for (int guide = 1; guide <= 8; ++guide) {
        store.SetInt("TIP_GUIDE_KEY_" + std::to_string(guide), guide == 8 ? 2 : 1);
        store.SetInt("SHOW_TIP_GUIDE_KEY_" + std::to_string(guide), guide == 8 ? 0 : 1);
    }
    store.SetInt("VICTIM_LEVEL_Victim_1", 25);
    store.SetString("ReachFloor_1", "10");
    store.SetString("ReachFloorAny", "10");
    store.SetString("Gold", "157258085182");
}

struct Picture {
    std::vector<std::pair<std::string, engine::PrefsStore::Value>> save;
    std::vector<Uint32> pixels;
    std::size_t waited = 0;  // poses pending just before the picture
    int bars = 0;            // victims' health bars in view
    // the earnings pop-ups in view: where their texts stand, as the animation put them
    std::vector<std::pair<glm::vec3, glm::vec3>> popups;
};

void FindPopups(const engine::GameObject& go, Picture& p) {
    if (go.name() == "coinCount(Clone)" && go.activeInHierarchy())
        if (const engine::GameObject* text = go.Find("Text (TMP)"))
            p.popups.emplace_back(go.transform().position(), text->transform().localPosition());
    for (const auto& c : go.children()) FindPopups(*c, p);
}

// Walks the whole subtree; a bar under a switched-off parent is not counted.
void CountBars(const engine::GameObject& go, int& bars) {
    if (go.name() == "Hp_Root" && go.activeInHierarchy()) ++bars;
    for (const auto& c : go.children()) CountBars(*c, bars);
}

// The late tower played from the same seed, with poses deferred or written every frame.
class DeferredPoseGameTest : public GameFixture {
protected:
    // Left empty so that the base fixture starts no engine; Play needs to set the option first.
    void SetUp() override {}

    Picture Play(bool defer, double seconds) {
        auto o = DefaultOptions();
        o.deferPoses = defer;
        Start(o);
        auto renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        EXPECT_NE(renderer, nullptr);
        Picture p;
        if (!renderer) return p;
        eng->ui().SetScreenSize(540, 960);
        eng->input().screenWidth = 540;
        eng->input().screenHeight = 960;
        {
            engine::SceneLayer layer(*eng, *renderer);
            LateSave(eng->prefs());
            eng->scene().Create("Launch")->AddComponent<Launch>();
            eng->RunFor(seconds);
            EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
            p.waited = eng->poses().pendingCount();
            for (const auto& root : eng->scene().roots()) CountBars(*root, p.bars);
            eng->poses().Apply();
            for (const auto& root : eng->scene().roots()) FindPopups(*root, p);
            renderer->RenderFrame(eng->ui());
            SDL_Surface* s = SDL_ConvertSurfaceFormat(renderer->surface(), SDL_PIXELFORMAT_ARGB8888, 0);
            EXPECT_NE(s, nullptr);
            if (s) {
                for (int y = 0; y < s->h; ++y)
                    for (int x = 0; x < s->w; ++x)
                        p.pixels.push_back(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
                SDL_FreeSurface(s);
            }
            p.save = eng->prefs().Entries();
        }
        renderer.reset();
        Stop();
        return p;
    }
};

TEST_F(DeferredPoseGameTest, DeferringChangesNeitherTheSaveNorThePicture) {
    Picture written = Play(false, 40.0);
    Picture deferred = Play(true, 40.0);
    EXPECT_EQ(written.waited, 0u);
    EXPECT_GT(deferred.waited, 5u);  // victims, workers and coins waited for the picture
    // the health bars turn to the camera from the rider's pose of the frame before
    EXPECT_GT(deferred.bars, 0);
    EXPECT_EQ(deferred.bars, written.bars);
    EXPECT_TRUE(deferred.save == written.save);
    // pop-ups of the run's middle were never made; those of its end stand where they would
    EXPECT_FALSE(deferred.popups.empty());
    EXPECT_EQ(deferred.popups, written.popups);
    ASSERT_EQ(deferred.pixels.size(), written.pixels.size());
    long off = 0;
    for (std::size_t i = 0; i < written.pixels.size(); ++i) off += deferred.pixels[i] != written.pixels[i];
    EXPECT_EQ(off, 0);
}

}  // namespace
