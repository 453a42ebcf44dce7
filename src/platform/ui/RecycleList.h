#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

class GameObject;
class ScrollRect;

// A long vertical list inside a scroll view that keeps only the cells in sight: cells are made
// from a template, reused as the content scrolls, and filled by the cell callback with their
// 1-based id. Sits next to the ScrollRect.
//   { "type": "RecycleList", "cell": "ui/Prefab/SomeCell", "cellHeight": 200, "spacing": 20 }
class RecycleList final : public Component {
public:
    using CellCallback = std::function<void(GameObject* cell, int id)>;

    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void LateUpdate() override;

    void SetCallback(CellCallback callback) { onCell_ = std::move(callback); }
    // How many rows there are; the content grows to fit.
    void SetCount(int count);
    int count() const { return count_; }
    // Calls back again for every cell in sight.
    void Refresh();
    // Positions the cells now (the frame does it too).
    void UpdateCells();
    // Ids shown now, in cell order (0 for a hidden cell).
    std::vector<int> visibleIds() const;
    std::size_t cellObjects() const { return cells_.size(); }

    std::string cellTemplate;
    float cellHeight = 200.0f;
    float spacing = 0.0f;

private:
    struct Cell {
        GameObject* go;
        int id;
    };
    ScrollRect* scroll_ = nullptr;
    CellCallback onCell_;
    std::vector<Cell> cells_;
    int count_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
