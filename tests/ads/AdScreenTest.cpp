#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdScreens.h"
#include "framework/CoDelegator.h"
#include "support/GameFixture.h"

namespace {

using OrvoGames::AdManager;

// What the ad service asked of its screen, in order.
struct ScreenLog {
    std::vector<std::string> calls;
    int made = 0;
    std::function<void()> close;
};

class RecordingScreen final : public OrvoGames::IAdScreen {
public:
    explicit RecordingScreen(ScreenLog& log) : log_(log) {}
    void Show(const std::string& title) override { log_.calls.push_back("show " + title); }
    void SetCountdown(const std::string& text) override {
        if (log_.calls.empty() || log_.calls.back() != text) log_.calls.push_back(text);
    }
    void Hide() override { log_.calls.push_back("hide"); }

private:
    ScreenLog& log_;
};

class AdScreenTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng->scene().Create("Runner")->AddComponent<CoDelegator>();
        OrvoGames::AdScreens::Instance().makeScreen = [this](std::function<void()> onClose) {
            ++screen.made;
            screen.close = std::move(onClose);
            return std::make_unique<RecordingScreen>(screen);
        };
        Ads().SetMode(OrvoGames::AdMode::Simulated);
        eng->RunFor(AdManager::kStartLoad + 0.1);
    }
    static AdManager& Ads() { return AdManager::Instance(); }
    ScreenLog screen;
    int granted = 0;
};

// The service decides the texts and the timing; the screen only shows them, and is made once.
TEST_F(AdScreenTest, TheServiceDrivesItsScreenThroughTheAd) {
    Ads().ShowRewardAD("Spin", [this] { ++granted; });
    eng->RunFor(AdManager::kRewardedSeconds + 0.2);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"show Rewarded ad: Spin", "Reward in 5", "Reward in 4",
                                                      "Reward in 3", "Reward in 2", "Reward in 1", "hide"}));
    // The next one reuses the screen; its close button ends it early and grants nothing.
    eng->RunFor(AdManager::kReload);
    screen.calls.clear();
    Ads().ShowRewardAD("Offline", [this] { ++granted; });
    eng->RunFor(1);
    screen.close();
    eng->RunFor(1);
    EXPECT_FALSE(Ads().showing());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(screen.calls,
              (std::vector<std::string>{"show Rewarded ad: Offline", "Reward in 5", "Reward in 4", "hide"}));
    EXPECT_EQ(screen.made, 1);
}

// Without a window layer the ad still runs its course and pays; only nothing is seen.
TEST_F(AdScreenTest, WithoutAScreenTheAdStillPays) {
    OrvoGames::AdScreens::Instance().makeScreen = nullptr;
    Ads().ShowRewardAD("Spin", [this] { ++granted; });
    EXPECT_TRUE(Ads().showing());
    eng->RunFor(AdManager::kRewardedSeconds + 0.2);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "AdOverlay not built yet"));
}

}  // namespace
