/*
 * Compares the store's problem count with the last one handled, so a lasting problem raises one
 * tip, not one per frame.
 */
#include "game/SaveNotice.h"

#include "platform/Engine.h"
#include "ui/MsgTipWindow.h"

void SaveNotice::Update() {
    const engine::PrefsStore& prefs = engine::Engine::Current().prefs();
    if (prefs.problemCount() == shown_ || !prefs.problem()) return;
    shown_ = prefs.problemCount();
    if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip(Text, {*prefs.problem()});
}
