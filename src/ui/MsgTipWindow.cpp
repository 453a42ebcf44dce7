/*
 * Formats and shows a notice, then times its closing. Update counts up to closeTime, triggers the
 * Close animation and starts CloseRoutine, which waits for that animation before closing the
 * window. A valid coDelay means a close is under way; Update and the close button then do nothing
 * more.
 */
#include "ui/MsgTipWindow.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "framework/CoDelegator.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "refdata/RefLanguage.h"
#include "ui/UiClick.h"
#include "ui/WindowMgr.h"

void MsgTipWindow::ShowTip(const std::string& titleStr, const std::vector<std::string>& objs) {
    // Notices are keys of the language table; one without a row shows as it is.
    const std::string format = RefLanguage::Find(titleStr).value_or(titleStr);
    std::string text = format;
    // Without arguments the formatter is skipped, so braces in the text show literally.
    if (!objs.empty()) {
        fmt::dynamic_format_arg_store<fmt::format_context> args;
        for (const auto& o : objs) args.push_back(o);
        try {
            // On a mismatch, such as {1} with a single argument, text keeps the raw format
            // assigned above and the notice still opens.
            text = fmt::vformat(format, args);
        } catch (const fmt::format_error& e) {
            engine::Log::Error("Notice text " + titleStr + " does not fit its arguments: " + e.what());
        }
    }
    if (txtTitle) txtTitle->SetText(text);
    SoundMgr::Instance().PlaySound(sfx::kNotice);
    WindowMgr::Instance().OpenWindow<MsgTipWindow>();
}

void MsgTipWindow::InitCtrl() {
    txtTitle = Bind<engine::Text>("Root/imgBG/txtTitle");
    m_anim = Bind<engine::Animator>("Root/imgBG");
    btnClose = Bind<engine::Button>("Root/btnClose");
}

void MsgTipWindow::OnPreOpen() {
    curTime = 0;
    // The last close left the panel shrunk; it must be whole while the window's opening plays.
    if (m_anim) m_anim->Rebind();
}

void MsgTipWindow::OnOpen() {
    if (m_anim) m_anim->Rebind();
    if (coDelay.valid()) {
        // A close still pending from an earlier showing must not end this one.
        CoDelegator::StopCoroutine(coDelay);
        coDelay = {};
    }
}

void MsgTipWindow::InitMsg() {
    // The zero check keeps a repeated InitMsg from adding a second listener.
    if (btnClose && closeListener_ == 0)
        closeListener_ = AddClickListener(btnClose, [this] { OnCloseClick(); });
}

void MsgTipWindow::ClearMsg() {
    if (btnClose && closeListener_ != 0) btnClose->RemoveListener(closeListener_);
    closeListener_ = 0;
}

void MsgTipWindow::Update() {
    if (coDelay.valid()) return;
    curTime += engine::Engine::Current().time().deltaTime();
    if (curTime >= closeTime) {
        curTime = 0;
        if (m_anim) m_anim->SetTrigger("Close");
        coDelay = CoDelegator::StartCoroutine(CloseRoutine(), "MsgTipClose", this);
    }
}

engine::Routine MsgTipWindow::CloseRoutine() {
    co_await engine::WaitForSeconds{kCloseAnimTime};
    // Cleared before the close, so that nothing run by it takes this routine for a pending one and
    // tries to stop it.
    coDelay = {};
    WindowMgr::Instance().CloseWindow<MsgTipWindow>();
}

void MsgTipWindow::OnCloseClick() {
    // Moves the timer to its end, so the next Update closes the notice the same way as a timeout.
    if (!coDelay.valid()) curTime = closeTime;
}
