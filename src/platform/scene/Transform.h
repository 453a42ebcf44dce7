#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
// The hierarchy itself (ownership of children) lives in GameObject.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        bool same = p == localPosition_;  // an unchanged value keeps the cached world values
        localPosition_ = p;
        localMoved_ = true;
        if (!same) Mark(kMatrixDirty);  // rotation and scale are not made from it
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        bool same = q == localRotation_;  // an unchanged value keeps the cached world values
        localRotation_ = q;
        if (same) return;
        localBlockDirty_ = true;
        Mark(kMatrixDirty | kRotationDirty);
    }
    // Degrees, applied in z, x, y order.
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        bool same = s == localScale_;  // an unchanged value keeps the cached world values
        localScale_ = s;
        if (same) return;
        localBlockDirty_ = true;
        Mark(kMatrixDirty | kScaleDirty);
    }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const {
        if (dirty_ & kRotationDirty) UpdateRotation();
        return worldRotation_;
    }
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const {
        if (dirty_ & kScaleDirty) UpdateScale();
        return lossyScale_;
    }

    // Cached: a move alone rewrites only the translation column.
    const glm::mat4& localMatrix() const;
    // Cached; recomputed after this transform or one above it changed.
    glm::mat4 localToWorldMatrix() const {
        if (dirty_ & kMatrixDirty) UpdateWorld();
        return world_;
    }
    // Counts the recomputations of the world matrix. Every change of the world rotation or lossy
    // scale changes the matrix too, so a value derived from any of them stays valid while the
    // count it was made at is the current one.
    unsigned long long worldVersion() const {
        if (dirty_ & kMatrixDirty) UpdateWorld();
        return worldVersion_;
    }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const {
        if (dirty_ & kMatrixDirty) UpdateWorld();
        return glm::vec3(world_ * glm::vec4(local, 1.0f));
    }
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    // Counts the times this transform was given a parent (or none): while it stands, the parent
    // is the very object it was.
    unsigned long long parentings() const { return parentings_; }

    // Hierarchy, forwarded to the GameObject.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // "/"-separated names, relative to this transform; nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    friend class Scene;
    // Which world values are stale. A bit set on a transform is set on all its children too, so
    // marking stops at the first transform that already has them.
    static constexpr unsigned char kMatrixDirty = 1;    // world matrix (and its inverse)
    static constexpr unsigned char kRotationDirty = 2;  // world rotation (and its inverse)
    static constexpr unsigned char kScaleDirty = 4;     // lossy scale
    static constexpr unsigned char kAllDirty = kMatrixDirty | kRotationDirty | kScaleDirty;
    // Parenting: everything is stale, and the world matrix is no longer made from this parent.
    void Moved() {
        ++parentings_;
        worldBlockStale_ = true;
        Mark(kAllDirty);
    }
    void Mark(unsigned char bits) const {
        if ((dirty_ & bits) == bits) return;
        dirty_ |= bits;
        if ((belowDirty_ & bits) != bits) MarkChildren(bits);
    }
    void MarkChildren(unsigned char bits) const;
    // Clears fresh bits; the transforms above no longer have every one below stale.
    void Cleaned(unsigned char bits) const;
    // Puts this one in its parent's list (rare: once, until marking finds it stale through).
    [[gnu::noinline]] void List() const;
    // Before the object leaves its parent: the parent's list of children with fresh bits forgets it.
    void LeaveParent();
    void UpdateWorld() const;
    // Brings local_ up to date; false when its rotation and scale columns were rebuilt.
    bool RefreshLocal() const;
    // The whole local matrix, when a move alone cannot keep its rotation and scale columns.
    [[gnu::noinline]] void RebuildLocal(bool finite, unsigned char signs) const;
    void UpdateRotation() const;
    void UpdateScale() const;
    // glm::inverse(rotation()), kept with the world rotation.
    const glm::quat& inverseRotation() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 local_{1.0f};
    // The local matrix's rotation and scale columns: stale after a turn or scale, and also kept
    // only while the position's sign bits (which reach them through zero products) stay the same.
    mutable bool localBlockDirty_ = true;
    mutable bool localMoved_ = true;  // the position was written since local_ was last brought up to date
    mutable unsigned char localSigns_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 inverseWorld_{1.0f};
    mutable glm::quat inverseWorldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
    mutable unsigned long long worldVersion_ = 0;
    unsigned long long parentings_ = 0;
    mutable unsigned char dirty_ = kAllDirty;
    // Bits that every transform below this one has in dirty_ too, so marking need not go down
    // again. A bit here is also set on every transform below; a transform made fresh clears it
    // on those above. Includes dirty_ (a stale transform has stale children).
    mutable unsigned char belowDirty_ = kAllDirty;
    // The children that may have a fresh bit (any child with one is here; one stale in every bit
    // may linger until the next marking), so marking passes over the stale ones unlooked at.
    // `listed_`: this one is in its parent's list.
    mutable std::vector<const Transform*> freshChildren_;
    mutable bool listed_ = false;
    // The world matrix's first three columns depend only on the parent's world matrix and the
    // local rotation and scale columns: while both stay, a move rewrites only the last column.
    mutable bool worldBlockStale_ = true;
    mutable unsigned long long parentVersion_ = 0;  // the parent's worldVersion_ the matrix was made from
    // The last world rotation written, the parent's inverse it was turned by, and the local result.
    bool turnKnown_ = false;
    glm::quat turnIn_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat turnParent_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat turnOut_{1.0f, 0.0f, 0.0f, 0.0f};
    bool turnOutNumbers_ = true;                // turnOut_ holds no NaN, so the same bits compare equal
    mutable bool inverseDirty_ = true;          // set with every new world matrix
    mutable bool inverseRotationDirty_ = true;  // set with every new world rotation
};

}  // namespace engine
