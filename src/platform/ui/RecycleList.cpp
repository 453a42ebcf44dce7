/*
 * Shows a list of any length with a small pool of cells. SetCount sizes the scroll content, and
 * UpdateCells works out from the content's position which rows are in sight, places cells there
 * and has the callback fill them. Awake has to find the ScrollRect first; until then updates
 * return early and leave dirty_ set.
 */
#include "platform/ui/RecycleList.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

void RecycleList::Load(const nlohmann::json& p) {
    cellTemplate = p.value("cell", cellTemplate);
    cellHeight = std::max(1.0f, p.value("cellHeight", cellHeight));
    spacing = p.value("spacing", spacing);
}

void RecycleList::Awake() {
    scroll_ = gameObject().GetComponent<ScrollRect>();
}

void RecycleList::SetCount(int count) {
    count_ = std::max(count, 0);
    // There is no gap after the last row: 3 rows of 200 with spacing 20 give 640.
    if (scroll_ && scroll_->content())
        scroll_->content()->sizeDelta.y =
            static_cast<float>(count_) * (cellHeight + spacing) - (count_ > 0 ? spacing : 0);
    // Rows may hold new data under the same ids, so all shown cells are refilled.
    dirty_ = true;
    UpdateCells();
}

void RecycleList::Refresh() {
    dirty_ = true;
    UpdateCells();
}

void RecycleList::LateUpdate() {
    UpdateCells();
}

std::vector<int> RecycleList::visibleIds() const {
    std::vector<int> ids;
    for (const auto& c : cells_) ids.push_back(c.go->activeSelf() ? c.id : 0);
    return ids;
}

void RecycleList::UpdateCells() {
    if (!scroll_ || !scroll_->content()) return;
    RectTransform* content = scroll_->content();
    auto* view = gameObject().GetComponent<RectTransform>();
    // Before the first layout the view is taken to be five cells high.
    float viewH = view && view->laidOut() ? view->frame().size.y : cellHeight * 5;
    float pitch = cellHeight + spacing;
    // The extra row covers partly visible rows at both ends: a view of 1000 with pitch 220 needs 5
    // + 1 = 6.
    int need = std::min(count_, static_cast<int>(std::ceil(viewH / pitch)) + 1);
    while (static_cast<int>(cells_.size()) < need) {
        GameObject* go = Engine::Current().templates().Instantiate(cellTemplate, &content->gameObject());
        if (!go) {
            Log::Error("RecycleList cell template missing: " + cellTemplate);
            return;
        }
        cells_.push_back({go, 0});
    }
    float scrolled = std::max(0.0f, -content->anchoredPosition().y);
    // The upper limit keeps the window on real rows: with 10 rows and 6 cells, first stops at 4,
    // showing 5 to 10.
    int first = std::clamp(static_cast<int>(std::floor(scrolled / pitch)), 0, std::max(0, count_ - need));
    for (std::size_t i = static_cast<std::size_t>(need); i < cells_.size(); ++i) {
        cells_[i].go->SetActive(false);
        // Id 0 matches no row, so the cell is filled again when it returns.
        cells_[i].id = 0;
    }
    // Row id always lands in the same cell, so a row that stays in sight keeps its cell and only
    // the rows that scroll in are filled again.
    for (int id = first + 1; id <= first + need; ++id) {  // rows are 1-based
        // With 6 cells, scrolling from rows 3-8 to 4-9 puts row 9 in slot 2, which row 3 just
        // left.
        Cell& cell = cells_[static_cast<std::size_t>((id - 1) % need)];
        cell.go->SetActive(true);
        if (auto* rt = cell.go->GetComponent<RectTransform>()) {
            rt->anchorMin = {0.0f, 0.0f};
            rt->anchorMax = {1.0f, 0.0f};
            rt->pivot = {0.5f, 0.0f};
            rt->sizeDelta = {0.0f, cellHeight};
            rt->SetAnchoredPosition({0.0f, static_cast<float>(id - 1) * pitch});
        }
        if (cell.id != id || dirty_) {
            cell.id = id;
            if (onCell_) onCell_(cell.go, id);
        }
    }
    dirty_ = false;
}

}  // namespace engine
