#include "PacingPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "PacingTimeline.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyWindows.h"
#include "economy/FactoryMgr.h"
#include "economy/VictimInfo.h"
#include "framework/Send.h"
#include "framework/Singleton.h"
#include "game/GameComponents.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "progression/UpgradeMgr.h"
#include "refdata/RefWorld.h"

namespace {

class Player {
public:
    Player(const PacingOptions& o, engine::Engine& eng) : o_(o), eng_(eng) {
        if (o_.timeline) timeline_.emplace(*o_.timeline);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player() {
        if (listening_)
            Send::UnregisterMsg(SendType::FloorEarnCoin,
                                BroadcastCallBack::Of<&Player::OnFloorEarnCoin>(this));
    }

    PacingResult Play() {
        if (!Boot()) return result_;
        start_ = eng_.wallClock().Now();
        auto& fm = FactoryMgr::Instance();
        result_.factories = static_cast<int>(fm.FactoryDic().size());
        if (result_.factories == 0) return result_;
        // The strikes are the scene's: the workers strike the running victims through the triggers.
        Send::RegisterMsg(SendType::FloorEarnCoin, BroadcastCallBack::Of<&Player::OnFloorEarnCoin>(this));
        listening_ = true;
        // The offline window: the player takes the plain reward (no ad, no diamonds).
        EconomyWindows::Instance().openOffline = [](std::int64_t offTime) {
            CurrencyMgr::Instance().AddCoin(FactoryMgr::Instance().FactorysPerSecondIncome *
                                            static_cast<double>(offTime));
        };
        Note();
        // The very first floor costs nothing.
        Shop();
        Note();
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
                Away(std::max(0.0, 86400.0 / o_.sessionsPerDay - o_.sessionSeconds));
                sessionLeft = o_.sessionSeconds;
            }
        }
        Sample();
        result_.strikeShare = modelled_ > 0 ? earned_ / modelled_ : 0;
        result_.gameSeconds = GameTime();
        result_.playSeconds = played_;
        return result_;
    }

    void OnFloorEarnCoin(const Payload& p) {
        earned_ += Arg<double>(p, 1);
        ++result_.strikes;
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
        double begin = eng_.time().time();
        while (eng_.time().time() + 1e-9 < end) {
            eng_.Frame();
            if (const FactoryInfo* current = FactoryMgr::Instance().GetCurrentFactory())
                modelled_ += current->FloorsPerSecondIncome * eng_.time().deltaTime() *
                             (1.0 + UpgradeMgr::Instance().GetProfit(ProfitType::ConveyorSpeed));
            if (GameTime() - lastSample_ >= o_.sampleEvery - 1e-6) {
                double now = eng_.time().time();
                played_ += now - begin;
                begin = now;
                Sample();
            }
        }
        played_ += eng_.time().time() - begin;
    }

    // Focus lost for `gap` seconds of the wall clock: the offline reward pays when focus returns.
    void Away(double gap) {
        eng_.SetFocus(false);
        // The timeline goes on through the absence, with nothing changing.
        Sample();
        double left = gap;
        while (left > 0) {
            double step = std::min(left, o_.sampleEvery);
            eng_.wallClock().Advance(step);
            left -= step;
            if (left > 0) Sample();
        }
        eng_.SetFocus(true);  // the offline reward lands in the coin stores and the window
        FactoryMgr::Instance().TotalCollect();
        Sample();
        Shop();
        Note();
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
            // More victims a second: the upper floors see a victim that the lower ones left alive.
            if (VictimInfo* line = current->victimInfo.get(); o_.upgradeVictimLine && line && !line->IsMax())
                options.push_back({line->GetUpgradeCost(), [this, line] {
                                       if (line->TryUpgrade()) ++result_.victimLevels;
                                   }});
            if (int next = fm.GetNextFactoryID(true);
                next != 0 && !fm.GetFacotryInfoFromID(next)->IsUnlock()) {
                FactoryInfo* factory = fm.GetFacotryInfoFromID(next);
                FloorInfo* first = NextClosed(*factory);
                AddUnlock(options, first);
                // Its construction is over: the floor opens by itself while the factory is on
                // screen, once the price can be paid a second time.
                if (first && first->State == FloorState::WaitCutDown &&
                    first->GetUnlockTimeProgress() >= 1.0f)
                    options.push_back({first->GetUnlockCost(), [this, factory] { Enter(*factory); }});
            }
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
            Mark(fmt::format("prestige {}", result_.prestiges));
        }
    }

    // Moves to the next factory for good, back if its first floor did not open.
    void Enter(FactoryInfo& factory) {
        auto& fm = FactoryMgr::Instance();
        int back = fm.CurFactoryID();
        fm.SetCurFactoryID(factory.FactoryID);
        PlayFor(FloorInfo::REFRESH_TIME + 0.5);
        if (factory.FloorDic().begin()->second->Level() <= 0) fm.SetCurFactoryID(back);
    }

    void MoveOn() {
        auto& fm = FactoryMgr::Instance();
        if (int nextID = fm.GetNextFactoryID(true); nextID != 0) {
            FactoryInfo* next = fm.GetFacotryInfoFromID(nextID);
            if (next->FloorDic().begin()->second->Level() > 0) fm.SetCurFactoryID(next->FactoryID);
            return;
        }
        const ::RefWorld* world = fm.RefWorld();
        if (!world || !fm.IsCanPortal() || fm.CurFactoryID() != world->EndFactory) return;
        for (int i = 0; i < fm.GetPointCount(); ++i)
            if (!fm.IsFactoryInfoComplete(i)) return;
        Note();
        fm.EnterNextWorld();
        result_.reachedNextWorld = true;
        CountFloors();
        Mark(fmt::format("world {}", fm.CurWorldID()));
        Note();
    }

    // Marks the floors opened and the factory reached since the last look.
    void Note() {
        for (int id : CountFloors()) Mark(fmt::format("floor {}", id));
        int factory = FactoryMgr::Instance().CurFactoryID();
        if (seenFactories_.insert(factory).second) Mark(fmt::format("factory {}", factory));
    }

    // Floors open in the world now; returns those not seen open before.
    std::vector<int> CountFloors() {
        int open = 0;
        std::vector<int> opened;
        for (const auto& [fid, factory] : FactoryMgr::Instance().FactoryDic()) {
            for (const auto& [id, floor] : factory->FloorDic()) {
                if (floor->Level() <= 0) continue;
                ++open;
                if (seen_.insert(id).second) opened.push_back(id);
            }
        }
        result_.floorsOpen = open;
        return opened;
    }

    void Mark(std::string what) {
        result_.milestones.push_back({what, GameTime(), played_});
        Sample(std::move(what));
    }

    void Sample(std::string event = {}) {
        lastSample_ = GameTime();
        if (!timeline_) return;
        auto& fm = FactoryMgr::Instance();
        TimelineSample s;
        s.time = GameTime();
        s.play = played_;
        s.cash = CurrencyMgr::Instance().Gold();
        s.income = fm.FactorysPerSecondIncome;
        s.floors = result_.floorsOpen;
        s.prestiges = result_.prestiges;
        s.world = fm.CurWorldID();
        s.factory = fm.CurFactoryID();
        s.event = std::move(event);
        timeline_->Write(s);
    }

    const PacingOptions& o_;
    engine::Engine& eng_;
    PacingResult result_;
    std::optional<TimelineWriter> timeline_;
    bool listening_ = false;
    double earned_ = 0;  // by the scene's strikes, into the coin stores
    std::set<int> seen_;
    std::set<int> seenFactories_;
    double lastSample_ = -1e300;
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
    eo.seed = options.seed;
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
