/*
 * Wraps a button's action so that the click sound comes first, even when the action is empty.
 */
#include "ui/UiClick.h"

#include "framework/SoundMgr.h"
#include "framework/Util.h"

int AddClickListener(engine::Button* button, std::function<void()> action) {
    return Util::AddListener(button, [action = std::move(action)] {
        SoundMgr::Instance().PlaySound(kClickSound);
        if (action) action();
    });
}
