#pragma once

#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "platform/routines/Routine.h"

// The routine runner of the game: plain objects start multi-frame work here. It lives on the
// start-up object; its routines end when that object goes.
class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
public:
    // Runs the routine at once up to its first wait. `owner` lets a caller stop all it started.
    static engine::RoutineHandle StartCoroutine(engine::Routine routine, std::string name = {},
                                                const void* owner = nullptr);
    static void StopCoroutine(engine::RoutineHandle handle);
    static void StopCoroutine(std::string_view name, const void* owner = nullptr);
    static void StopCoroutines(const void* owner);
    static bool IsRunning(engine::RoutineHandle handle);
};
