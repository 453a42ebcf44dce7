/*
 * Reads animation clips from JSON and answers what value a curve has at a given time. Parse checks
 * the data and sorts keys and events by time, and Sample relies on that order to find the two keys
 * around a time and blend them. The LoopTime methods fold a running time back into the clip's
 * length. Sample and the second LoopTime let the caller keep a small value between calls, so
 * steady playback can skip the search or the division.
 */
#include "platform/animation/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/render3d/Color.h"

namespace engine {

namespace {

std::optional<AnimationClip::Property> PropertyOf(const std::string& s) {
    using P = AnimationClip::Property;
    if (s == "position") return P::Position;
    if (s == "rotation") return P::Rotation;
    if (s == "scale") return P::Scale;
    if (s == "color") return P::Color;
    if (s == "active") return P::Active;
    return std::nullopt;
}

}  // namespace

glm::vec4 AnimationClip::Curve::Sample(float t) const {
    std::size_t hint = 0;
    return Sample(t, hint);
}

// The hint is the index of the key used last time and is checked before use, so a stale one costs
// only a search. Before the first key and after the last one the end values hold, and a curve
// without keys gives zero.
glm::vec4 AnimationClip::Curve::Sample(float t, std::size_t& hint) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // keys by time: a key at or before t followed by one after it is what upper_bound finds
    std::size_t i = hint;
    if (!(i + 1 < keys.size() && keys[i].time <= t && t < keys[i + 1].time)) {
        auto hi =
            std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
        // The two end checks above leave t strictly inside, so both this key and the next exist.
        // With keys at 0, 0.5 and 1, t = 0.6 finds index 2 and steps back to 1. Of two keys at the
        // same time the later one is taken, which makes a clean jump.
        i = static_cast<std::size_t>(hi - keys.begin()) - 1;
        hint = i;
    }
    const Key& lo = keys[i];
    const Key& hi = keys[i + 1];
    // On or off cannot be blended, so the earlier key holds until the next one is reached.
    if (property == Property::Active) return lo.value;
    float span = hi.time - lo.time;
    float u = span > 0 ? (t - lo.time) / span : 1.0f;
    // Slow at both ends: a quarter of the way gives 0.156, while halfway stays 0.5.
    if (smooth) u = u * u * (3.0f - 2.0f * u);
    return glm::mix(lo.value, hi.value, u);
}

// With length 2, t = 7.5 gives q = 3 and 1.5 remains. A negative t goes to fmod and keeps its
// sign, so -0.5 stays -0.5.
float AnimationClip::LoopTime(float t) const {
    if (t >= 0 && t < length) return t;
    // In double, q * length and t - q * length are exact while the quotient stays below 2^24
    // (48 bits at most), and the true remainder is a float, so the result is fmod's.
    double q = std::floor(static_cast<double>(t) / length);
    if (!(q >= 0 && q < 16777216.0)) return std::fmod(t, length);
    double r = static_cast<double>(t) - q * length;
    // The division is rounded, so near a loop's edge q may be one off; these two lines bring the
    // remainder back into range.
    if (r < 0) r += length;
    if (r >= length) r -= length;
    return static_cast<float>(r);
}

// base is the start of the loop found last and must be 0 or a whole number of this clip's lengths.
// With length 2, t = 7.5 sets it to 6; t = 7.9 then needs only a subtraction, and t = 8.1 leaves
// the range and moves it to 8.
float AnimationClip::LoopTime(float t, double& base) const {
    if (t >= 0 && t < length) return t;
    // Any whole number of lengths below 2^24 of them is exact in double, and so is t less it; the
    // remainder in [0, length) is the one fmod gives, whichever loop it was found from.
    double r = static_cast<double>(t) - base;
    if (r >= 0 && r < length) return static_cast<float>(r);
    double q = std::floor(static_cast<double>(t) / length);
    if (!(q >= 0 && q < 16777216.0)) {
        // Zero is a valid start for any length, so the next call can begin from it.
        base = 0;
        return std::fmod(t, length);
    }
    base = q * length;
    r = static_cast<double>(t) - base;
    if (r < 0) {
        r += length;
        // base moves together with the remainder, so the two still add up to t.
        base -= length;
    }
    if (r >= length) {
        r -= length;
        base += length;
    }
    return static_cast<float>(r);
}

// A value of the wrong JSON type throws inside Parse; here that becomes an error text and an empty
// result, like the failures Parse reports itself.
std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& fallbackName,
                                                     std::string& error) {
    try {
        return Parse(j, fallbackName, error);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// The first fault rejects the whole clip, so a caller never gets one with some curves missing.
std::optional<AnimationClip> AnimationClip::Parse(const nlohmann::json& j, const std::string& fallbackName,
                                                  std::string& error) {
    if (!j.is_object()) {
        error = "clip is not an object";
        return std::nullopt;
    }
    AnimationClip clip;
    clip.name = j.value("name", fallbackName);
    clip.length = j.value("length", 1.0f);
    // Turned into 0 so that the length check below rejects it too; LoopTime divides by the length.
    if (!std::isfinite(clip.length)) clip.length = 0;
    clip.loop = j.value("loop", false);
    if (!(clip.length > 0)) {
        error = "clip " + clip.name + " has no length";
        return std::nullopt;
    }
    for (const auto& c : j.value("curves", nlohmann::json::array())) {
        auto prop = PropertyOf(c.value("property", ""));
        if (!prop) {
            error = "clip " + clip.name + ": unknown property " + c.value("property", "");
            return std::nullopt;
        }
        Curve curve;
        curve.path = c.value("path", "");
        curve.property = *prop;
        curve.smooth = c.value("smooth", false);
        for (const auto& k : c.value("keys", nlohmann::json::array())) {
            if (!k.is_array() || k.size() < 2 || !k[0].is_number()) {
                error = "clip " + clip.name + ": bad key " + k.dump();
                return std::nullopt;
            }
            Key key;
            key.time = k[0].get<float>();
            if (*prop == Property::Color) {
                // A colour is either one string or the numbers after the time: [0.5, 1, 0, 0]
                // passes on [1, 0, 0].
                nlohmann::json rest =
                    k[1].is_string() ? k[1]
                                     : nlohmann::json(std::vector<nlohmann::json>(k.begin() + 1, k.end()));
                auto col = ParseColor(rest);
                if (!col) {
                    error = "clip " + clip.name + ": bad colour key " + k.dump();
                    return std::nullopt;
                }
                key.value = *col;
            } else {
                // Up to four numbers fill the value in order and further ones are ignored: [0, 10,
                // 20] sets x to 10 and y to 20.
                for (std::size_t i = 1; i < k.size() && i <= 4; ++i) {
                    if (!k[i].is_number()) {
                        error = "clip " + clip.name + ": bad key " + k.dump();
                        return std::nullopt;
                    }
                    key.value[static_cast<int>(i - 1)] = k[i].get<float>();
                }
            }
            curve.keys.push_back(key);
        }
        // Sample's search needs this order, and being stable it keeps keys of equal time as
        // written, so the last one written wins there.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        clip.curves.push_back(std::move(curve));
    }
    for (const auto& e : j.value("events", nlohmann::json::array())) {
        Event ev;
        ev.time = e.value("time", 0.0f);
        ev.function = e.value("function", "");
        if (ev.function.empty()) {
            error = "clip " + clip.name + ": event without function";
            return std::nullopt;
        }
        clip.events.push_back(std::move(ev));
    }
    // Events of equal time keep the order of the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return clip;
}

}  // namespace engine
