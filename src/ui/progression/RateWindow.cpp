/*
 * Wires the two buttons of the rating prompt: yes asks RateMgr to show the rating and then closes
 * the window, no just closes it.
 */
#include "ui/progression/RateWindow.h"

#include "framework/Util.h"
#include "platform/ui/Button.h"
#include "progression/RateMgr.h"
#include "ui/UiClick.h"

void RateWindow::InitCtrl() {
    btnYes = Bind<engine::Button>("Root/BG/btnYes");
    btnNo = Bind<engine::Button>("Root/BG/btnNo");
}

void RateWindow::InitMsg() {
    // An id of 0 means not attached, so a repeated InitMsg leaves one handler on each button.
    if (btnYes && yesListener_ == 0) yesListener_ = AddClickListener(btnYes, [this] { OnYesClick(); });
    if (btnNo && noListener_ == 0) noListener_ = AddClickListener(btnNo, [this] { CloseWindow(); });
}

void RateWindow::ClearMsg() {
    if (btnYes && yesListener_ != 0) btnYes->RemoveListener(yesListener_);
    if (btnNo && noListener_ != 0) btnNo->RemoveListener(noListener_);
    yesListener_ = noListener_ = 0;
}

void RateWindow::OnYesClick() {
    RateMgr::Instance().ShowRate();
    CloseWindow();
}
