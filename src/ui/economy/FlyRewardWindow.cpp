#include "ui/economy/FlyRewardWindow.h"

#include "ui/WindowMgr.h"

void FlyRewardWindow::OpenWindow(FlyRewardType /*type*/, double /*reward*/) {
    WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}
