#include "ui/progression/CEOUpgradeWindow.h"

void CEOUpgradeWindow::SetData(CEOInfo* info) {
    ceoInfo = info;
}
