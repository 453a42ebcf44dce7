#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"
#include "platform/log/Log.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

// Random choices, interpolation, geometry and colour helpers shared by the game.
class ToolMgr : public Singleton<ToolMgr> {
public:
    // Whole number in [min, max); min when max <= min.
    int Range(int min, int max);
    // Whole number in [min, max].
    int RangeWithMax(int min, int max) { return Range(min, max + 1); }
    // From list[0] to list[1], both included.
    int RandomRange(const std::vector<int>& list);
    static bool RangeTrueOrFalse();

    template <class T>
    T RandomAndRemove(std::vector<T>& list) {
        if (list.empty()) {
            engine::Log::Error("getrandom list is null");
            return T{};
        }
        int i = Range(0, static_cast<int>(list.size()));
        T value = std::move(list[static_cast<std::size_t>(i)]);
        list.erase(list.begin() + i);
        return value;
    }

    template <class T>
    T RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weightList) {
        if (list.empty()) {
            engine::Log::Error("getrandom list is null");
            return T{};
        }
        if (list.size() == 1) return list[0];
        if (list.size() != weightList.size()) {
            engine::Log::Error("list and weight count is unique");
            return list[0];
        }
        int total = 0;
        for (int w : weightList) total += w;
        int r = Range(0, total);
        int sum = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            sum += weightList[i];
            if (r < sum) return list[i];
        }
        return T{};
    }

    // Amounts as the player sees them: 1234 -> "1.23" and the first unit, 999.6 -> "1000"; in the
    // scientific notation of the settings, amounts from a million as Scientific writes them.
    static std::string ACNum(double num, bool getFloat = false, int unitCount = 3);
    // Whole numbers only: 15500 -> "16" and the first unit.
    static std::string ACNumToRound(double num, int unitCount = 3);
    // Three significant digits and the power of ten: 1.5e15 -> "1.50e15", 2.03e100 -> "2.03e100".
    static std::string Scientific(double num);
    // Only the unit `num` would get; exactly 1000 gets none.
    static std::string GetNumToUnit(double num);
    // The suffix for `Units` divisions by 1000; empty beyond the units table.
    static std::string GetUnit(int Units);
    // Countdown "mm:ss"; "--:--" for 0 unless containZero.
    static std::string GetTimeDesc(float _second, bool containZero);

    // Calls back after `delayTime` seconds of scaled game time; cannot be cancelled.
    void DelayCallBack(std::function<void()> callBack, float delayTime);

    static int Lerp(int a, int b, float t);
    static std::int64_t Lerp(std::int64_t a, std::int64_t b, float t);

    static glm::vec3 GetRotPos(glm::vec3 pos1, glm::vec3 centerPos, float angle, bool yAxis);
    // HTML colour text ("#58C3FFFF", "#58C3FF", "#RGB", or a colour name).
    static glm::vec4 HexToColor(std::string_view hex);
    // RRGGBB, no "#".
    static std::string ColorToHex(const glm::vec4& color);
    static std::vector<glm::vec3> Bezier(glm::vec3 start, glm::vec3 mid, glm::vec3 end, float vertexCount);
    static glm::vec3 GetPoint(glm::vec3 start, glm::vec3 mid, glm::vec3 end, float t);
    static std::vector<glm::vec2> GetCirclePoint(glm::vec2 center, float r, int count);

    // The language's own name for a language picker (a system-language value; "English" for others).
    static std::string GetLangDesc(int language);
    // Sum of the lengths of the animator's clips named `clipName` (all clips for ""); 0 without one.
    static float GetAnimatorClipTime(const engine::Animator* animator, std::string_view clipName);
    // Where the camera's ray through a screen point (pixels, bottom-left origin) first meets a
    // collider of the named layer within RAY_DIS; nothing without a camera, layer or hit.
    static std::optional<glm::vec3> RayToPoint(glm::vec2 screenPos, float RAY_DIS, std::string_view layerName,
                                               const engine::Camera* camera);
    // The store's rating prompt, through the platform's rating service.
    void ShowRate();
};
