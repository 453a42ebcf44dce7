/*
 * Fills the BaseHooks functions with lambdas that ask the reference tables, the economy and the
 * message system. Each lambda looks up its source when called, so connecting can come before the
 * tables are loaded.
 */
#include "game/BaseConnections.h"

#include "economy/EconomyHooks.h"
#include "framework/BaseHooks.h"
#include "framework/Send.h"
#include "refdata/RefEnums.h"
#include "refdata/RefLanguage.h"
#include "refdata/RefUnits.h"

void ConnectBaseHooks() {
    BaseHooks::findText = [](std::string_view key) { return RefLanguage::Find(key); };
    BaseHooks::formatText = [](std::string_view format, const std::vector<std::string>& args) {
        return RefLanguage::FormatPositional(format, args);
    };
    BaseHooks::unitSuffix = [](int divisions) -> std::string {
        // The cast keeps the comparison signed. The suffix for n divisions is in row n - 1, so one
        // division reads row 0.
        if (static_cast<long long>(RefUnits::cacheMap.size()) > divisions) {
            const RefUnits* row = RefUnits::GetRef(divisions - 1);
            return row ? row->Part : "";
        }
        return "";
    };
    BaseHooks::producing = [] { return EconomyHooks::Instance().FactorysPerSecondIncome() != 0; };
    BaseHooks::playMinuteCounted = [] {
        Send::SendMsg(SendType::MissionValueAdd, MissionType::PlayTime, 1.0, 0);
    };
}
