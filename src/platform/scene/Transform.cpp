#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

// glm::angleAxis; a zero angle (the usual two of three) skips the sine and cosine, which give
// exactly that zero and 1 there.
glm::quat Turn(float angle, const glm::vec3& axis) {
    float half = angle * 0.5f;
    if (half == 0.0f) return glm::quat(1.0f, axis * half);
    return glm::angleAxis(angle, axis);
}

glm::quat FromEuler(const glm::vec3& deg) {
    glm::vec3 r = glm::radians(deg);
    // Animations mostly turn about one axis. A turn by +0 is exactly (1, +0, +0, +0), and the two
    // products with it give back the other turn's own cosine and sine with +0 in the other places
    // (a nonzero term plus zeros is itself; the zeros there all sum to +0). A zero cosine or sine
    // would leave a sum of zeros with another sign: those take the products below.
    glm::vec3 half = r * 0.5f;
    std::uint32_t bits[3];
    std::memcpy(bits, &half, sizeof bits);
    bool still[3] = {bits[0] == 0, bits[1] == 0, bits[2] == 0};
    if (still[0] && still[1] && still[2]) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    int turning = -1;  // the one axis that turns: x, y, z are 0, 1, 2
    if (still[1] && still[2]) turning = 0;
    if (still[0] && still[2]) turning = 1;
    if (still[0] && still[1]) turning = 2;
    if (turning >= 0 && std::isfinite(r[turning])) {
        float angle = r[turning];
        float s = glm::sin(angle * 0.5f);
        float c = glm::cos(angle * 0.5f);
        if (s != 0.0f && c != 0.0f) {
            return glm::quat(c, turning == 0 ? s : 0.0f, turning == 1 ? s : 0.0f, turning == 2 ? s : 0.0f);
        }
    }
    // z first, then x, then y
    return Turn(r.y, glm::vec3(0, 1, 0)) * Turn(r.x, glm::vec3(1, 0, 0)) * Turn(r.z, glm::vec3(0, 0, 1));
}

float Wrap360(float deg) {
    // fmod gives back a value already within a turn unchanged (asin and atan2 always are)
    float w = deg > -360.0f && deg < 360.0f ? deg : std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 359.9995f) w = 0;
    return w;
}

glm::vec3 ToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz
    float m12 = m[2][1];
    float sx = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

// translate * mat4_cast(rotation) * scale without the three full products. Their sums only ever
// added zeros to these entries; the zeros are added here too (`z`), so the result is the same bit
// for bit, down to the sign of a zero (for finite values).
// Column by column as four lanes: entry j of column i is (r[i][j] + (r[i][j+1] * 0 + r[i][j+2] * 0
// + t[j] * 0)) * s[i] (indices round three), the last lane (0 + 0) * s[i]. Written with the
// compilers' vector types, so the lanes stay one vector operation each (the same IEEE operations).
glm::mat4 BuildLocal(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& s) {
    using Lanes = float __attribute__((vector_size(16)));
    glm::mat3 r = glm::mat3_cast(rotation);
    glm::vec3 t = position + glm::vec3(0.0f);
    const Lanes zero = {0.0f, 0.0f, 0.0f, 0.0f};
    Lanes tz = Lanes{t.x, t.y, t.z, 0.0f} * zero;
    glm::mat4 m;
    for (int i = 0; i < 3; ++i) {
        Lanes column = {r[i][0], r[i][1], r[i][2], 0.0f};
        Lanes next = __builtin_shufflevector(column, column, 1, 2, 0, 3);
        Lanes after = __builtin_shufflevector(column, column, 2, 0, 1, 3);
        Lanes out = (column + (next * zero + after * zero + tz)) * s[i];
        std::memcpy(&m[i], &out, sizeof out);
    }
    m[3] = glm::vec4(t, 1.0f);
    return m;
}

// glm's mat4 product, written out here so it is inlined (the same operations in the same order).
glm::mat4 Multiply(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 m;
    for (int i = 0; i < 4; ++i) m[i] = a[0] * b[i][0] + a[1] * b[i][1] + a[2] * b[i][2] + a[3] * b[i][3];
    return m;
}

// The same bits, so a value compared this way is interchangeable with the one stored.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}

void Transform::MarkChildren(unsigned char bits) const {
    // Depth first, without a call a level; a child not listed is stale in every bit, and so is
    // all below it: Mark would stop there. Nothing reads the bits meanwhile, so their order is free.
    constexpr int kDepth = 16;
    const Transform* pending[kDepth];
    int count = 0;
    const Transform* at = this;
    for (;;) {
        std::vector<const Transform*>& kids = at->freshChildren_;
        for (std::size_t i = 0; i < kids.size();) {
            const Transform* child = kids[i];
            if ((child->dirty_ & bits) != bits) {
                child->dirty_ |= bits;
                if ((child->belowDirty_ & bits) != bits) {
                    if (count < kDepth) {
                        pending[count++] = child;
                    } else {
                        child->MarkChildren(bits);
                    }
                }
            }
            if (child->dirty_ == kAllDirty) {
                child->listed_ = false;
                kids[i] = kids.back();
                kids.pop_back();
            } else {
                ++i;
            }
        }
        at->belowDirty_ |= bits;
        if (count == 0) return;
        at = pending[--count];
    }
}

void Transform::LeaveParent() {
    if (!listed_) return;
    listed_ = false;
    if (const GameObject* p = owner_.parent()) {
        std::vector<const Transform*>& kids = p->transform().freshChildren_;
        kids.erase(std::find(kids.begin(), kids.end(), this));
    }
}

void Transform::List() const {
    if (const GameObject* p = owner_.parent()) {
        p->transform().freshChildren_.push_back(this);
        listed_ = true;
    }
}

void Transform::Cleaned(unsigned char bits) const {
    if (!listed_) List();
    dirty_ &= static_cast<unsigned char>(~bits);
    // Whoever is fresh has fresh parents, and the bits above a clear one are clear.
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) {
        const Transform& pt = p->transform();
        if (!(pt.belowDirty_ & bits)) break;
        pt.belowDirty_ &= static_cast<unsigned char>(~bits);
    }
}

inline bool Transform::RefreshLocal() const {
    localMoved_ = false;
    const glm::vec3& t = localPosition_;
    // A finite coordinate times zero is a zero of its sign; anything else needs the whole rebuild.
    std::uint32_t b[3];
    std::memcpy(b, &t, sizeof b);
    constexpr std::uint32_t kExponent = 0x7f800000u;  // all ones: infinite or not a number
    bool finite =
        (b[0] & kExponent) != kExponent && (b[1] & kExponent) != kExponent && (b[2] & kExponent) != kExponent;
    auto signs = static_cast<unsigned char>(b[0] >> 31 | (b[1] >> 31) << 1 | (b[2] >> 31) << 2);
    if (!localBlockDirty_ && finite && signs == localSigns_) {
        local_[3] = glm::vec4(t + glm::vec3(0.0f), 1.0f);
        return true;
    }
    RebuildLocal(finite, signs);
    return false;
}

void Transform::RebuildLocal(bool finite, unsigned char signs) const {
    local_ = BuildLocal(localPosition_, localRotation_, localScale_);
    localBlockDirty_ = !finite;
    localSigns_ = signs;
    worldBlockStale_ = true;
}

void Transform::UpdateWorld() const {
    // A transform stale only through its parent has local_ as it was.
    bool blockKept = localMoved_ || localBlockDirty_ ? RefreshLocal() : true;
    if (const GameObject* p = owner_.parent()) {
        const Transform& pt = p->transform();
        if (pt.dirty_ & kMatrixDirty) pt.UpdateWorld();
        if (blockKept && !worldBlockStale_ && pt.worldVersion_ == parentVersion_) {
            const glm::mat4& a = pt.world_;
            const glm::vec4& b = local_[3];
            world_[3] = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
        } else {
            world_ = Multiply(pt.world_, local_);
        }
        parentVersion_ = pt.worldVersion_;
    } else {
        world_ = local_;
    }
    worldBlockStale_ = false;
    ++worldVersion_;
    Cleaned(kMatrixDirty);
    inverseDirty_ = true;
}

// Apart from the matrix: a child turned in world space needs only its parent's rotation, and a
// parent that only moved keeps it.
void Transform::UpdateRotation() const {
    if (const GameObject* p = owner_.parent()) {
        const Transform& pt = p->transform();
        if (pt.dirty_ & kRotationDirty) pt.UpdateRotation();
        worldRotation_ = pt.worldRotation_ * localRotation_;
    } else {
        worldRotation_ = localRotation_;
    }
    Cleaned(kRotationDirty);
    inverseRotationDirty_ = true;
}

const glm::mat4& Transform::localMatrix() const {
    RefreshLocal();
    return local_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    if (dirty_ & kMatrixDirty) UpdateWorld();
    if (inverseDirty_) {
        inverseWorld_ = glm::inverse(world_);
        inverseDirty_ = false;
    }
    return inverseWorld_;
}

glm::vec3 Transform::position() const {
    GameObject* p = owner_.parent();
    if (!p) return localPosition_;
    return glm::vec3(p->transform().localToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    GameObject* p = owner_.parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    SetLocalPosition(glm::vec3(p->transform().worldToLocalMatrix() * glm::vec4(world, 1.0f)));
}

void Transform::SetRotation(const glm::quat& world) {
    GameObject* p = owner_.parent();
    if (!p) {
        SetLocalRotation(world);
        return;
    }
    // A follower writes the same facing along a straight stretch, under a parent that stays.
    const glm::quat& inverse = p->transform().inverseRotation();
    if (!turnKnown_ || !SameBits(world, turnIn_) || !SameBits(inverse, turnParent_)) {
        turnOut_ = inverse * world;
        turnIn_ = world;
        turnParent_ = inverse;
        turnKnown_ = true;
        turnOutNumbers_ = turnOut_ == turnOut_;  // no NaN in it
    } else if (turnOutNumbers_ && SameBits(localRotation_, turnOut_)) {
        return;  // what SetLocalRotation would find: the same value
    }
    SetLocalRotation(turnOut_);
}

const glm::quat& Transform::inverseRotation() const {
    if (dirty_ & kRotationDirty) UpdateRotation();
    if (inverseRotationDirty_) {
        inverseWorldRotation_ = glm::inverse(worldRotation_);
        inverseRotationDirty_ = false;
    }
    return inverseWorldRotation_;
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

void Transform::UpdateScale() const {
    // A parent's bit is cleared before its child's, or marking could stop above a stale one.
    if (GameObject* p = owner_.parent()) (void)p->transform().lossyScale();
    // multiplied up the chain in this order (not from the parent's product: same bits)
    lossyScale_ = localScale_;
    for (GameObject* p = owner_.parent(); p; p = p->parent()) lossyScale_ *= p->transform().localScale_;
    Cleaned(kScaleDirty);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    owner_.SetParentInternal(parent ? &parent->gameObject() : nullptr, -1);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        SetLocalScale(glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                ps.z != 0 ? scale.z / ps.z : scale.z));
    }
}

int Transform::childCount() const {
    return static_cast<int>(owner_.children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_.children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner_.Find(path);
    return found ? &found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = owner_.parent() ? owner_.parent()->children() : owner_.scene().roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    owner_.SetParentInternal(owner_.parent(), index);
}

void Transform::SetAsLastSibling() {
    owner_.SetParentInternal(owner_.parent(), -1);
}

void Transform::SetAsFirstSibling() {
    owner_.SetParentInternal(owner_.parent(), 0);
}

}  // namespace engine
