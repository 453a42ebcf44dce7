#include "progression/MissionMgr.h"

#include "support/EconomyWindowFixture.h"

namespace {

class MissionStartTest : public EconomyWindowTest {
protected:
    static std::vector<MissionType> Types() {
        std::vector<MissionType> types;
        for (const auto& info : MissionMgr::Instance().CurMissionList) types.push_back(info->MissionType());
        return types;
    }
};

// The missions start before the factories: a restart with open floors must still show three
// missions, the one that needs income among them.
TEST_F(MissionStartTest, AfterARestartWithOpenFloorsEverySlotHoldsAMission) {
    StartGame([] {
        LocalSave::SetInt("FLOOR_LEVEL_1_1", 5);
        LocalSave::SetInt("FLOOR_LEVEL_2_1", 1);
    });
    ASSERT_TRUE(FactoryMgr::Instance().HasIncome());
    auto types = Types();
    ASSERT_EQ(types.size(), 3u);
    for (MissionType t : types) EXPECT_NE(t, MissionType::Null);
    // Two table rows of one kind cannot share the screen, so the third is an earn or spend one.
    bool needsIncome = false;
    for (const auto& info : MissionMgr::Instance().CurMissionList) {
        EXPECT_GT(info->TargetValue(), 0);
        needsIncome = needsIncome || info->MissionType() == MissionType::Earn ||
                      info->MissionType() == MissionType::Spend;
    }
    EXPECT_TRUE(needsIncome);
}

// Without income nothing can be made for the third slot: it stays empty, as before.
TEST_F(MissionStartTest, WithoutIncomeTheThirdSlotWaits) {
    StartGame();
    ASSERT_FALSE(FactoryMgr::Instance().HasIncome());
    EXPECT_EQ(Types(),
              (std::vector<MissionType>{MissionType::ReachFloor, MissionType::PlayTime, MissionType::Null}));
}

}  // namespace
