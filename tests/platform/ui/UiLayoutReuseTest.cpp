// The drawing reuses the layout made since the frame began; these are the ways it must not.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace {

class UiLayoutReuseTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
        auto* canvas = eng->scene().Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->SetStretch();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        box = eng->scene().Create("Box", canvas);
        rt = box->AddComponent<engine::RectTransform>();
        rt->SetFixed({0.5f, 0.5f}, {200, 200});
        box->AddComponent<engine::Image>();
        eng->Frame();
    }
    // Where the box was drawn in the last frame (nothing when it was not).
    const engine::DrawItem* Drawn() {
        renderer->RenderFrame(eng->ui());
        for (const auto& item : eng->ui().drawList())
            if (&item.graphic->gameObject() == box) return &item;
        return nullptr;
    }
    std::unique_ptr<engine::Renderer> renderer;
    engine::GameObject* box = nullptr;
    engine::RectTransform* rt = nullptr;
};

TEST_F(UiLayoutReuseTest, ADrawAfterAFrameAHandlerOrAnActivityChangeLaysOutAgain) {
    (void)eng->ui().RaycastAll({540, 960});  // a layout the draw may reuse
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_FLOAT_EQ(Drawn()->rect.w, 200);

    // a frame
    rt->sizeDelta = {300, 300};
    eng->Frame();
    EXPECT_FLOAT_EQ(Drawn()->rect.w, 300);

    // a pointer handler
    auto* button = box->AddComponent<engine::Button>();
    eng->Frame();
    button->AddListener([&] { rt->sizeDelta = {120, 120}; });
    eng->ui().PointerDown({540, 960});
    eng->ui().PointerUp({540, 960});
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_FLOAT_EQ(Drawn()->rect.w, 120);

    // switched off outside a frame, after a layout
    (void)eng->ui().RaycastAll({540, 960});
    box->SetActive(false);
    EXPECT_EQ(Drawn(), nullptr);
}

}  // namespace
