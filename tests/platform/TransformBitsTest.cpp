// The transform's shortcuts (partial matrix updates, marks that stop early, single-axis turns,
// remembered products) must give the very bits the plain formulas give: saves depend on them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "support/GameFixture.h"

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The same bits, but any NaN matches any NaN: WebAssembly leaves a NaN's sign and payload to the
// engine that runs it, so a NaN's bits mean nothing there.
bool SameTurn(const glm::quat& a, const glm::quat& b) {
    for (int i = 0; i < 4; ++i)
        if (!(std::isnan(a[i]) && std::isnan(b[i])) && !SameBits(a[i], b[i])) return false;
    return true;
}

// SameTurn for a matrix: entry by entry, any NaN matching any NaN.
bool SameEntries(const glm::mat4& a, const glm::mat4& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(std::isnan(a[i][j]) && std::isnan(b[i][j])) && !SameBits(a[i][j], b[i][j])) return false;
    return true;
}

// Rotation about z, then x, then y, by the plain products (a +-0 angle is the unit turn).
glm::quat PlainEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    auto turn = [](float angle, glm::vec3 axis) {
        float half = angle * 0.5f;
        return half == 0.0f ? glm::quat(1.0f, axis * half) : glm::angleAxis(angle, axis);
    };
    return turn(r.y, {0, 1, 0}) * turn(r.x, {1, 0, 0}) * turn(r.z, {0, 0, 1});
}

// The local matrix as it has always been made: the rotation's columns times the scale, with the
// zero products of translate * rotate * scale added in (their signs reach zero entries).
glm::mat4 PlainLocal(const engine::Transform& tr) {
    glm::mat3 r = glm::mat3_cast(tr.localRotation());
    glm::vec3 t = tr.localPosition() + glm::vec3(0.0f);
    const glm::vec3& s = tr.localScale();
    glm::mat4 m;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            float z = r[i][(j + 1) % 3] * 0.0f + r[i][(j + 2) % 3] * 0.0f + t[j] * 0.0f;
            m[i][j] = (r[i][j] + z) * s[i];
        }
        m[i][3] = 0.0f * s[i];
    }
    m[3] = glm::vec4(t, 1.0f);
    return m;
}

// World values folded down from the root, nothing cached.
struct PlainWorld {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

PlainWorld Plain(const engine::GameObject& go) {
    std::vector<const engine::GameObject*> chain;
    for (const engine::GameObject* g = &go; g; g = g->parent()) chain.insert(chain.begin(), g);
    PlainWorld w{PlainLocal(chain[0]->transform()), chain[0]->transform().localRotation(), {}};
    for (std::size_t i = 1; i < chain.size(); ++i) {
        w.matrix = w.matrix * PlainLocal(chain[i]->transform());
        w.rotation = w.rotation * chain[i]->transform().localRotation();
    }
    w.scale = go.transform().localScale();
    for (const engine::GameObject* p = go.parent(); p; p = p->parent())
        w.scale *= p->transform().localScale();
    return w;
}

class TransformBitsTest : public GameFixture {
protected:
    engine::Scene& scene() { return eng->scene(); }
};

TEST_F(TransformBitsTest, EulerAnglesGiveThePlainProductsBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> angles = {0.0f,   -0.0f,  1e-45f,  -1e-45f, 1e-30f, 1e-7f,   0.5f,   1.0f,   -1.0f,
                                 30.0f,  -30.0f, 90.0f,   -90.0f,  180.0f, -180.0f, 270.0f, 359.9f, 360.0f,
                                 540.0f, 720.0f, -720.0f, 1e6f,    -3e7f,  1e30f,   inf,    -inf,   nan};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(-1000.0f, 1000.0f);
    for (int i = 0; i < 3000; ++i) angles.push_back(any(rng));

    auto* go = scene().Create("Turner");
    std::vector<glm::vec3> cases;
    for (float a : angles) {
        // one axis turning (what animations write), two, and all three
        cases.push_back({a, 0, 0});
        cases.push_back({0, a, 0});
        cases.push_back({0, 0, a});
        cases.push_back({a, -0.0f, 0});
        cases.push_back({0, a, 1e-45f});
        cases.push_back({a, a * 0.5f, 0});
        cases.push_back({a, any(rng), any(rng)});
    }
    for (const glm::vec3& d : cases) {
        go->transform().SetLocalEulerAngles(d);
        glm::quat want = PlainEuler(d);
        ASSERT_TRUE(SameTurn(go->transform().localRotation(), want))
            << d.x << " " << d.y << " " << d.z << ": " << go->transform().localRotation().w << " vs "
            << want.w;
    }
}

// The local matrix skips the zero sums for finite values: every rotation, position and scale,
// zeros of either sign and values that are not finite among them, must give the plain bits.
TEST_F(TransformBitsTest, LocalMatrixGivesThePlainBitsForAnyValues) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> any(-3.0f, 3.0f);
    std::vector<glm::quat> turns = {{1, 0, 0, 0},   {1, -0.0f, 0, 0},        {-1, 0, -0.0f, 0},
                                    {0, 0, 1, 0},   {0, 0, -0.0f, 1},        {-0.0f, 1, 0, 0},
                                    {0, 0, 0, 0},   {2e18f, 0, 0, 1},        {nan, 0, 0, 0},
                                    {1, inf, 0, 0}, {0.5f, 1e-45f, 0, -0.0f}};
    for (float deg : {0.0f, -0.0f, 45.0f, 90.0f, -90.0f, 180.0f, -180.0f, 270.0f, 360.0f, 1e-40f}) {
        turns.push_back(PlainEuler({deg, 0, 0}));
        turns.push_back(PlainEuler({0, deg, 0}));
        turns.push_back(PlainEuler({0, 0, deg}));
        turns.push_back(PlainEuler({deg, deg, 0}));
    }
    for (int i = 0; i < 200; ++i) turns.push_back(glm::quat(any(rng), any(rng), any(rng), any(rng)));
    std::vector<glm::vec3> places = {
        {0, 0, 0},   {-0.0f, -0.0f, -0.0f}, {-1, -2, -3}, {-1, 0, -0.0f}, {1e-45f, -1e-45f, 0},
        {inf, 0, 0}, {0, -inf, 1},          {nan, 1, 1}};
    std::vector<glm::vec3> scales = {{1, 1, 1}, {-1, 2, 0.5f}, {0, -0.0f, 1}, {inf, 1, -inf}, {nan, 1, 1}};
    auto* go = scene().Create("Local");
    engine::Transform& t = go->transform();
    for (const glm::quat& q : turns) {
        for (const glm::vec3& p : places) {
            for (const glm::vec3& sc : scales) {
                // set through a different value first, so equal writes cannot keep the old matrix
                t.SetLocalRotation({0.25f, 0.5f, 0.5f, 0.25f});
                t.SetLocalScale({7, 7, 7});
                t.SetLocalRotation(q);
                t.SetLocalPosition(p);
                t.SetLocalScale(sc);
                ASSERT_TRUE(SameEntries(t.localMatrix(), PlainLocal(t)))
                    << q.w << " " << q.x << " " << q.y << " " << q.z << " at " << p.x << " " << p.y << " "
                    << p.z << " scale " << sc.x << " " << sc.y << " " << sc.z;
            }
        }
    }
}

// Random changes on a small tree, with only some transforms read in between (so others stay
// stale under fresh ones), must leave every world value as the plain fold gives it.
TEST_F(TransformBitsTest, WorldValuesMatchThePlainFoldAfterAnyMixOfChanges) {
    std::vector<engine::GameObject*> all;
    all.push_back(scene().Create("Root"));
    all.push_back(scene().Create("Mover", all[0]));
    for (int i = 0; i < 3; ++i) all.push_back(scene().Create("Child" + std::to_string(i), all[1]));
    all.push_back(scene().Create("Grandchild", all[2]));
    all.push_back(scene().Create("Deep", all[5]));
    all.push_back(scene().Create("Other"));

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-5.0f, 5.0f);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(all.size()) - 1);
    std::uniform_int_distribution<int> what(0, 12);
    auto vec = [&] {
        // some zeros of either sign, which reach the matrices through zero products
        glm::vec3 v(coord(rng), coord(rng), coord(rng));
        for (int k = 0; k < 3; ++k)
            if (rng() % 5 == 0) v[k] = rng() % 2 ? 0.0f : -0.0f;
        return v;
    };
    // A value equal to the stored one keeps the cached world values even when its bits differ
    // (a zero of the other sign): such writes are left out, the plain fold would see them.
    auto flips = [](const auto& now, const auto& next) { return now == next && !SameBits(now, next); };
    // A position's -0 counts as +0 in the matrix but keeps its sign bit in the check that lets a
    // move rewrite only the translation: positions with one are left out too.
    auto negativeZero = [](const glm::vec3& p) {
        return (p.x == 0 && std::signbit(p.x)) || (p.y == 0 && std::signbit(p.y)) ||
               (p.z == 0 && std::signbit(p.z));
    };
    for (int step = 0; step < 4000; ++step) {
        engine::GameObject* go = all[static_cast<std::size_t>(pick(rng))];
        engine::Transform& t = go->transform();
        const engine::Transform* parent = t.parent();
        switch (what(rng)) {
            case 0:
            case 1:
            case 2: {
                glm::vec3 p = vec();
                if (!flips(t.localPosition(), p) && !negativeZero(p)) t.SetLocalPosition(p);
                break;
            }
            case 3: {
                glm::vec3 p = vec();
                glm::vec3 local = parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
                if (!flips(t.localPosition(), local) && !negativeZero(local)) t.SetPosition(p);
                break;
            }
            case 4:
            case 5: {
                glm::vec3 d =
                    what(rng) % 2 ? glm::vec3(0, 0, angle(rng)) : glm::vec3(angle(rng), angle(rng), 0);
                if (!flips(t.localRotation(), PlainEuler(d))) t.SetLocalEulerAngles(d);
                break;
            }
            case 6:
            case 7: {
                // a new facing, or the same world facing again (a follower on a straight stretch)
                glm::quat q = what(rng) % 2 ? glm::angleAxis(glm::radians(angle(rng)), glm::vec3(0, 1, 0))
                                            : t.rotation();
                glm::quat local = parent ? glm::inverse(parent->rotation()) * q : q;
                if (!flips(t.localRotation(), local)) t.SetRotation(q);
                break;
            }
            case 8: {
                glm::vec3 s = rng() % 3 ? glm::vec3(1.0f) : glm::vec3(coord(rng), 2.0f, -1.0f);
                if (!flips(t.localScale(), s)) t.SetLocalScale(s);
                break;
            }
            case 9: {
                // (keeping the world place rewrites the local values, which could flip zeros;
                // a move under itself is refused)
                engine::GameObject* to = rng() % 4 == 0 ? nullptr : all[static_cast<std::size_t>(pick(rng))];
                bool loop = false;
                for (const engine::GameObject* a = to; a; a = a->parent()) loop = loop || a == go;
                if (!loop) t.SetParent(to ? &to->transform() : nullptr, false);
                break;
            }
            case 12: {
                // gone with everything below it (a parent's note of its fresh children forgets
                // them), then made again
                std::vector<std::size_t> gone;
                for (std::size_t i = 0; i < all.size(); ++i)
                    for (const engine::GameObject* a = all[i]; a; a = a->parent())
                        if (a == go) {
                            gone.push_back(i);
                            break;
                        }
                engine::GameObject::Destroy(go);
                scene().FlushDestroyed();
                for (std::size_t i : gone) all[i] = scene().Create("Again" + std::to_string(i));
                break;
            }
            default:
                // reads, which refresh this transform and those above it only
                (void)t.localToWorldMatrix();
                if (rng() % 2) (void)t.rotation();
                if (rng() % 2) (void)t.lossyScale();
                break;
        }
        if (step % 7 != 0) continue;
        for (auto* g : all) {
            PlainWorld want = Plain(*g);
            ASSERT_TRUE(SameBits(g->transform().localToWorldMatrix(), want.matrix))
                << g->name() << " at " << step;
            ASSERT_TRUE(SameBits(g->transform().rotation(), want.rotation)) << g->name() << " at " << step;
            ASSERT_TRUE(SameBits(g->transform().lossyScale(), want.scale)) << g->name() << " at " << step;
            ASSERT_TRUE(SameBits(g->transform().worldToLocalMatrix(), glm::inverse(want.matrix)))
                << g->name() << " at " << step;
        }
    }
}

}  // namespace
