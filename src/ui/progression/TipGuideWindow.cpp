#include "ui/progression/TipGuideWindow.h"

void TipGuideWindow::SetData(TipInfo* info) {
    tipInfo = info;
}
