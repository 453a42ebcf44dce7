#pragma once

#include <gtest/gtest.h>

#include <string>

#include "economy/FactoryMgr.h"
#include "game/Launch.h"
#include "hud/MainWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/WindowMgr.h"

// The whole game started as the binary starts it, in the main state with the HUD open, and a few
// stand-ins for what the factory views do (opening a floor from its panel, a strike's earning).
class HudGame : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BeforeLaunch();
        eng->scene().Create("Launch")->AddComponent<Launch>();
        eng->RunFor(0.5);
        ASSERT_NE(MainWindow::Instance(), nullptr);
        ASSERT_TRUE(MainWindow::Instance()->hasOpen);
    }

    // For a fixture that needs something in the store before the game reads it.
    virtual void BeforeLaunch() {}

    static engine::GameObject* Hud(const std::string& path) {
        return MainWindow::Instance()->gameObject().Find(path);
    }
    static bool Active(const std::string& path) {
        engine::GameObject* go = Hud(path);
        return go && go->activeInHierarchy();
    }
    static std::string TextAt(engine::GameObject* go) {
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    static void Click(const std::string& path) {
        engine::GameObject* go = Hud(path);
        ASSERT_NE(go, nullptr) << path;
        auto* b = go->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Click();
    }
    // What the floor panel's open button does.
    static FloorInfo* OpenFloor(int position) {
        FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
        if (!factory) return nullptr;
        int i = 0;
        for (auto& [id, floor] : factory->FloorDic())
            if (++i == position) {
                floor->TryUnlock(true, false);
                return floor.get();
            }
        return nullptr;
    }
};
