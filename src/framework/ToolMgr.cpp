/*
 * Helpers without state of their own: number and time text, random picks, delayed calls,
 * interpolation, colours, curves and ray picking. ACNum and ACNumToRound share one path: they hand
 * large values to Scientific when the setting asks for it, otherwise divide by 1000 until the
 * number is below the digit limit. GetUnit then turns the number of divisions into a suffix
 * through a BaseHooks function. Random numbers, physics and the device come from the current
 * engine, which must exist before those helpers are called.
 */
#include "framework/ToolMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Enum.h"

#include "framework/BaseHooks.h"
#include "framework/CoDelegator.h"
#include "framework/NumberText.h"
#include "framework/SettingsMgr.h"
#include "platform/physics/Raycast.h"
#include "platform/render3d/Camera.h"

namespace {

// The parameters are taken by value so that the coroutine frame owns them; references could dangle
// once the caller returns during the wait.
engine::Routine Delay(std::function<void()> callBack, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    if (callBack) callBack();
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Takes "#" with 3, 4, 6 or 8 hex digits, or a colour name in either case. Hex digits without the
// "#" are looked up as a name and fail. Alpha is 1 when the text gives none.
std::optional<glm::vec4> ParseHtmlColor(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s.front() == '#') {
        s.remove_prefix(1);
        std::vector<int> digits;
        for (char c : s) {
            auto d = HexDigit(c);
            if (!d) return std::nullopt;
            digits.push_back(*d);
        }
        float ch[4] = {1, 1, 1, 1};
        if (digits.size() == 3 || digits.size() == 4) {
            // A short digit stands for itself twice: F gives 15 * 17 = 255 and 8 gives 136, the
            // same as 88 in the long form.
            for (std::size_t i = 0; i < digits.size(); ++i)
                ch[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        } else if (digits.size() == 6 || digits.size() == 8) {
            // Digits go in pairs: "#FF8000" gives 255, 128 and 0, so about 1, 0.502 and 0.
            for (std::size_t i = 0; i < digits.size() / 2; ++i)
                ch[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        } else {
            return std::nullopt;
        }
        return glm::vec4(ch[0], ch[1], ch[2], ch[3]);
    }
    struct Named {
        std::string_view name;
        glm::vec4 c;
    };
    static const Named names[] = {
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.627f, 1}},
        {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
        {"purple", {0.502f, 0, 0.502f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {0.753f, 0.753f, 0.753f, 1}},
        {"grey", {0.502f, 0.502f, 0.502f, 1}},
        {"gray", {0.502f, 0.502f, 0.502f, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"maroon", {0.502f, 0, 0, 1}},
        {"green", {0, 0.502f, 0, 1}},
        {"olive", {0.502f, 0.502f, 0, 1}},
        {"navy", {0, 0, 0.502f, 1}},
        {"teal", {0, 0.502f, 0.502f, 1}},
        {"aqua", {0, 1, 1, 1}},
    };
    for (const auto& n : names)
        if (engine::EqualsIgnoreCase(n.name, s)) return n.c;
    return std::nullopt;
}

// Drops trailing zeros and then a bare point; the first character always stays.
void TrimZeros(std::string& text) {
    // "2.50" becomes "2.5" and "10.00" becomes "10", as the loop ends at the point. Text without a
    // point would lose real zeros ("100" to "1"), so call this only on text with decimals.
    while (text.size() > 1) {
        char c = text.back();
        if (c == '0') {
            text.pop_back();
        } else if (c < '0' || c > '9') {
            text.pop_back();
            break;
        } else {
            break;
        }
    }
}

constexpr double kScientificFrom = 1e6;

bool ScientificShown(double num) {
    // The instance is checked before it is used, so numbers can be formatted while no settings
    // exist; they then take the unit form.
    return num >= kScientificFrom && std::isfinite(num) && SettingsMgr::HasInstance() &&
           SettingsMgr::Instance().NumberNotation() == SettingsMgr::Notation::Scientific;
}

}  // namespace

std::string ToolMgr::Scientific(double num) {
    // The logarithm below needs a finite number above zero; other input is left to the plain
    // formatter.
    if (!std::isfinite(num) || num <= 0) return NumberText::Fixed(num, 0);
    // For 12345 the exponent is 4 and the mantissa 1.2345, shown as "1.23e4".
    int exponent = static_cast<int>(std::floor(std::log10(num)));
    double mantissa = num / std::pow(10.0, exponent);
    // log10 can land one off next to a power of ten.
    if (mantissa >= 10) {
        mantissa /= 10;
        ++exponent;
    } else if (mantissa < 1) {
        mantissa *= 10;
        --exponent;
    }
    std::string digits = NumberText::Fixed(mantissa, 2);
    // Rounding can carry the mantissa up to ten: 9999999 has mantissa 9.999999, which prints as
    // "10.00" and is rewritten to give "1.00e7".
    if (digits == "10.00") {
        digits = "1.00";
        ++exponent;
    }
    return digits + "e" + std::to_string(exponent);
}

std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) {
    if (ScientificShown(num)) return Scientific(num);
    // unitCount is how many whole digits may show before a unit is used: with 3, 999 stays as it
    // is and 1000 is shortened. Negative numbers stay below the limit and are not shortened.
    double limit = std::pow(10.0, unitCount);
    // Infinity would divide forever.
    if (num < limit || !std::isfinite(num)) return NumberText::Fixed(num, getFloat ? 1 : 0);
    int k = 0;
    // With unitCount 3, 1234567 becomes 1234.567 and then 1.234567, leaving k at 2.
    do {
        num /= 1000;
        ++k;
    } while (num >= limit);
    int decimals = 0;
    // Smaller results get more decimals: 1.234567 shows as 1.23. From 100 up, one decimal shows
    // only if its digit is not zero, so 123.45 gets one and 123.04 gets none.
    if (num < 100) {
        decimals = 2;
    } else {
        double firstDecimal = std::trunc((num - std::trunc(num)) * 10);
        decimals = firstDecimal > 0 ? 1 : 0;
    }
    std::string text = NumberText::Fixed(num, decimals);
    // The guard matters, because trimming "100" without decimals would leave "1".
    if (decimals > 0) TrimZeros(text);
    return text + GetUnit(k);
}

std::string ToolMgr::ACNumToRound(double num, int unitCount) {
    if (ScientificShown(num)) return Scientific(num);
    double limit = std::pow(10.0, unitCount);
    int k = 0;
    // The test comes first here, so a number already below the limit keeps k at 0 and gets no
    // suffix. The finite check ends the loop for infinity.
    while (num >= limit && std::isfinite(num)) {
        num /= 1000;
        ++k;
    }
    return NumberText::Fixed(num, 0) + GetUnit(k);
}

std::string ToolMgr::GetNumToUnit(double num) {
    if (!(num > 1000) || !std::isfinite(num)) return "";
    int k = 0;
    // Exactly 1000 does not move up a unit: 1000 gives no suffix, and 1000000 stops at 1000 with k
    // at 1.
    do {
        num /= 1000;
        ++k;
    } while (num > 1000);
    return GetUnit(k);
}

std::string ToolMgr::GetUnit(int Units) {
    if (Units < 1) return "";
    // While no hook is set, a shortened number shows without a suffix.
    return BaseHooks::unitSuffix ? BaseHooks::unitSuffix(Units) : "";
}

std::string ToolMgr::GetTimeDesc(float _second, bool containZero) {
    // A countdown that ran past its end shows as ended, not as "00:0-5".
    if (!(_second > 0)) _second = 0;
    // Negative and NaN times have become 0 by now, so they show dashes too unless the caller wants
    // zero shown.
    if (_second == 0 && !containZero) return "--:--";
    // The cap keeps the cast within the range of long long, even for an infinite time.
    long long s = static_cast<long long>(std::min(static_cast<double>(_second), 9.0e18));
    long long m = s / 60;
    long long r = s - 60 * m;
    // Below 600 seconds the minutes have one digit and need the padding: 65.9 gives "01:05". Hours
    // are not split off, so 3725 gives "62:05".
    std::string minutes = (s < 600 ? "0" : "") + std::to_string(m);
    std::string seconds = (r < 10 ? "0" : "") + std::to_string(r);
    return minutes + ":" + seconds;
}

int ToolMgr::Range(int min, int max) {
    return engine::Engine::Current().random().Range(min, max);
}

int ToolMgr::RandomRange(const std::vector<int>& list) {
    if (list.empty()) {
        engine::Log::Error("getrandom list is null");
        return 0;
    }
    // A single entry is a fixed result. With more, the first two are the bounds and later entries
    // are ignored.
    if (list.size() == 1) return list[0];
    return RangeWithMax(list[0], list[1]);
}

bool ToolMgr::RangeTrueOrFalse() {
    return engine::Engine::Current().random().Value() >= 0.5f;
}

void ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) {
    CoDelegator::StartCoroutine(Delay(std::move(callBack), delayTime), "DelayCallBack");
}

int ToolMgr::Lerp(int a, int b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    // The cast drops the fraction towards zero: from 0 to 10 at 0.25 gives 2. The difference b - a
    // must itself fit an int.
    return a + static_cast<int>(static_cast<float>(b - a) * t);
}

std::int64_t ToolMgr::Lerp(std::int64_t a, std::int64_t b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    // The span passes through a float, so results between the ends keep about seven significant
    // digits; the ends are returned exactly above.
    return a + static_cast<std::int64_t>(static_cast<float>(b - a) * t);
}

glm::vec3 ToolMgr::GetRotPos(glm::vec3 pos1, glm::vec3 centerPos, float angle, bool yAxis) {
    float rad = glm::radians(angle);
    float c = std::cos(rad), s = std::sin(rad);
    glm::vec3 d = pos1 - centerPos;
    // Turns the offset in the x-z plane and takes the height from the centre: (1, 5, 0) around the
    // origin by 90 degrees gives about (0, 0, 1). Without yAxis the turn is in x-y and z comes
    // from the centre.
    if (yAxis) return {centerPos.x + d.x * c - d.z * s, centerPos.y, centerPos.z + d.x * s + d.z * c};
    return {centerPos.x + d.x * c - d.y * s, centerPos.y + d.x * s + d.y * c, centerPos.z};
}

glm::vec4 ToolMgr::HexToColor(std::string_view hex) {
    if (auto c = ParseHtmlColor(hex)) return *c;
    engine::Log::Error("Hex " + std::string(hex) + " To Color Failed!");
    // Failed text gives black with zero alpha, so callers always get a usable value.
    return glm::vec4(0.0f);
}

std::string ToolMgr::ColorToHex(const glm::vec4& color) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 3; ++i) {
        // Clamping first keeps v within 0 to 255 and both digit lookups inside the table: 0.5
        // rounds to 128 and gives "80". Alpha is left out, and HexToColor needs a "#" put in front
        // to read the result.
        int v = static_cast<int>(std::lround(glm::clamp(color[i], 0.0f, 1.0f) * 255.0f));
        out.push_back(digits[v / 16]);
        out.push_back(digits[v % 16]);
    }
    return out;
}

glm::vec3 ToolMgr::GetPoint(glm::vec3 start, glm::vec3 mid, glm::vec3 end, float t) {
    float u = 1 - t;
    // A quadratic curve that meets start at t = 0 and end at t = 1 but is only pulled towards mid:
    // at 0.5 the weights are 0.25, 0.5 and 0.25.
    return u * u * start + 2 * t * u * mid + t * t * end;
}

std::vector<glm::vec3> ToolMgr::Bezier(glm::vec3 start, glm::vec3 mid, glm::vec3 end, float vertexCount) {
    std::vector<glm::vec3> points;
    // With vertexCount 4, t takes 0, 0.25, 0.5 and 0.75 and does not reach 1. The last point is
    // therefore replaced by end below. A count of zero or less gives an empty list.
    for (float i = 0; i < vertexCount; i += 1) points.push_back(GetPoint(start, mid, end, i / vertexCount));
    if (!points.empty()) points.back() = end;
    return points;
}

std::vector<glm::vec2> ToolMgr::GetCirclePoint(glm::vec2 center, float r, int count) {
    std::vector<glm::vec2> points;
    for (int k = 0; k < count; ++k) {
        float a = glm::radians(static_cast<float>(k) * 360.0f / static_cast<float>(count));
        // Sine on x and cosine on y start the circle at the positive y side and go towards
        // positive x: a count of 4 gives +y, +x, -y, -x.
        points.emplace_back(center.x + r * std::sin(a), center.y + r * std::cos(a));
    }
    return points;
}

float ToolMgr::GetAnimatorClipTime(const engine::Animator* animator, std::string_view clipName) {
    return animator ? animator->GetClipLength(clipName) : 0.0f;
}

std::optional<glm::vec3> ToolMgr::RayToPoint(glm::vec2 screenPos, float RAY_DIS, std::string_view layerName,
                                             const engine::Camera* camera) {
    if (!camera) return std::nullopt;
    int layer = engine::NameToLayer(layerName);
    // An unknown layer name must stop here, since shifting by a negative number to build the mask
    // below is undefined.
    if (layer < 0) return std::nullopt;
    engine::Ray ray = camera->ScreenPointToRay(screenPos);
    auto hit =
        engine::Raycast(engine::Engine::Current().physics(), ray.origin, ray.direction, RAY_DIS, 1u << layer);
    if (!hit) return std::nullopt;
    return hit->point;
}

void ToolMgr::ShowRate() {
    engine::Engine::Current().device().RequestStoreRating();
}
