/*
 * Checks that an exception thrown in a component's callback or a button's listener goes no further
 * than that callback: the frame or click carries on, the fault is counted, and a repeated one is
 * logged once. The fixture starts the game on small test assets. The tests put a thrower ahead of
 * a well-behaved neighbour, run frames or clicks, then compare the neighbour's runs, the fault
 * count and the log lines.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"
#include "support/Probe.h"

namespace {

// Reads a payload item with the wrong type, as a handler that disagrees with its sender would.
class WrongPayloadReader : public engine::Component {
public:
    void Update() override { Read(); }
    void OnApplicationFocus(bool) override { Read(); }
    // The any holds an int, and a cast by value needs the exact type, so this throws
    // std::bad_any_cast every time.
    static float Read() {
        std::any item = 3;
        return std::any_cast<float>(item);
    }
};

class CallbackGuardTest : public GameFixture {
protected:
    void SetUp() override {
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/assets";
        Start(o);
    }
    int Lines(std::string_view part) const {
        int n = 0;
        for (const auto& line : log.Lines())
            if (line.text.find(part) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(CallbackGuardTest, AThrowingUpdateIsLoggedOnceAndTheFrameGoesOn) {
    eng->scene().Create("Broken")->AddComponent<WrongPayloadReader>();
    auto* after = eng->scene().Create("After")->AddComponent<Probe>();
    for (int i = 0; i < 30; ++i) eng->Frame();
    EXPECT_EQ(after->updates, 30);
    EXPECT_EQ(eng->scene().faults().count(), 30);
    // the standard library's own words (libstdc++ and libc++ differ)
    ASSERT_EQ(Lines(std::string("failed: ") + std::bad_any_cast().what()), 1);
    EXPECT_TRUE(log.Contains("Update of (anonymous namespace)::WrongPayloadReader on \"Broken\" failed"));

    // The focus callbacks of the others still run, and the focus loss still saves.
    std::vector<std::string> journal;
    // The journal is shared by the probes, so it is unset again before the local vector goes away.
    Probe::journal = &journal;
    EXPECT_TRUE(eng->SetFocus(false));
    Probe::journal = nullptr;
    EXPECT_EQ(journal, std::vector<std::string>{"After.Unfocus"});
    // The Update failure was logged for this component already; another callback still gets its
    // own line.
    EXPECT_EQ(Lines("OnApplicationFocus of"), 1);
}

TEST_F(CallbackGuardTest, AThrowingButtonListenerLeavesTheOthersToRun) {
    auto* button = eng->scene().Create("btnBuy")->AddComponent<engine::Button>();
    int later = 0;
    button->AddListener([] { WrongPayloadReader::Read(); });
    button->AddListener([&] { ++later; });
    button->Click();
    button->Click();
    EXPECT_EQ(later, 2);
    EXPECT_EQ(eng->scene().faults().count(), 2);
    EXPECT_EQ(Lines(std::string("Button listener of engine::Button on \"btnBuy\" failed: ") +
                    std::bad_any_cast().what()),
              1);
}

}  // namespace
