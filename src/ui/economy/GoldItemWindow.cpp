#include "ui/economy/GoldItemWindow.h"

#include "platform/log/Log.h"

void GoldItemWindow::OpenWindow(TipGiftInfo* info, int /*factoryID*/) {
    if (info == nullptr) {
        engine::Log::Error("tipGiftInfo cant be null");
        return;
    }
    tipInfo = info;
    WindowMgr::Instance().OpenWindow<GoldItemWindow>();
}
