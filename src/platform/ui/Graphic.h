#pragma once

#include <glm/glm.hpp>

#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Renderer;

// What the layout pass hands a graphic to draw: its rectangle (canvas units), the alpha of its
// canvas groups, its accumulated z rotation and the clip of enclosing scroll views.
struct DrawItem {
    class Graphic* graphic = nullptr;
    UiRect rect;
    float alpha = 1.0f;
    float angle = 0.0f;
    bool clipped = false;
    UiRect clip;
    bool raycast = true;    // hit-testable (its own flag and every enclosing canvas group agree)
    bool reversed = false;  // mirrored by a negative scale
    int canvas = 0;
    // The element's scale on its canvas: a shrunk dialog's texts shrink with it.
    float scale = 1.0f;
};

// Everything a drawing depends on, written out as bytes: two equal keys draw the same pixels, so
// a picture made from one can stand for the other (world-space panels are redrawn only when
// their key changes). Values are compared exactly, never hashed.
class LookKey {
public:
    template <typename T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        PutBytes(&value, sizeof(T));
    }
    void PutText(std::string_view text) {
        Put(text.size());
        PutBytes(text.data(), text.size());
    }
    void PutBytes(const void* data, std::size_t size) {
        if (size == 0) return;
        std::size_t at = bytes_.size();
        bytes_.resize(at + size);
        std::memcpy(bytes_.data() + at, data, size);
    }
    void Clear() { bytes_.clear(); }
    bool empty() const { return bytes_.empty(); }
    bool operator==(const LookKey& o) const { return bytes_ == o.bytes_; }
    void Swap(LookKey& o) noexcept { bytes_.swap(o.bytes_); }

private:
    std::vector<unsigned char> bytes_;
};

// A drawn UI element: a colour (tint) and whether the pointer can hit it.
class Graphic : public Component {
public:
    void Load(const nlohmann::json& props) override;
    virtual void Draw(Renderer& renderer, const DrawItem& item) = 0;
    // Appends every value Draw reads besides the item (state, tint, sprite, text) and returns
    // true; a graphic that cannot say returns false and its canvas is drawn afresh every frame.
    virtual bool AppendLook(LookKey& key) const;

    glm::vec4 color{1.0f};
    bool raycastTarget = true;
};

}  // namespace engine
