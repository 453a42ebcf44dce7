#include "PacingPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyWindows.h"
#include "economy/FactoryMgr.h"
#include "framework/GameComponents.h"
#include "framework/GameStateMgr.h"
#include "framework/Launch.h"
#include "framework/Singleton.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "progression/UpgradeMgr.h"
#include "refdata/RefWorld.h"
#include "victims/IVictimView.h"

namespace {

// Stands in for the running victims of one factory: every spawned victim walks past every open
// floor, and a floor keeps the victim in reach until it strikes (one waiting victim at most).
class VictimLine : public IVictimView {
public:
    explicit VictimLine(FactoryInfo& factory) : factory_(factory) {}

    void CreateVictim() override {
        for (const auto& [id, floor] : factory_.FloorDic())
            if (floor->State == FloorState::Unlock) waiting_.insert(id);
    }
    void RefreshUI() override {}

    double earned = 0;  // by strikes, into the coin store

    // The strikes of this frame.
    void Strike() {
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            FloorInfo* floor = factory_.GetFloorInfoFromID(*it);
            if (floor && floor->State == FloorState::Unlock && floor->IsCanAttact()) {
                double before = factory_.Coin();
                floor->AddCoin();
                earned += factory_.Coin() - before;
                it = waiting_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    FactoryInfo& factory_;
    std::set<int> waiting_;
};

class Player {
public:
    Player(const PacingOptions& o, engine::Engine& eng) : o_(o), eng_(eng) {}
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player() {
        if (lines_.empty()) return;
        for (const auto& [id, factory] : FactoryMgr::Instance().FactoryDic())
            factory->victimInfo->GetVictimView(nullptr);
    }

    PacingResult Play() {
        if (!Boot()) return result_;
        start_ = eng_.wallClock().Now();
        auto& fm = FactoryMgr::Instance();
        result_.factories = static_cast<int>(fm.FactoryDic().size());
        if (result_.factories == 0) return result_;
        for (const auto& [id, factory] : fm.FactoryDic()) {
            lines_.push_back(std::make_unique<VictimLine>(*factory));
            factory->victimInfo->GetVictimView(lines_.back().get());
        }
        // The offline window: the player takes the plain reward (no ad, no diamonds).
        EconomyWindows::Instance().openOffline = [](std::int64_t offTime) {
            CurrencyMgr::Instance().AddCoin(FactoryMgr::Instance().FactorysPerSecondIncome *
                                            static_cast<double>(offTime));
        };
        // The very first floor costs nothing.
        Shop();
        double sessionLeft = o_.sessionSeconds;
        while (!Done()) {
            double step = std::min(o_.collectEvery, o_.mixed ? sessionLeft : o_.collectEvery);
            PlayFor(step);
            FactoryMgr::Instance().TotalCollect();
            Shop();
            Note();
            if (!o_.mixed) continue;
            sessionLeft -= step;
            if (sessionLeft <= 1e-6 && !Done()) {
                double gap = std::max(0.0, 86400.0 / o_.sessionsPerDay - o_.sessionSeconds);
                eng_.SetFocus(false);
                eng_.wallClock().Advance(gap);
                eng_.SetFocus(true);  // the offline reward lands in the coin stores and the window
                FactoryMgr::Instance().TotalCollect();
                Shop();
                Note();
                sessionLeft = o_.sessionSeconds;
            }
        }
        double earned = 0;
        for (const auto& line : lines_) earned += line->earned;
        result_.strikeShare = modelled_ > 0 ? earned / modelled_ : 0;
        result_.gameSeconds = GameTime();
        result_.playSeconds = played_;
        return result_;
    }

private:
    bool Boot() {
        eng_.scene().Create("Launch")->AddComponent<Launch>();
        for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng_.Frame();
        result_.booted = GameStateMgr::Instance().curState == GameState::Main;
        return result_.booted;
    }

    bool Done() const {
        if (result_.reachedNextWorld) return true;
        if (o_.stopAtFloors > 0 && result_.floorsOpen >= o_.stopAtFloors) return true;
        return played_ >= o_.maxPlaySeconds || GameTime() >= o_.maxGameSeconds;
    }

    double GameTime() const { return eng_.wallClock().Now() - start_; }

    void PlayFor(double seconds) {
        double end = eng_.time().time() + seconds;
        while (eng_.time().time() + 1e-9 < end) {
            eng_.Frame();
            for (auto& line : lines_) line->Strike();
            if (const FactoryInfo* current = FactoryMgr::Instance().GetCurrentFactory())
                modelled_ += current->FloorsPerSecondIncome * eng_.time().deltaTime() *
                             (1.0 + UpgradeMgr::Instance().GetProfit(ProfitType::ConveyorSpeed));
        }
        played_ += seconds;
    }

    struct Purchase {
        double cost;
        std::function<void()> buy;
    };

    // The first floor of a factory that is not open yet.
    static FloorInfo* NextClosed(FactoryInfo& factory) {
        for (const auto& [id, floor] : factory.FloorDic())
            if (floor->Level() <= 0) return floor.get();
        return nullptr;
    }

    void AddUnlock(std::vector<Purchase>& out, FloorInfo* floor) {
        if (!floor || floor->State == FloorState::WaitCutDown) return;
        out.push_back({floor->GetUnlockCost(), [floor] { floor->TryUnlock(false, false); }});
    }

    // Buys the cheapest thing it can afford until nothing is affordable; then prestiges, moves on.
    void Shop() {
        auto& fm = FactoryMgr::Instance();
        for (int guard = 0; guard < 1000; ++guard) {
            FactoryInfo* current = fm.GetCurrentFactory();
            if (!current) return;
            std::vector<Purchase> options;
            for (const auto& [id, floor] : current->FloorDic()) {
                FloorInfo* f = floor.get();
                if (f->Level() > 0 && !f->IsMax())
                    options.push_back({f->GetUpgradeCost(), [f] { f->TryUpgrade(); }});
            }
            AddUnlock(options, NextClosed(*current));
            if (int next = fm.GetNextFactoryID(true); next != 0 && !fm.GetFacotryInfoFromID(next)->IsUnlock())
                AddUnlock(options, NextClosed(*fm.GetFacotryInfoFromID(next)));
            for (FactoryInfo* earlier : EarlierUnfinished()) {
                FloorInfo* f = NextClosed(*earlier);
                if (f->State == FloorState::WaitCutDown) continue;
                options.push_back({f->GetUnlockCost(), [this, earlier, f] { Visit(*earlier, f); }});
            }
            for (const auto& item : UpgradeMgr::Instance().GetTypeList(UpgradeType::Common)) {
                if (!item->IsUnLock() || item->IsMax()) continue;
                options.push_back({item->GetCost(), [this, item] {
                                       item->Upgrade(false);
                                       ++result_.researchBought;
                                   }});
            }
            auto best =
                std::min_element(options.begin(), options.end(),
                                 [](const Purchase& a, const Purchase& b) { return a.cost < b.cost; });
            if (best == options.end() || best->cost > CurrencyMgr::Instance().Gold()) break;
            best->buy();
        }
        Prestige(*fm.GetCurrentFactory());
        // A construction left behind in an earlier factory completes once the player looks there.
        for (FactoryInfo* earlier : EarlierUnfinished()) {
            FloorInfo* f = NextClosed(*earlier);
            if (f->State == FloorState::WaitCutDown && f->GetUnlockTimeProgress() >= 1.0f)
                Visit(*earlier, nullptr);
        }
        MoveOn();
    }

    // Factories of this world before the one on screen with floors still closed.
    std::vector<FactoryInfo*> EarlierUnfinished() const {
        std::vector<FactoryInfo*> out;
        auto& fm = FactoryMgr::Instance();
        const ::RefWorld* world = fm.RefWorld();
        if (!world) return out;
        for (int id = world->StartFactory; id < fm.CurFactoryID(); ++id)
            if (FactoryInfo* f = fm.GetFacotryInfoFromID(id); f && !f->IsCompleted() && NextClosed(*f))
                out.push_back(f);
        return out;
    }

    // Goes back to an earlier factory for a moment (its floors tick only while on screen), buys
    // there, and returns.
    void Visit(FactoryInfo& factory, FloorInfo* unlock) {
        auto& fm = FactoryMgr::Instance();
        int back = fm.CurFactoryID();
        fm.SetCurFactoryID(factory.FactoryID);
        PlayFor(2.0);
        if (unlock) unlock->TryUnlock(false, false);
        fm.SetCurFactoryID(back);
    }

    // A maxed floor whose income has become small next to its factory's starts over at twice the gain.
    void Prestige(FactoryInfo& factory) {
        for (const auto& [id, floor] : factory.FloorDic()) {
            if (floor->Level() < FactoryInfo::MAX_FLOOR_LEVEL || floor->IsPrestigeMax()) continue;
            if (floor->GetPerSecondIncome() > 0.05 * factory.FloorsPerSecondIncome) continue;
            floor->PrestigeUpgrade();
            ++result_.prestiges;
        }
    }

    void MoveOn() {
        auto& fm = FactoryMgr::Instance();
        if (int nextID = fm.GetNextFactoryID(true); nextID != 0) {
            FactoryInfo* next = fm.GetFacotryInfoFromID(nextID);
            FloorInfo* first = next->FloorDic().begin()->second.get();
            // A finished construction completes once the player looks at the factory.
            if (first->Level() > 0 ||
                (first->State == FloorState::WaitCutDown && first->GetUnlockTimeProgress() >= 1.0f)) {
                fm.SetCurFactoryID(next->FactoryID);
            }
            return;
        }
        const ::RefWorld* world = fm.RefWorld();
        if (!world || !fm.IsCanPortal() || fm.CurFactoryID() != world->EndFactory) return;
        for (int i = 0; i < fm.GetPointCount(); ++i)
            if (!fm.IsFactoryInfoComplete(i)) return;
        Note();
        fm.EnterNextWorld();
        Mark(fmt::format("world {}", fm.CurWorldID()));
        result_.reachedNextWorld = true;
    }

    void Note() {
        int open = 0;
        for (const auto& [fid, factory] : FactoryMgr::Instance().FactoryDic()) {
            for (const auto& [id, floor] : factory->FloorDic()) {
                if (floor->Level() <= 0) continue;
                ++open;
                if (seen_.insert(id).second) Mark(fmt::format("floor {}", id));
            }
        }
        result_.floorsOpen = open;
    }

    void Mark(std::string what) { result_.milestones.push_back({std::move(what), GameTime(), played_}); }

    const PacingOptions& o_;
    engine::Engine& eng_;
    PacingResult result_;
    std::vector<std::unique_ptr<VictimLine>> lines_;
    std::set<int> seen_;
    double start_ = 0;
    double played_ = 0;
    double modelled_ = 0;  // what the floors' income figures promise for the time on screen
};

}  // namespace

const PacingMilestone* PacingResult::Find(const std::string& what) const {
    for (const auto& m : milestones)
        if (m.what == what) return &m;
    return nullptr;
}

PacingResult RunPacing(const PacingOptions& options) {
    engine::EngineOptions eo;
    eo.assets = options.assets;
    eo.seed = 1;
    eo.virtualTime = true;
    eo.fixedStep = options.fixedStep;
    eo.wallStart = 1'800'000'000.0;
    PacingResult result;
    {
        engine::Engine eng(eo);
        RegisterGameComponents(eng.components());
        result = Player(options, eng).Play();
    }
    singletons::ResetAll();
    return result;
}

std::string FormatDuration(double s) {
    if (s < 3600) return fmt::format("{:.1f} min", s / 60);
    if (s < 2 * 86400) return fmt::format("{:.1f} h", s / 3600);
    return fmt::format("{:.1f} days", s / 86400);
}
