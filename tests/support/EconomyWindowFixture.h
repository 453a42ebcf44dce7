#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

#include "ads/AdManager.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/LocalSave.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "hud/MainWindow.h"
#include "hud/TopDataWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"
#include "ui/MsgTipWindow.h"
#include "ui/WindowMgr.h"

// The real game on the shipped assets and tables, started to the main state with ads that
// complete at once. Values seeded before the start are what the managers read.
class EconomyWindowTest : public GameFixture {
protected:
    void StartGame(const std::function<void()>& seed = {}) {
        if (seed) seed();
        eng->scene().Create("Launch")->AddComponent<Launch>();
        for (int i = 0; i < 300 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
        ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
        Ads().SetMode(OrvoGames::AdMode::Instant);
    }
    // Only the window under test on screen (the HUD is drawn by its own tests).
    static void HideHud() {
        WindowMgr::Instance().CloseWindow<MainWindow>();
        WindowMgr::Instance().CloseWindow<TopDataWindow>();
    }
    static OrvoGames::AdManager& Ads() { return OrvoGames::AdManager::Instance(); }
    static double Cash() { return CurrencyMgr::Instance().Gold(); }
    static double Diamonds() { return CurrencyMgr::Instance().Diamond(); }
    static bool IsOpen(std::string_view name) {
        for (const auto& n : WindowMgr::Instance().openList)
            if (n == name) return true;
        return false;
    }
    // The first step names a root or, failing that, any object of that name (as the script does).
    static engine::GameObject* Find(std::string_view path) {
        std::size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        engine::GameObject* start = nullptr;
        for (const auto& root : engine::Engine::Current().scene().roots())
            if (root->name() == first) start = root.get();
        for (const auto& root : engine::Engine::Current().scene().roots())
            if (!start) start = Search(root.get(), first);
        if (!start || slash == std::string_view::npos) return start;
        return start->Find(path.substr(slash + 1));
    }
    static engine::GameObject* Search(engine::GameObject* go, std::string_view name) {
        if (go->name() == name) return go;
        for (int i = 0; i < go->transform().childCount(); ++i)
            if (auto* hit = Search(&go->transform().GetChild(i)->gameObject(), name)) return hit;
        return nullptr;
    }
    static bool Active(std::string_view path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    static std::string TextAt(std::string_view path) {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : std::string("<no text at ") + std::string(path) + ">";
    }
    static std::string SpriteAt(std::string_view path) {
        engine::GameObject* go = Find(path);
        auto* i = go ? go->GetComponent<engine::Image>() : nullptr;
        return i ? i->spriteName() : std::string();
    }
    // A click on the button at `path`, as a tap that reached it would make.
    static void Click(std::string_view path) {
        engine::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* b = go->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        b->Click();
    }
    // Ad requests of one kind ("rewarded" or "interstitial"), with their placements.
    std::vector<std::string> AdRequests(std::string_view kind) const {
        std::vector<std::string> out;
        for (const auto& e : eng->analytics().events())
            if (e.value("event", "") == "ad" && e.value("kind", "") == kind &&
                e.value("result", "") == "request")
                out.push_back(e.value("placement", ""));
        return out;
    }
    bool Noticed(std::string_view text) const {
        return IsOpen("MsgTipWindow") && TextAt("Win_MsgTipWindow/Root/imgBG/txtTitle") == text;
    }
    // The ad's done callback comes 0.1 s after the ad; window animations take a few tenths.
    void Settle(double seconds = 0.5) { eng->RunFor(seconds); }

    BusRecorder bus;
};
