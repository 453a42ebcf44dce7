/*
 * Drives the guide half of TipMgr on simulated time. A guide gets ready (canUse) when its own
 * cool-down ends; every 120 s one ready guide goes out as a ShowTip message and holds one of two
 * slots until Recycle. Click counts and saves an opening and makes the guide unwanted; once no
 * guide is wanted, TryResetTipGuide brings back those opened only once for a second pass. The
 * tests add rows, call StartTips, let time pass with Play and read the newest offer from the bus.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "framework/LocalSave.h"
#include "progression/TipMgr.h"
#include "refdata/RefTipGuide.h"
#include "support/EconomyFixture.h"

namespace {

class TipGuideTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        AddDefaultTables();
        bus.Listen({SendType::ShowTip, SendType::TryResetTipGuide});
    }
    static void AddGuide(int index, TipGuideType type, float time = 1.0f) {
        RefTipGuide row;
        row.Index = index;
        row.TipGuideType = type;
        row.Time = time;
        RefTipGuide::cacheMap.Put(index, row);
    }
    void StartTips() {
        StartEconomy();
        TipMgr::Instance().Init();
    }
    void Play(double seconds) {
        // Quarter seconds add up exactly, so Play(4.75) stops one frame before a cool-down of 5 s
        // ends and Play(5.0) on the frame that ends it.
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            eng->Frame(0.25);
            TipMgr::Instance().Update();
        }
    }
    // The guide just offered, or nothing.
    TipGuideInfo* Offered() {
        const auto* m = bus.Last(SendType::ShowTip);
        const Payload* p = m ? &m->payload : nullptr;
        // Gifts travel in the same ShowTip message; the dynamic_cast turns one into null instead
        // of reading it as a guide.
        return p ? dynamic_cast<TipGuideInfo*>(Arg<TipInfo*>(*p, 0)) : nullptr;
    }
    // The player taps the offer and closes its window.
    static void OpenAndClose(TipGuideInfo* guide) {
        // Click is what counts as an opening. Recycle alone only frees the slot, and the guide
        // stays wanted.
        guide->Click();
        guide->Recycle();
    }
    static TipGuide& guides() { return TipMgr::Instance().tipGuide; }
    static TipGuideInfo* Guide(std::size_t i) {
        // i is the place in infoList, not the row's Index: with rows 3 and 4, Guide(0) is row 3.
        // at() throws on a place that does not exist.
        return static_cast<TipGuideInfo*>(guides().infoList.at(i).get());
    }
};

TEST_F(TipGuideTest, EachKindChecksWhatItLeadsTo) {
    AddResearch(1, ProfitType::GoldProduct, 1.0f);
    // A copy of the row is changed and put back under its key before StartTips, so the economy
    // starts with the Epic row.
    RefUpgrade epic = *RefUpgrade::cacheMap.Find(1);
    epic.UpgradeType = UpgradeType::Epic;  // one diamond, whatever the world
    RefUpgrade::cacheMap.Put(1, epic);
    // Type i gets row i + 1, so all eight values from 0 to 7 have a row and a list of seven means
    // that exactly one was dropped.
    for (int i = 0; i <= 7; ++i) AddGuide(i + 1, static_cast<TipGuideType>(i));
    StartTips();
    ASSERT_EQ(guides().infoList.size(), 7u);  // the farm guide is left out
    for (const auto& info : guides().infoList)
        EXPECT_NE(static_cast<TipGuideInfo*>(info.get())->refTipGuide.TipGuideType, TipGuideType::Farm);
    auto check = [](TipGuideType type) {
        for (const auto& info : guides().infoList) {
            auto* guide = static_cast<TipGuideInfo*>(info.get());
            if (guide->refTipGuide.TipGuideType == type) return guide->CheckCanUse();
        }
        // A missing guide has to fail here, because the false returned below would satisfy the
        // EXPECT_FALSE checks.
        ADD_FAILURE() << "no guide of that type";
        return false;
    };
    // A new factory's first floor opens for free.
    EXPECT_TRUE(check(TipGuideType::Upgrade));
    Factory(1).UnlockAll();
    EXPECT_FALSE(check(TipGuideType::Upgrade));  // all open, no cash to level any
    SetGold(1e12);
    EXPECT_TRUE(check(TipGuideType::Upgrade));
    // Cash of 1e12 does not help, since this research costs a diamond; the single diamond set next
    // turns the answer.
    EXPECT_FALSE(check(TipGuideType::Research));
    CurrencyMgr::Instance().SetDiamond(1);
    EXPECT_TRUE(check(TipGuideType::Research));
    for (auto type : {TipGuideType::Achievement, TipGuideType::Mission, TipGuideType::Shop,
                      TipGuideType::GoldItem, TipGuideType::Spin})
        EXPECT_TRUE(check(type)) << static_cast<int>(type);
    TipGuideInfo farm;
    RefTipGuide row;
    row.TipGuideType = TipGuideType::Farm;
    // Built by hand, because the manager leaves the farm row out and its list has no such guide to
    // ask.
    farm.Init(nullptr, TipType::Guide, row);
    EXPECT_FALSE(farm.CheckCanUse());
}

// A guide shows the icon its row names, on the button and in its window; a row without one
// keeps the common tip icon.
TEST_F(TipGuideTest, EachGuideShowsTheIconItsRowNames) {
    struct Case {
        TipGuideType type;
        const char* iconStr;
        const char* shown;
    };
    const Case cases[] = {
        {TipGuideType::Upgrade, "tip_upgrade", "tip_upgrade"},
        {TipGuideType::Research, "tip_research", "tip_research"},
        {TipGuideType::Shop, "tip_shop", "tip_shop"},
        {TipGuideType::Spin, "", "tip!03"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        AddGuide(static_cast<int>(i) + 1, cases[i].type);
        // AddGuide takes no icon, so the row is read back, given its icon and stored again before
        // StartTips.
        RefTipGuide row = *RefTipGuide::cacheMap.Find(static_cast<int>(i) + 1);
        row.IconStr = cases[i].iconStr;
        RefTipGuide::cacheMap.Put(row.Index, row);
    }
    StartTips();
    ASSERT_EQ(guides().infoList.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].shown);
        EXPECT_EQ(Guide(i)->GetIconStr(true, 1), cases[i].shown);
        // Neither argument changes a guide's icon, unlike that of a chest, which depends on the
        // factory.
        EXPECT_EQ(Guide(i)->GetIconStr(false, 0), cases[i].shown);
    }
}

TEST_F(TipGuideTest, CoolDownMakesAWantedGuideReadyOnlyWithAPositiveTime) {
    struct Case {
        float time;
        double played;
        bool ready;
    };
    // A time of 0 or less does not mean ready at once but never ready: after 300 s canUse is still
    // false.
    const std::vector<Case> cases = {{5, 4.75, false}, {5, 5.0, true}, {0, 300, false}, {-2, 300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        Stop();
        SetUp();
        AddGuide(1, TipGuideType::Shop, c.time);
        StartTips();
        EXPECT_FALSE(Guide(0)->canUse);
        Play(c.played);
        EXPECT_EQ(Guide(0)->canUse, c.ready);
        if (c.ready) {
            // curTime counts down from the row's Time, here from 5, and rests at 0 once the guide
            // is ready.
            EXPECT_EQ(Guide(0)->curTime, 0.0f);
        }
    }
}

TEST_F(TipGuideTest, EveryTwoMinutesAReadyGuideOtherThanTheLastOneIsOffered) {
    for (int i = 1; i <= 3; ++i) AddGuide(i, TipGuideType::Shop, 1.0f);
    StartTips();
    Play(119.75);
    EXPECT_EQ(bus.Count(SendType::ShowTip), 0);
    Play(0.25);
    ASSERT_EQ(bus.Count(SendType::ShowTip), 1);
    TipGuideInfo* previous = Offered();
    EXPECT_EQ(guides().lastGuideInfo, previous);
    // Being offered uses up the readiness, so the guide has to sit through its cool-down again
    // before it can be picked.
    EXPECT_FALSE(previous->canUse);
    EXPECT_EQ(guides().curShowCount, 1);
    // Windows closed without a tap: the guides stay wanted and keep coming, never twice in a row.
    std::set<int> seen{previous->refTipGuide.Index};
    for (int round = 0; round < 30; ++round) {
        previous->Recycle();
        Play(120);
        TipGuideInfo* next = Offered();
        // With cool-downs of 1 s the guide just closed is ready again long before the next beat;
        // it is passed over because lastGuideInfo remembers it.
        ASSERT_NE(next, previous);
        seen.insert(next->refTipGuide.Index);
        previous = next;
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(bus.Count(SendType::ShowTip), 31);
}

TEST_F(TipGuideTest, GuidesShownButNotTappedHoldTheirSlotsAndStopTheClock) {
    for (int i = 1; i <= 3; ++i) AddGuide(i, TipGuideType::Shop, 1.0f);
    StartTips();
    // Offers at 120 and 240 s fill both slots, and from then on the clock is held at zero.
    Play(240);
    ASSERT_EQ(guides().curShowCount, 2);
    Play(1000);
    EXPECT_EQ(bus.Count(SendType::ShowTip), 2);
    EXPECT_EQ(guides().curRandomTime, 0.0f);
}

TEST_F(TipGuideTest, OpenedGuidesComeBackOnceAfterTheLastOneAndThenNeverAgain) {
    AddGuide(1, TipGuideType::Shop, 1.0f);
    AddGuide(2, TipGuideType::Spin, 1.0f);
    StartTips();
    Play(120);
    TipGuideInfo* first = Offered();
    ASSERT_NE(first, nullptr);
    OpenAndClose(first);
    EXPECT_FALSE(first->IsShow());
    EXPECT_EQ(first->ShowCount(), 1);
    EXPECT_EQ(bus.Count(SendType::TryResetTipGuide), 1);  // sent, but another guide is still wanted
    EXPECT_TRUE(guides().IsCanShow());
    EXPECT_FALSE(first->canUse);

    // The first guide is no longer wanted, so the beat at 240 s can bring only the other one.
    Play(120);
    TipGuideInfo* second = Offered();
    ASSERT_NE(second, first);
    OpenAndClose(second);  // the last wanted one: the second pass begins
    EXPECT_EQ(bus.Count(SendType::TryResetTipGuide), 2);
    for (auto* g : {first, second}) {
        EXPECT_TRUE(g->IsShow());
        // No time has passed since the second window closed, so the reset itself makes both guides
        // ready, without a cool-down.
        EXPECT_TRUE(g->canUse);
    }

    // Second openings send nothing, and a guide opened twice is never reset.
    Play(120);
    OpenAndClose(Offered());
    Play(120);
    OpenAndClose(Offered());
    EXPECT_EQ(bus.Count(SendType::TryResetTipGuide), 2);
    EXPECT_EQ(first->ShowCount(), 2);
    EXPECT_EQ(second->ShowCount(), 2);
    // Sent by hand to show that the reset turns away guides opened twice, whoever asks for it.
    Send::SendMsg(SendType::TryResetTipGuide);
    EXPECT_FALSE(guides().IsCanShow());
    const int offers = bus.Count(SendType::ShowTip);
    // More than eight beats of 120 s go by, and none of them brings an offer.
    Play(1000);
    EXPECT_EQ(bus.Count(SendType::ShowTip), offers);
}

TEST_F(TipGuideTest, OpeningsAreSavedUnderTheGuideKeysAndReadBack) {
    AddGuide(3, TipGuideType::Shop, 1.0f);
    AddGuide(4, TipGuideType::Spin, 1.0f);
    StartTips();
    EXPECT_FALSE(LocalSave::HasKey("TIP_GUIDE_KEY_3"));
    Guide(0)->Click();
    // Each row has two keys that end in its Index: this one holds the number of openings, the
    // SHOW_ one whether the guide is still wanted, 0 after the tap. The default of -1 tells a
    // stored 0 from a missing key.
    EXPECT_EQ(LocalSave::GetInt("TIP_GUIDE_KEY_3", -1), 1);
    EXPECT_EQ(LocalSave::GetInt("SHOW_TIP_GUIDE_KEY_3", -1), 0);
    EXPECT_FALSE(LocalSave::HasKey("SHOW_TIP_GUIDE_KEY_4"));

    // A new launch on the same store.
    singletons::ResetAll();
    AddDefaultTables();
    // The rows keep their Index over the restart, because the saved values are found by it.
    AddGuide(3, TipGuideType::Shop, 1.0f);
    AddGuide(4, TipGuideType::Spin, 1.0f);
    StartTips();
    EXPECT_EQ(Guide(0)->ShowCount(), 1);
    EXPECT_FALSE(Guide(0)->IsShow());
    EXPECT_EQ(Guide(1)->ShowCount(), 0);
    EXPECT_TRUE(Guide(1)->IsShow());
    EXPECT_FALSE(Guide(1)->canUse);  // every launch starts on the cool-down
    EXPECT_FLOAT_EQ(Guide(1)->curTime, 1.0f);
}

}  // namespace
