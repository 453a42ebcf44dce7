#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/LaunchedGame.h"

namespace {

constexpr const char* kHand = "Win_MainWindow/Root/GuideHand";
constexpr const char* kCollect = "Win_MainWindow/Root/Bottom/btnCollect";
constexpr const char* kUpgrade = "Factory_Chicken(Clone)/Floors/Floor_1(Clone)/productLineUI/btnUpgrade";

class GuideHandTest : public LaunchedGame {
protected:
    // The path's first step is an active object of that name anywhere (windows sit under the UI
    // layers, and a factory keeps the hidden panels of the floors it had), the rest is below it.
    engine::GameObject* Find(const std::string& path) {
        auto slash = path.find('/');
        std::string first = path.substr(0, slash),
                    rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        engine::GameObject* found = nullptr;
        auto visit = [&](auto& self, engine::GameObject& go) -> void {
            if (found) return;
            if (go.name() == first && go.activeInHierarchy()) {
                engine::GameObject* below = rest.empty() ? &go : go.Find(rest);
                if (below && below->activeInHierarchy()) found = below;
            }
            for (auto& child : go.children()) self(self, *child);
        };
        for (auto& root : eng->scene().roots()) visit(visit, *root);
        return found;
    }

    // An object's rectangle on the screen in canvas units (world-space panels projected).
    engine::UiRect ScreenRect(const engine::GameObject& go) {
        auto a = eng->ui().ScreenPointOf(go, {0, 0});
        auto b = eng->ui().ScreenPointOf(go, {1, 1});
        if (!a || !b) return {};
        return {a->x, a->y, b->x - a->x, b->y - a->y};
    }

    // Over a whole bob the downward hand's fingertip (the bottom middle of its picture) is on the
    // button, and no part of the hand lies over the price or amount the button shows.
    void ExpectPointsAtWithoutHiding(const std::string& button, const std::string& label) {
        engine::GameObject* hand = Find(kHand);
        engine::GameObject* btn = Find(button);
        engine::GameObject* text = Find(button + "/" + label);
        ASSERT_TRUE(hand && btn && text) << button;
        for (int frame = 0; frame < 72; ++frame) {
            Script(R"({"cmd":"advance","frames":1})");
            ASSERT_TRUE(hand->activeInHierarchy()) << frame;
            auto handRect = eng->ui().RectOf(*hand);
            ASSERT_TRUE(handRect);
            glm::vec2 tip{handRect->x + handRect->w * 0.5f, handRect->y + handRect->h};
            engine::UiRect on = ScreenRect(*btn);
            engine::UiRect shown = ScreenRect(*text);
            EXPECT_TRUE(on.Contains(tip)) << button << " frame " << frame << ": tip " << tip.x << "," << tip.y
                                          << " button " << on.x << "," << on.y << " " << on.w << "x" << on.h;
            engine::UiRect over = handRect->Intersect(shown);
            EXPECT_EQ(over.w * over.h, 0.0f)
                << button << " frame " << frame << ": the hand's bottom at " << handRect->y + handRect->h
                << ", the text's top at " << shown.y;
        }
    }
};

}  // namespace

// The first minute's hand on the collect button and then on floor 1's upgrade button: the player
// reads the amount and the price while it points.
TEST_F(GuideHandTest, TheHandPointsAtTheButtonWithoutHidingItsPrice) {
    ASSERT_TRUE(Tap("Factory_Chicken(Clone)/FactoryUI/Lock/btnUpgrade"));
    Advance(3);
    ASSERT_TRUE(Tap("Win_NewFloorWindow/Root/btnOK"));
    Advance(20);
    ASSERT_EQ(Probe("store.GuideStep"), 1);
    ExpectPointsAtWithoutHiding(kCollect, "txtGold");
    ASSERT_TRUE(Tap(kCollect));
    Advance(1);
    ASSERT_EQ(Probe("store.GuideStep"), 2);
    ExpectPointsAtWithoutHiding(kUpgrade, "Text");
}
