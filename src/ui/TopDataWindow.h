#pragma once

#include "ui/BaseWindow.h"

// The top bar of the main screen. For now a placeholder bar: its balances come with the HUD work.
class TopDataWindow final : public BaseWindowWrapper<TopDataWindow> {};
