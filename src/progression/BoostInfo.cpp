/*
 * Keeps the stored count of one boost item and turns used items into time on the timer of its
 * boost type. Use and Add both change the count through SetBoostBackpack, so each change is saved
 * and announced.
 */
#include "progression/BoostInfo.h"

#include <limits>

#include "framework/LocalSave.h"
#include "framework/SafeMath.h"
#include "framework/Send.h"
#include "framework/StoredValue.h"
#include "progression/BoostMgr.h"

namespace {
std::string BackpackKey(int index) {
    return std::string(BoostInfo::BOOST_BACKPACK_KEY) + std::to_string(index);
}
}  // namespace

BoostInfo::BoostInfo(const RefBoost& _ref) : refBoost(_ref), index(_ref.Index) {
    m_boostBackpack = StoredValue::Int(BackpackKey(index), 0, 0, std::numeric_limits<int>::max());
}

void BoostInfo::SetBoostBackpack(int value) {
    m_boostBackpack = value;
    LocalSave::SetInt(BackpackKey(index), m_boostBackpack);
    Send::SendMsg(SendType::BoostBackpackChange);
}

void BoostInfo::Use(int count) {
    if (count <= BoostBackpack()) {
        SetBoostBackpack(BoostBackpack() - count);
        // Widened before multiplying: 86,400 times 30,000 is 2,592,000,000, more than a 32-bit int
        // holds.
        BoostMgr::Instance().AddTime(refBoost.BoostType, static_cast<std::int64_t>(refBoost.Time) * count);
    } else {
        engine::Log::Error("Not much boost_" + std::to_string(index));
    }
}

void BoostInfo::Add(bool /*showTip*/) {
    // At the largest int the count stays put instead of wrapping to a negative.
    SetBoostBackpack(SaturatingAdd(BoostBackpack(), 1));
}
