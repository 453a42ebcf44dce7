#pragma once

#include <string_view>

#include "framework/Singleton.h"
#include "refdata/RefEnums.h"

// Which currency icon a reward shows.
enum class CurrencyType { Cash = 0, Diamond = 1 };
FT_ENUM_NAMES(CurrencyType, {CurrencyType::Cash, "Cash"}, {CurrencyType::Diamond, "Diamond"});

// The player's cash ("Gold") and diamonds. Every change is rounded to a whole number, saved at once
// and announced; nothing here refuses a change, buyers check the balance first.
class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    static constexpr std::string_view GOLD = "Gold";
    static constexpr std::string_view DIAMOND_KEY = "Diamond";

    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    double Gold() const { return m_gold; }
    // Rounds (ties to even), saves, sends GoldChange [change as given, new balance].
    void SetGold(double value);
    double Diamond() const { return m_diamond; }
    // Rounds (ties to even), saves, sends DiamondChange.
    void SetDiamond(double value);

    // Earned cash; reported to the missions as earned, negative amounts too.
    void AddCoin(double value);
    // Spent cash; reported to the missions as spent.
    void MinusCoin(double value);
    void AddDiamond(double value);
    void MinusDiamond(double value);

private:
    double m_gold = 0;
    double m_diamond = 0;
};
