#include <gtest/gtest.h>

#include "framework/LocalSave.h"
#include "progression/FirstGuide.h"
#include "support/GameFixture.h"

namespace {

using Target = FirstGuide::Target;

class FirstGuideTest : public GameFixture {};

TEST_F(FirstGuideTest, ThreeStepsEachEndingWhenDoneAndNeverAgain) {
    FirstGuide guide;
    FirstGuide::Facts fresh;
    EXPECT_EQ(guide.Update(fresh), Target::FreeCard);

    FirstGuide::Facts opened{1, 0, 0, false};
    EXPECT_EQ(guide.Update(opened), Target::None);  // nothing in the store yet
    opened.store = 12;
    EXPECT_EQ(guide.Update(opened), Target::Collect);

    FirstGuide::Facts collected{1, 12, 0, false};
    EXPECT_EQ(guide.Update(collected), Target::None);  // floor 1 not affordable yet
    collected.floorOneAffordable = true;
    EXPECT_EQ(guide.Update(collected), Target::FloorUpgrade);
    EXPECT_EQ(LocalSave::GetInt(FirstGuide::GUIDE_STEP_KEY, -1), 2);

    FirstGuide::Facts levelled{2, 0, 50, true};
    EXPECT_EQ(guide.Update(levelled), Target::None);
    EXPECT_TRUE(guide.done());

    // A restart reads the finished guide; even a fresh-looking game shows no hand again.
    FirstGuide again;
    EXPECT_TRUE(again.done());
    EXPECT_EQ(again.Update(fresh), Target::None);
}

TEST_F(FirstGuideTest, ASaveFromBeforeTheGuideSkipsWhatIsAlreadyDone) {
    FirstGuide guide;
    EXPECT_EQ(guide.Update({5, 300, 40, true}), Target::None);
    EXPECT_EQ(LocalSave::GetInt(FirstGuide::GUIDE_STEP_KEY, -1), 3);
    LocalSave::SetInt(FirstGuide::GUIDE_STEP_KEY, 9);  // damaged: no guide rather than a wrong one
    EXPECT_TRUE(FirstGuide().done());
}

}  // namespace
