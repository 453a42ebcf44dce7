/*
 * Loads the balance tables one after another as a coroutine. Init walks a list of named loaders,
 * waits for each to finish and then raises the count that the loading window shows.
 */
#include "refdata/RefDataMgr.h"

#include <functional>
#include <utility>
#include <vector>

#include "framework/CoDelegator.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduct.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefUnits.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

namespace {

// std::function hides the row type, so loaders for different tables fit in one list.
struct Loader {
    const char* name;
    std::function<engine::Routine()> start;
};

// The lambda captures nothing, because cacheMap is a static of Row; no routine is created until
// start is called.
template <class Row>
Loader Of(const char* name) {
    return {name, [] { return RefDataMgr::Co_LoadGeneric(Row::cacheMap); }};
}

}  // namespace

engine::Routine RefDataMgr::Init() {
    engine::Log::Info("RefDataMgr Init Start!!!");
    // A repeated Init counts from 0 again.
    loaded_ = 0;
    // The economy reads floors, products and units first; the order is also the loading bar's.
    const std::vector<Loader> loaders = {
        Of<RefFloor>("RefFloor"),
        Of<RefProduct>("RefProduct"),
        Of<RefUnits>("RefUnits"),
        Of<RefWorld>("RefWorld"),
        Of<RefMap>("RefMap"),
        Of<RefCEO>("RefCEO"),
        Of<RefCEOSkill>("RefCEOSkill"),
        Of<RefBoost>("RefBoost"),
        Of<RefShop>("RefShop"),
        Of<RefMission>("RefMission"),
        Of<RefSpin>("RefSpin"),
        Of<RefUpgrade>("RefUpgrade"),
        Of<RefAchievement>("RefAchievement"),
        Of<RefTipGift>("RefTipGift"),
        Of<RefTipGuide>("RefTipGuide"),
    };
    // tableCount is what the loading window counts against.
    if (loaders.size() != static_cast<std::size_t>(tableCount))
        engine::Log::Error("RefDataMgr table list and count differ");
    for (const Loader& loader : loaders) {
        // The wait keeps the list order: a table starts only after the one before it has finished.
        co_await CoDelegator::StartCoroutine(loader.start(), std::string("Load") + loader.name);
        // Raised after the wait, so while the third table loads the count is 2.
        ++loaded_;
    }
    engine::Log::Info("RefDataMgr Init End!!!");
}
