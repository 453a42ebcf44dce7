#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecycleList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "support/UiTree.h"

namespace {

using nlohmann::json;

// A 400 x 600 viewport at the canvas's top left over a 400 x 2000 content, scrolling vertically.
class ScrollListTest : public GameFixture {
protected:
    void SetUp() override {
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/assets";
        Start(o);
    }

    engine::GameObject* BuildScroll(json extra = json::array()) {
        json view = json::array({Rect({0, 0}, {0, 0}, {0, 0}, {400, 600}),
                                 {{"type", "Image"}},
                                 {{"type", "RectMask"}},
                                 {{"type", "ScrollRect"}}});
        for (auto& c : extra) view.push_back(c);
        json btn = {
            {"name", "Btn"},
            {"components",
             {Rect({0, 0}, {0, 0}, {0, 100}, {400, 100}), {{"type", "Image"}}, {{"type", "Button"}}}}};
        json contentNode = {{"name", "Content"},
                            {"components", {Rect({0, 0}, {0, 0}, {0, 0}, {400, 2000})}},
                            {"children", json::array({btn})}};
        json viewNode = {{"name", "View"}, {"components", view}, {"children", json::array({contentNode})}};
        json tree = {{"name", "Canvas"},
                     {"components",
                      {{{"type", "RectTransform"}, {"stretch", true}},
                       {{"type", "Canvas"}},
                       {{"type", "GraphicRaycaster"}}}},
                     {"children", json::array({viewNode})}};
        engine::GameObject* canvas = BuildUi(tree);
        view_ = canvas->Find("View");
        scroll = view_->GetComponent<engine::ScrollRect>();
        content = scroll->content();
        eng->ui().Layout();
        return canvas;
    }

    void Drag(std::initializer_list<float> ys) {
        auto& ui = eng->ui();
        auto it = ys.begin();
        ui.PointerDown({200, *it});
        for (++it; it != ys.end(); ++it) {
            Frames(1);
            ui.PointerMove({200, *it});
        }
        ui.PointerUp({200, *(ys.end() - 1)});
    }

    float Y() const { return content->anchoredPosition().y; }

    engine::GameObject* view_ = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollListTest, DragMovesTheContentAndADragOverAButtonIsNoClick) {
    BuildScroll();
    int clicks = 0;
    view_->Find("Content/Btn")->GetComponent<engine::Button>()->AddListener([&] { ++clicks; });
    EXPECT_EQ(scroll->scrollRange(), glm::vec2(0, 1400));
    // A tap on the button clicks it and moves nothing.
    eng->ui().PointerDown({200, 150});
    eng->ui().PointerUp({200, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    // A drag that starts on it scrolls instead; moves within 20 units only arm the drag.
    Drag({150, 140, 100, 90});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(Y(), -50.0f);
    // Past the top the content stays at its edge, and so does horizontal movement.
    scroll->StopMovement();
    eng->ui().PointerDown({200, 100});
    eng->ui().PointerMove({300, 400});
    eng->ui().PointerUp({300, 400});
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
}

TEST_F(ScrollListTest, ReleaseCoastsWithInertiaThenStopsInsideTheBounds) {
    BuildScroll();
    Drag({500, 470, 440, 410});  // 30 units a frame upwards
    float released = Y();
    EXPECT_FLOAT_EQ(released, -90.0f);
    EXPECT_LT(scroll->velocity().y, -1000.0f);
    Frames(10);
    float coasted = Y();
    EXPECT_LT(coasted, released - 50.0f);
    Frames(600);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    float rest = Y();
    Frames(10);
    EXPECT_FLOAT_EQ(Y(), rest);
    EXPECT_GE(rest, -1400.0f);
    // A fling far past the end stops at the bottom edge.
    Drag({590, 400, 10});
    Frames(600);
    EXPECT_FLOAT_EQ(Y(), -1400.0f);
    // Without inertia the content stops with the finger.
    scroll->SetNormalizedPosition({0, 1});
    scroll->inertia = false;
    Drag({500, 470, 440});
    Frames(30);
    EXPECT_FLOAT_EQ(Y(), -60.0f);
}

TEST_F(ScrollListTest, NormalizedPositionRunsFromOneAtTheTopToZeroAtTheBottom) {
    BuildScroll();
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(Y(), -1400.0f);
    scroll->SetNormalizedPosition({0, 0.25f});
    EXPECT_FLOAT_EQ(Y(), -1050.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.25f);
    scroll->SetNormalizedPosition({0, 7});  // held to the range
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    // Content shorter than the view cannot scroll: it sits at the top.
    content->sizeDelta.y = 300;
    eng->ui().Layout();
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
}

class RecycleListTest : public ScrollListTest {
protected:
    void SetUp() override {
        ScrollListTest::SetUp();
        json list = {
            {"type", "RecycleList"}, {"cell", "ui/Prefab/TestCell"}, {"cellHeight", 90}, {"spacing", 10}};
        BuildScroll(json::array({list}));
        view_->Find("Content/Btn")->SetActive(false);
        recycle = view_->GetComponent<engine::RecycleList>();
        recycle->SetCallback([this](engine::GameObject* cell, int id) {
            calls.push_back(id);
            cell->Find("Label")->GetComponent<engine::Text>()->SetText("row " + std::to_string(id));
        });
    }
    std::vector<int> Sorted() {
        auto ids = recycle->visibleIds();
        std::erase(ids, 0);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::vector<int> Range(int first, int last) {
        std::vector<int> v;
        for (int i = first; i <= last; ++i) v.push_back(i);
        return v;
    }
    // The text of the cell object showing row `id`.
    engine::GameObject* CellOf(int id) {
        for (auto& c : content->gameObject().children())
            if (c->activeSelf() && c->GetComponent<engine::RectTransform>() && c->Find("Label") &&
                c->Find("Label")->GetComponent<engine::Text>()->text == "row " + std::to_string(id))
                return c.get();
        return nullptr;
    }

    engine::RecycleList* recycle = nullptr;
    std::vector<int> calls;
};

TEST_F(RecycleListTest, FillsTheCellsInSightWithOneBasedIdsAndRefreshesThem) {
    recycle->SetCount(50);
    // 600 of view at a pitch of 100: 6 rows in sight, one more to scroll into.
    EXPECT_EQ(recycle->cellObjects(), 7u);
    EXPECT_EQ(Sorted(), Range(1, 7));
    EXPECT_EQ(content->sizeDelta.y, 50 * 100.0f - 10.0f);
    auto rect = eng->ui().RectOf(*CellOf(3));
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->y, 200.0f);
    EXPECT_FLOAT_EQ(rect->h, 90.0f);
    EXPECT_FLOAT_EQ(rect->w, 400.0f);

    calls.clear();
    recycle->Refresh();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, Range(1, 7));
    // Fewer rows than cells: the spare cells hide.
    recycle->SetCount(3);
    EXPECT_EQ(Sorted(), Range(1, 3));
    recycle->SetCount(0);
    EXPECT_TRUE(Sorted().empty());
}

TEST_F(RecycleListTest, ScrollingReusesTheCellThatLeftForTheRowThatCame) {
    recycle->SetCount(50);
    engine::GameObject* first = CellOf(1);
    ASSERT_NE(first, nullptr);
    calls.clear();
    content->SetAnchoredPosition({0, -150});  // row 1 has left, row 8 comes into sight
    Frames(1);
    EXPECT_EQ(Sorted(), Range(2, 8));
    EXPECT_EQ(calls, std::vector<int>{8});  // only the new row is filled
    EXPECT_EQ(CellOf(8), first);
    auto rect = eng->ui().RectOf(*first);
    EXPECT_FLOAT_EQ(rect->y, 700.0f - 150.0f);
    // At the bottom the last row is the list's last; no cell objects were added on the way.
    scroll->SetNormalizedPosition({0, 0});
    Frames(1);
    EXPECT_EQ(Sorted(), Range(44, 50));
    EXPECT_EQ(recycle->cellObjects(), 7u);
}

TEST_F(RecycleListTest, AMissingCellTemplateIsReportedAndMakesNoCells) {
    recycle->cellTemplate = "ui/Prefab/NoSuchCell";
    recycle->SetCount(5);
    EXPECT_EQ(recycle->cellObjects(), 0u);
    EXPECT_TRUE(log.Contains("RecycleList cell template missing: ui/Prefab/NoSuchCell"));
}

}  // namespace
