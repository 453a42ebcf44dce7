// Animator controllers and clips are assets: malformed ones must be refused, never crash.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // With exceptions turned off, malformed text gives a discarded value, which ends the run
    // below.
    auto j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded()) return 0;
    std::string error;
    if (auto c = engine::AnimatorController::FromJson(j, nullptr, error)) {
        // Samples before the start, inside, at the end and past it: a clip of length 2 is read at
        // -1, 0, 0.5, 2 and 4.
        for (const auto& clip : c->clips())
            for (const auto& curve : clip.curves)
                for (float t : {-1.0f, 0.0f, 0.5f, clip.length, clip.length * 2}) (void)curve.Sample(t);
    }
    (void)engine::AnimationClip::FromJson(j, "clip", error);
    return 0;
}
