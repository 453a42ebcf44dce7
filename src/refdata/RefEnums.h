/*
 * Defines the value sets that enumeration cells are read into, each paired with the names used as
 * text. RefBase::GetEnum turns a cell into one of them by name in any letter case or by number,
 * and an empty cell becomes value 0. What stands at 0 therefore decides what a blank cell means.
 * Several row classes have a field named like its enumeration, which is why they write the type
 * with a leading "::".
 */
#pragma once

// Enumerations whose names appear in the reference tables. The numbers are fixed.
#include "framework/EnumNames.h"

// Starts at 1, so 0, the value of an empty cell and of a field not yet loaded, matches no factory.
enum class FactoryType { Chicken = 1, Cow = 2, Sheep = 3 };
FT_ENUM_NAMES(FactoryType, {FactoryType::Chicken, "Chicken"}, {FactoryType::Cow, "Cow"},
              {FactoryType::Sheep, "Sheep"});

// Also starts at 1, leaving 0 without a name.
enum class ProductType { Egg = 1, Milk = 2, Wool = 3 };
FT_ENUM_NAMES(ProductType, {ProductType::Egg, "Egg"}, {ProductType::Milk, "Milk"},
              {ProductType::Wool, "Wool"});

// With a single value at 0, an empty cell and "Product" read the same.
enum class AchievementType { Product = 0 };
FT_ENUM_NAMES(AchievementType, {AchievementType::Product, "Product"});

// The numbers are positions, not factors: Boost_x10 is 3, so a cell holding 3 means x10. RefBoost
// reads its Multiple from a separate column.
enum class BoostType {
    Boost_x2 = 0,
    Boost_x4 = 1,
    Boost_x5 = 2,
    Boost_x10 = 3,
    Boost_x20 = 4,
    Boost_x50 = 5,
    Boost_x100 = 6,
    Boost_x500 = 7,
    Boost_x1000 = 8
};
FT_ENUM_NAMES(BoostType, {BoostType::Boost_x2, "Boost_x2"}, {BoostType::Boost_x4, "Boost_x4"},
              {BoostType::Boost_x5, "Boost_x5"}, {BoostType::Boost_x10, "Boost_x10"},
              {BoostType::Boost_x20, "Boost_x20"}, {BoostType::Boost_x50, "Boost_x50"},
              {BoostType::Boost_x100, "Boost_x100"}, {BoostType::Boost_x500, "Boost_x500"},
              {BoostType::Boost_x1000, "Boost_x1000"});

// The digit in a name is not its value: UpgradePrice1 is 2 and UpgradePrice2 is 3.
enum class CEOSkillType {
    AwayTime = 0,
    AwayProfit = 1,
    UpgradePrice1 = 2,
    UpgradePrice2 = 3,
    Profits = 4,
    FactorTime = 5,
    FloorTime = 6
};
FT_ENUM_NAMES(CEOSkillType, {CEOSkillType::AwayTime, "AwayTime"}, {CEOSkillType::AwayProfit, "AwayProfit"},
              {CEOSkillType::UpgradePrice1, "UpgradePrice1"}, {CEOSkillType::UpgradePrice2, "UpgradePrice2"},
              {CEOSkillType::Profits, "Profits"}, {CEOSkillType::FactorTime, "FactorTime"},
              {CEOSkillType::FloorTime, "FloorTime"});

// An empty cell reads as Common.
enum class UpgradeType { Common = 0, Epic = 1 };
FT_ENUM_NAMES(UpgradeType, {UpgradeType::Common, "Common"}, {UpgradeType::Epic, "Epic"});

// Numbers hold only within their own enumeration: GoldProduct is 7 here but 2 in TipGiftType.
enum class ProfitType {
    ConveyorSpeed = 0,
    ProductPrice = 1,
    Efficiency = 2,
    Revenue = 3,
    AutoCollectTime = 4,
    BoostTime = 5,
    ResearchCost = 6,
    GoldProduct = 7,
    FreeCash = 8
};
FT_ENUM_NAMES(ProfitType, {ProfitType::ConveyorSpeed, "ConveyorSpeed"},
              {ProfitType::ProductPrice, "ProductPrice"}, {ProfitType::Efficiency, "Efficiency"},
              {ProfitType::Revenue, "Revenue"}, {ProfitType::AutoCollectTime, "AutoCollectTime"},
              {ProfitType::BoostTime, "BoostTime"}, {ProfitType::ResearchCost, "ResearchCost"},
              {ProfitType::GoldProduct, "GoldProduct"}, {ProfitType::FreeCash, "FreeCash"});

// The values jump from 3 to 100, 200 and 300, so they cannot serve as array indexes or be walked
// by counting. An empty cell gives Null.
enum class MissionType {
    Null = 0,
    UnlockFactory = 1,
    ReachFloor = 2,
    ReachFloorAny = 3,
    PlayTime = 100,
    Earn = 200,
    Spend = 300
};
FT_ENUM_NAMES(MissionType, {MissionType::Null, "Null"}, {MissionType::UnlockFactory, "UnlockFactory"},
              {MissionType::ReachFloor, "ReachFloor"}, {MissionType::ReachFloorAny, "ReachFloorAny"},
              {MissionType::PlayTime, "PlayTime"}, {MissionType::Earn, "Earn"},
              {MissionType::Spend, "Spend"});

enum class MissionMethod { Global = 0, Single = 1 };
FT_ENUM_NAMES(MissionMethod, {MissionMethod::Global, "Global"}, {MissionMethod::Single, "Single"});

// Diamond is 2 here and 4 in UnLockType, so a number cannot be carried from one to the other.
enum class RewardType { Coin = 0, Item = 1, Diamond = 2 };
FT_ENUM_NAMES(RewardType, {RewardType::Coin, "Coin"}, {RewardType::Item, "Item"},
              {RewardType::Diamond, "Diamond"});

enum class UnLockType { None = 0, Gold = 1, Task = 2, AD = 3, Diamond = 4 };
FT_ENUM_NAMES(UnLockType, {UnLockType::None, "None"}, {UnLockType::Gold, "Gold"}, {UnLockType::Task, "Task"},
              {UnLockType::AD, "AD"}, {UnLockType::Diamond, "Diamond"});

// There is no "none" value: an empty cell reads as TimeWarp.
enum class ItemType { TimeWarp = 0, Boost = 1 };
FT_ENUM_NAMES(ItemType, {ItemType::TimeWarp, "TimeWarp"}, {ItemType::Boost, "Boost"});

// Here 0 is None, so an empty cell means no gift.
enum class TipGiftType { None = 0, Cash = 1, GoldProduct = 2 };
FT_ENUM_NAMES(TipGiftType, {TipGiftType::None, "None"}, {TipGiftType::Cash, "Cash"},
              {TipGiftType::GoldProduct, "GoldProduct"});

// An empty cell reads as Upgrade, a real entry.
enum class TipGuideType {
    Upgrade = 0,
    Research = 1,
    Achievement = 2,
    Mission = 3,
    Farm = 4,
    Shop = 5,
    GoldItem = 6,
    Spin = 7
};
FT_ENUM_NAMES(TipGuideType, {TipGuideType::Upgrade, "Upgrade"}, {TipGuideType::Research, "Research"},
              {TipGuideType::Achievement, "Achievement"}, {TipGuideType::Mission, "Mission"},
              {TipGuideType::Farm, "Farm"}, {TipGuideType::Shop, "Shop"},
              {TipGuideType::GoldItem, "GoldItem"}, {TipGuideType::Spin, "Spin"});

// The tables spell these two so.
enum class TipGuildShowType { Sigle = 0, Random = 1 };
// GetEnum would refuse "Single" for this type and fail the row, although MissionMethod uses that
// spelling.
FT_ENUM_NAMES(TipGuildShowType, {TipGuildShowType::Sigle, "Sigle"}, {TipGuildShowType::Random, "Random"});
