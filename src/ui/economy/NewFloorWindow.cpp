#include "ui/economy/NewFloorWindow.h"

#include <string>

#include "platform/log/Log.h"

void NewFloorWindow::SetData(FloorInfo* info) {
    if (info == nullptr) engine::Log::Error("FloorInfo is null!");
}

void NewFloorWindow::ShowToilet(int step) {
    engine::Log::Info("NewFloorWindow toilet step " + std::to_string(step));
}
