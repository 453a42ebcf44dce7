#include "economy/CurrencyMgr.h"

#include <cmath>

#include <fmt/format.h>

#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "framework/Send.h"
#include "framework/StoredValue.h"
#include "framework/Util.h"

namespace {

// Whole-number text of a rounded balance: no decimals, grouping or exponent, every digit kept so
// that the stored text reads back to the same amount.
std::string WholeText(double value) {
    return fmt::format("{:.0f}", value + 0.0);
}

// Ties go to the even neighbour; a result of zero carries no sign.
double RoundBalance(double value) {
    return std::nearbyint(value) + 0.0;
}

}  // namespace

void CurrencyMgr::Init() {
    m_gold = StoredValue::Amount(GOLD, 0);
    m_diamond = StoredValue::Amount(DIAMOND_KEY, 0);
    Probes::Instance().Add("cash", [this] { return nlohmann::json(m_gold); });
    Probes::Instance().Add("diamonds", [this] { return nlohmann::json(m_diamond); });
}

void CurrencyMgr::SetGold(double value) {
    if (!std::isfinite(value)) {
        engine::Log::Error("Gold not a number: " + fmt::format("{}", value));
        return;
    }
    double old = m_gold;
    m_gold = RoundBalance(value);
    LocalSave::SetString(GOLD, WholeText(m_gold));
    Send::SendMsg(SendType::GoldChange, value - old, m_gold);
}

void CurrencyMgr::SetDiamond(double value) {
    if (!std::isfinite(value)) {
        engine::Log::Error("Diamond not a number: " + fmt::format("{}", value));
        return;
    }
    m_diamond = RoundBalance(value);
    LocalSave::SetString(DIAMOND_KEY, WholeText(m_diamond));
    Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::AddCoin(double value) {
    if (!std::isfinite(value)) return SetGold(value);  // refused and logged, nothing to report
    SetGold(Gold() + value);
    Send::SendMsg(SendType::MissionValueAdd, MissionType::Earn, value, 0);
}

void CurrencyMgr::MinusCoin(double value) {
    if (!std::isfinite(value)) return SetGold(value);
    SetGold(Gold() - value);
    Send::SendMsg(SendType::MissionValueAdd, MissionType::Spend, std::fabs(value), 0);
}

void CurrencyMgr::AddDiamond(double value) {
    SetDiamond(Diamond() + value);
}

void CurrencyMgr::MinusDiamond(double value) {
    SetDiamond(Diamond() - value);
}
