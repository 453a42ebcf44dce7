#include "platform/render/Renderer.h"
#include "support/EconomyWindowFixture.h"
#include "support/ScreenCompare.h"
#include "ui/economy/OfflineWindow.h"

namespace {

// Each economy window alone on a phone-sized screen (540 x 960), after its opening animation.
class EconomyScreenshotTest : public EconomyWindowTest {
protected:
    void SetUp() override {
        EconomyWindowTest::SetUp();
        StartGame();
        HideHud();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
    }
    void Expect(const std::string& name) {
        Settle(0.6);
        ExpectScreen(*renderer, eng->ui(), name);
    }
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(EconomyScreenshotTest, Offline) {
    FactoryMgr::Instance().FactorysPerSecondIncome = 41.7;
    OfflineWindow::Instance()->OpenWindow(300);
    Expect("econ_offline");
}

}  // namespace
