#pragma once

#include "ui/BaseWindow.h"

// The main HUD window. For now an empty frame: its panels come with the HUD work.
class MainWindow final : public BaseWindowWrapper<MainWindow> {};
