/*
 * Checks the Util helpers that write to interface elements: text from a format, a number or a
 * date, sprites, colours and click listeners. The tests act on one lazily created object and then
 * read the component fields back. Failures are judged by the log, so a test that expects an error
 * looks for its message, and the last test expects no lines at all.
 */
#include <gtest/gtest.h>

#include "framework/LocalAssetMgr.h"
#include "framework/Util.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace {

using namespace std::chrono;

class UtilUiTest : public GameFixture {
protected:
    // Creates the object on first use and returns the same one afterwards, so repeated text()
    // calls in a test reach the same Text component and can read back what an earlier call wrote.
    engine::GameObject* go() {
        if (!go_) go_ = eng->scene().Create("Element");
        return go_;
    }
    engine::Text* text() { return Util::AddMissingComponent<engine::Text>(go()); }
    engine::GameObject* go_ = nullptr;
};

TEST_F(UtilUiTest, TextsFromAFormatANumberAndADate) {
    // Arguments are picked by index, not by position, and doubled braces give a literal one: {1}
    // becomes 3, {0} becomes 10, and {{{0}}} is an escaped brace, the argument and an escaped
    // brace, so {10}.
    Util::SetTextFormat(text(), "{1} of {0}, {{{0}}}", {"10", "3"});
    EXPECT_EQ(text()->text, "3 of 10, {10}");
    // Without arguments the text stands as written (placeholders filled later by code stay).
    Util::SetTextFormat(text(), "Level {0}");
    EXPECT_EQ(text()->text, "Level {0}");
    // A placeholder without its argument is shown as it is, with an error.
    Util::SetTextFormat(text(), "{0} and {1}", {"a"});
    EXPECT_EQ(text()->text, "{0} and {1}");
    EXPECT_TRUE(log.Contains("SetTextFormat: bad format {0} and {1}"));

    const std::pair<float, const char*> numbers[] = {
        {1.5f, "1.5"}, {3.0f, "3"}, {0.1f, "0.1"}, {-2.25f, "-2.25"}};
    for (auto [v, want] : numbers) {
        Util::SetText(text(), v);
        EXPECT_EQ(text()->text, want);
    }
    // Month and day are written without a leading zero, so 7 March gives 3-7 and not 03-07.
    Util::SetText(text(), year_month_day{year{2024}, month{3}, day{7}});
    EXPECT_EQ(text()->text, "2024-3-7");
    Util::SetText(text(), year_month_day{year{2031}, month{12}, day{25}});
    EXPECT_EQ(text()->text, "2031-12-25");
}

TEST_F(UtilUiTest, SpritesLoadThroughTheAssetManagerAndCanTakeTheirSize) {
    auto* image = go()->AddComponent<engine::Image>();
    auto* rt = go()->AddComponent<engine::RectTransform>();
    Util::SetSprite(image, "icon_close", "UI", true);
    EXPECT_EQ(image->spriteGroup(), "UI");
    EXPECT_EQ(image->spriteName(), "icon_close");
    EXPECT_EQ(rt->sizeDelta, glm::vec2(64, 64));
    EXPECT_NE(LocalAssetMgr::Instance().Load_UISprite("UI", "panel"), nullptr);

    // Emptied so that the messages found below can come only from the failing load.
    log.Clear();
    Util::SetSprite(image, "nothing_here", "UI", true);
    EXPECT_TRUE(log.Contains("Load_UISprite: sprite = Atlas/UI/nothing_here, failed!"));
    EXPECT_TRUE(log.Contains("Sprite is null UI/nothing_here"));
    EXPECT_EQ(rt->sizeDelta, glm::vec2(64, 64));  // no sprite, no new size
}

TEST_F(UtilUiTest, ColoursAndListeners) {
    auto* image = go()->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 0.8f};
    // Alpha and RGB are set independently: this keeps 0.2, 0.4, 0.6, and the SetRGB call after it
    // keeps the 0.5 written here.
    Util::SetAlpha(image, 0.5f);
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    Util::SetRGB(image, 1, 0, 0);
    EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 0.5f));
    Util::SetAlpha(text(), 0.25f);
    EXPECT_FLOAT_EQ(text()->color.a, 0.25f);

    auto* button = go()->AddComponent<engine::Button>();
    int clicks = 0;
    int id = Util::AddListener(button, [&] { ++clicks; });
    button->Click();
    // The id from AddListener is what removes the listener; the click before this counts and the
    // one after does not, which leaves 1.
    Util::RemoveListener(button, id);
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UtilUiTest, EveryOperationIgnoresAMissingElement) {
    Util::SetTextFormat(nullptr, "{0}", {"x"});
    Util::SetText(nullptr, 1.0f);
    Util::SetText(nullptr, year_month_day{year{2024}, month{1}, day{1}});
    Util::SetSprite(nullptr, "panel", "UI", true);
    Util::SetAlpha(nullptr, 0);
    Util::SetRGB(nullptr, 0, 0, 0);
    EXPECT_EQ(Util::AddListener(nullptr, [] {}), 0);
    Util::RemoveListener(nullptr, 1);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
