#include "ui/progression/TipGiftWindow.h"

void TipGiftWindow::OpenWindow(TipInfo* info) {
    tipInfo = info;
    WindowMgr::Instance().OpenWindow<TipGiftWindow>();
}
