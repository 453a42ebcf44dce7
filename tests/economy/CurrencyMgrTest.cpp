/*
 * Drives the gold and diamond balances through CurrencyMgr and checks three results of each
 * change: the rounded balance, the text kept in LocalSave, and the messages sent on the bus. The
 * fixture registers its recorder before Init, and tests that restart the singletons use a fresh
 * recorder. Gold changes carry arguments and earning or spending adds a mission report, while
 * diamond changes carry none.
 */
#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"

namespace {

class CurrencyMgrTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bus.Listen<SendType::GoldChange>();
        bus.Listen<SendType::DiamondChange>();
        bus.Listen<SendType::MissionValueAdd>();
        currency().Init();
    }
    CurrencyMgr& currency() { return CurrencyMgr::Instance(); }
    BusRecorder bus;
};

TEST_F(CurrencyMgrTest, BalancesRoundHalfToEvenAndSaveWholeText) {
    struct Case {
        double value;
        double want;
        const char* saved;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The text for -0.4 must be "0"
    // without a sign, which the balance check cannot tell because -0.0 equals 0. 1e20 is beyond a
    // 64-bit integer and must still be written without an exponent. Doubles near 1.2e17 lie 16
    // apart, so the last literal already holds ...680 before anything is saved.
    const Case cases[] = {{2.5, 2, "2"},
                          {3.5, 4, "4"},
                          {-2.5, -2, "-2"},
                          {-3.5, -4, "-4"},
                          {0.4, 0, "0"},
                          {-0.4, 0, "0"},
                          {7.6, 8, "8"},
                          {1e20, 1e20, "100000000000000000000"},
                          {123456789012345678.0, 123456789012345678.0, "123456789012345680"}};
    for (const auto& c : cases) {
        currency().SetGold(c.value);
        EXPECT_EQ(currency().Gold(), c.want) << c.value;
        EXPECT_EQ(LocalSave::GetString("Gold", ""), c.saved) << c.value;
        currency().SetDiamond(c.value);
        EXPECT_EQ(currency().Diamond(), c.want) << c.value;
        EXPECT_EQ(LocalSave::GetString("Diamond", ""), c.saved) << c.value;
    }
}

TEST_F(CurrencyMgrTest, EarningAnnouncesTheChangeThenReportsToMissions) {
    currency().AddCoin(2.5);
    EXPECT_EQ(currency().Gold(), 2);
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "2");
    ASSERT_EQ(bus.Types(), (std::vector<SendType>{SendType::GoldChange, SendType::MissionValueAdd}));
    const Payload& change = bus.messages[0].payload;
    EXPECT_EQ(Arg<double>(change, 0), 2.5);  // from the unrounded new value
    // The second argument is the rounded balance: 0 + 2.5 announces a change of 2.5 but stores 2.
    EXPECT_EQ(Arg<double>(change, 1), 2.0);
    const Payload& report = bus.messages[1].payload;
    EXPECT_EQ(Arg<MissionType>(report, 0), MissionType::Earn);
    EXPECT_EQ(Arg<double>(report, 1), 2.5);
    EXPECT_EQ(Arg<int>(report, 2), 0);
}

TEST_F(CurrencyMgrTest, SpendingAndNegativeEarningsReportTheirKinds) {
    currency().SetGold(5);
    // Drops whatever SetGold sent, so that messages 0 and 1 belong to MinusCoin and 2 and 3 to
    // AddCoin.
    bus.Clear();
    currency().MinusCoin(10);
    EXPECT_EQ(currency().Gold(), -5);  // nothing refuses an overdraft
    currency().AddCoin(-10);
    EXPECT_EQ(currency().Gold(), -15);
    ASSERT_EQ(bus.Count(SendType::MissionValueAdd), 2);
    EXPECT_EQ(Arg<MissionType>(bus.messages[1].payload, 0), MissionType::Spend);
    // Spending reports a positive amount under its own kind, whereas a negative earning keeps its
    // sign and stays Earn.
    EXPECT_EQ(Arg<double>(bus.messages[1].payload, 1), 10.0);
    EXPECT_EQ(Arg<MissionType>(bus.messages[3].payload, 0), MissionType::Earn);
    EXPECT_EQ(Arg<double>(bus.messages[3].payload, 1), -10.0);
    EXPECT_EQ(Arg<double>(bus.messages[2].payload, 0), -10.0);
}

TEST_F(CurrencyMgrTest, DiamondsAnnounceWithAnEmptyPayloadAndNoMissionReport) {
    currency().AddDiamond(30);
    currency().MinusDiamond(12.5);
    EXPECT_EQ(currency().Diamond(), 18);  // 17.5 goes to the even 18
    ASSERT_EQ(bus.Types(), (std::vector<SendType>{SendType::DiamondChange, SendType::DiamondChange}));
    EXPECT_TRUE(bus.messages[0].payload.empty());
}

TEST_F(CurrencyMgrTest, RestartReadsTheSavedTextsSilently) {
    currency().SetGold(1234567);
    currency().SetDiamond(42);
    singletons::ResetAll();
    // Registered after the reset but before Init, so a message sent while loading would be caught.
    BusRecorder after;
    after.Listen<SendType::GoldChange>();
    after.Listen<SendType::DiamondChange>();
    CurrencyMgr::Instance().Init();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1234567);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 42);
    EXPECT_TRUE(after.messages.empty());
    EXPECT_EQ(Probes::Instance().Read("cash"), nlohmann::json(1234567.0));
    EXPECT_EQ(Probes::Instance().Read("diamonds"), nlohmann::json(42.0));
}

TEST_F(CurrencyMgrTest, BrokenSavedTextReadsAsZeroAndNotANumberIsRefused) {
    LocalSave::SetString("Gold", "lots");
    // The reset drops the balance in memory, which forces Init to parse the stored text again.
    singletons::ResetAll();
    CurrencyMgr::Instance().Init();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
    EXPECT_TRUE(log.Contains("lots Error:"));
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "lots");  // kept until the next real change
    CurrencyMgr::Instance().SetGold(10);
    BusRecorder bus2;
    // Listens to mission reports alone; the refused amounts must not count as earned or spent.
    bus2.Listen<SendType::MissionValueAdd>();
    CurrencyMgr::Instance().AddCoin(std::nan(""));
    // Division by zero gives infinity, which is refused like NaN: balance, saved text and reports
    // all stay as they were.
    CurrencyMgr::Instance().MinusCoin(1.0 / 0.0);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10);
    EXPECT_TRUE(bus2.messages.empty());
    EXPECT_TRUE(log.Contains("Gold not a number"));
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "10");
}

}  // namespace
