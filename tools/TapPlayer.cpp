#include "TapPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <vector>

#include "GameProcess.h"
#include "PacingTimeline.h"
#include "ScreenReader.h"

namespace {

using nlohmann::json;

const std::string kCoin = "Win_TopDataWindow/Root/up/BG/Coin/Text";
const std::string kDiamond = "Win_TopDataWindow/Root/up/BG/Diamond/Text";
const std::string kBottom = "Win_MainWindow/Root/Bottom/";
const std::string kLock = "FactoryUI/Lock/btnUpgrade";
const std::string kPermit = "FactoryUI/TimeLock/BuildingPermit/btnUpgrade";
const std::string kSkip = "FactoryUI/TimeLock/BuildingPermitPending/btnSkip";
const std::string kVictimUpgrade = "productLineUI_victim/btnUpgrade";
const std::string kResearchRows = "Win_UpgradeWindow/Root/BG/Common/panel/upgrades";
const std::string kHire = "Win_CEOWindow/Root/BG/hire/btnHire";
const std::string kBuyAmount = "Win_MainWindow/Root/btnBuyAmount";

std::string FloorPanel(int k) {
    return fmt::format("Floors/Floor_{}(Clone)/productLineUI", k);
}

// One thing the player could buy now: where to tap and what the button asks.
struct Offer {
    std::string path;
    double price = 0;
};

class Player {
public:
    Player(const TapPlayerOptions& o, GameProcess& game)
        : o_(o), screen_(game, o.assets / "refdata" / "units.txt") {}

    TapPlayerResult Play() {
        if (o_.timeline) {
            timeline_.open(*o_.timeline, std::ios::trunc);
            if (!timeline_) return Fail("the timeline " + o_.timeline->string() + " cannot be written");
        }
        if (o_.screenshots) std::filesystem::create_directories(*o_.screenshots);
        // The loading screen.
        for (int i = 0; i < 60 && screen_.Probe("state") != json("Main"); ++i) Wait(0.5);
        if (screen_.Probe("state") != json("Main")) return Fail("the game did not reach its main screen");
        world_ = ProbeInt("world");
        factory_ = ProbeInt("factory");
        Sample(fmt::format("world {}", world_));
        seenFactories_.insert(factory_);
        Sample(fmt::format("factory {}", factory_));
        Shot("start");
        double sessionEnd = playSeconds_ + o_.sessionSeconds;
        double lastSample = 0;
        while (world_ < o_.untilWorld) {
            if (gameSeconds_ > o_.maxGameSeconds)
                return Fail(fmt::format("world {} not reached in {:.1f} game hours", o_.untilWorld,
                                        o_.maxGameSeconds / 3600));
            if (!screen_.alive()) return Fail("the game stopped answering");
            Wait(o_.turnSeconds);
            Turn();
            if (gameSeconds_ - lastSample >= 60) {
                Sample();
                lastSample = gameSeconds_;
            }
            if (o_.sessionSeconds > 0 && playSeconds_ >= sessionEnd && world_ < o_.untilWorld) {
                Away(o_.absenceSeconds);
                sessionEnd = playSeconds_ + o_.sessionSeconds;
            }
        }
        Sample();
        Shot(fmt::format("world_{}", world_));
        result_.reached = true;
        return Finish();
    }

    TapPlayerResult Finish() {
        result_.world = world_;
        result_.gameSeconds = gameSeconds_;
        result_.playSeconds = playSeconds_;
        result_.prestiges = ProbeIntOr("stats.prestiges", result_.prestiges);
        json answer = screen_.Command({{"cmd", "quit"}});
        result_.commands = screen_.commands();
        if (!answer.value("ok", false) && result_.error.empty())
            result_.error = "the final save failed: " + answer.value("error", std::string("?"));
        return result_;
    }

private:
    TapPlayerResult Fail(std::string why) {
        result_.error = std::move(why);
        Sample();
        Shot("stopped");
        return Finish();
    }

    // ---- time ----------------------------------------------------------------------------------

    void Wait(double seconds) {
        screen_.Command({{"cmd", "advance"}, {"seconds", seconds}});
        gameSeconds_ += seconds;
        playSeconds_ += seconds;
    }

    // The phone put away: focus lost, the clock moves on, focus back (the offline window opens).
    void Away(double seconds) {
        screen_.Command({{"cmd", "focus"}, {"value", false}});
        screen_.Command({{"cmd", "clock"}, {"advance", seconds}});
        screen_.Command({{"cmd", "focus"}, {"value", true}});
        gameSeconds_ += seconds;
        Wait(1.0);
        Windows();
    }

    // ---- one look at the screen ----------------------------------------------------------------

    void Turn() {
        Windows();
        Collect();
        FlyReward();
        Shop();
        Prestige();
        if (playSeconds_ >= nextResearch_) {
            Research();
            nextResearch_ = playSeconds_ + 60;
        }
        if (playSeconds_ >= nextManager_) {
            Rewards();
            Managers();
            Diamonds();
            nextManager_ = playSeconds_ + 120;
        }
        if (playSeconds_ >= nextSpin_) {
            Wheel();
            nextSpin_ = playSeconds_ + 300;
        }
        MoveOn();
        Notice();
    }

    // Whatever window is open gets its answer: rewards are taken with an ad, questions declined.
    void Windows() {
        for (int guard = 0; guard < 8; ++guard) {
            json open = screen_.Probe("windows");
            if (!open.is_array() || open.empty()) return;
            std::string top = open.back().get<std::string>();
            if (top == "MainWindow" || top == "TopDataWindow") {
                // Windows stack above the HUD; the HUD itself may be the last one opened.
                bool other = false;
                for (const auto& w : open)
                    if (w != "MainWindow" && w != "TopDataWindow") {
                        top = w.get<std::string>();
                        other = true;
                    }
                if (!other) return;
            }
            Answer(top);
            // An ad still loading keeps its window open until a later turn.
            if (o_.verbose && guard == 7)
                std::cerr << "a window that does not close: " << top << " (" << screen_.lastError() << ")\n";
            Wait(0.5);
        }
    }

    void Answer(const std::string& window) {
        const std::string root = "Win_" + window;
        if (window == "NewWorldWindow") {
            std::string enter = root + "/Root/TopBG/btnEnter";
            if (!screen_.Active(enter + "/unactive") && Ad(enter)) return;
            screen_.Tap(root + "/Root/TopBG/btnX") || CloseAny(root);
            return;
        }
        // Rewards: the ad doubles or triples them, so the player watches it to the end.
        for (const char* name : {"btnAD", "btnCollect", "btnOK"}) {
            if (window == "RateWindow") break;
            if (auto path = screen_.FindButton(root, name)) {
                if (std::string(name) == "btnAD" || window == "FlyRewardWindow" ? Ad(*path)
                                                                                : screen_.Tap(*path))
                    return;
            }
        }
        CloseAny(root);
    }

    bool CloseAny(const std::string& root) {
        for (const char* name : {"btnNo", "btnClose", "btnX", "btnOK"})
            if (auto path = screen_.FindButton(root, name); path && screen_.Tap(*path)) return true;
        // The shop has no close button of its own: the top bar offers one while it is open.
        if (auto top = screen_.FindButton("Win_TopDataWindow", "btnClose"); top && screen_.Tap(*top))
            return true;
        // Others close with a tap beside their content, near the bottom edge of the screen.
        if (!screen_.Active(root + "/EmptyClose")) return false;
        for (const char* action : {"down", "up"})
            screen_.Command({{"cmd", "pointer"}, {"action", action}, {"x", 540}, {"y", 1900}});
        return true;
    }

    // Taps a button that plays a rewarded ad, which is watched to the end.
    bool Ad(const std::string& path) {
        screen_.Command({{"cmd", "ad"}, {"next", "complete"}});
        if (!screen_.Tap(path)) return false;
        ++result_.ads;
        // The script ends the ad at once; the player's time still pays for watching it.
        Wait(o_.adSeconds);
        return true;
    }

    void Collect() {
        auto store = screen_.Text(kBottom + "btnCollect/txtGold");
        if (store && screen_.Amount(*store).value_or(0) > 0) screen_.Tap(kBottom + "btnCollect");
    }

    void FlyReward() {
        const std::string fly = "Win_MainWindow/Root/FlyReward/Button";
        if (screen_.Active(fly) && screen_.Tap(fly)) {
            Wait(0.5);
            Windows();
        }
    }

    double Cash() { return screen_.Amount(screen_.Text(kCoin).value_or("")).value_or(0); }

    // The price on a button, when it is on the screen and asks for cash.
    std::optional<Offer> Priced(const std::string& button, const std::string& label) {
        if (!screen_.Active(button)) return std::nullopt;
        auto text = screen_.Text(button + "/" + label);
        if (!text) return std::nullopt;
        if (*text == "Free") return Offer{button, 0};
        auto price = screen_.Amount(*text);
        if (!price) return std::nullopt;
        return Offer{button, *price};
    }

    // Buys the cheapest thing it can afford, again and again, as an idle player does.
    void Shop() {
        ChooseAmount();
        std::set<std::string> unreachable;
        for (int guard = 0; guard < 40; ++guard) {
            if (screen_.Active(kSkip) && Reach(kSkip)) Ad(kSkip);  // a construction wait, skipped by an ad
            std::vector<Offer> offers;
            if (auto o = Priced(kLock, "Text")) offers.push_back(*o);
            if (auto o = Priced(kPermit, "Text")) offers.push_back(*o);
            for (int k = 1; k <= 10; ++k)
                if (auto o = Priced(FloorPanel(k) + "/btnUpgrade", "Text")) offers.push_back(*o);
            if (auto o = Priced(kVictimUpgrade, "Text")) offers.push_back(*o);
            std::erase_if(offers, [&](const Offer& o) { return unreachable.count(o.path) > 0; });
            auto best = std::min_element(offers.begin(), offers.end(),
                                         [](const Offer& a, const Offer& b) { return a.price < b.price; });
            if (best == offers.end() || best->price > Cash()) return;
            if (!Reach(best->path) || !screen_.Tap(best->path)) {
                unreachable.insert(best->path);  // tried again next turn
                continue;
            }
            if (best->path == kLock || best->path == kPermit) {
                Wait(0.5);
                Windows();
            }
        }
    }

    // The toggle shows once the first floor earns; it keeps its amount, so it is set once.
    void ChooseAmount() {
        if (amountChosen_ || !screen_.Active(kBuyAmount)) return;
        for (int guard = 0; guard < 4; ++guard) {  // x1, x10, x100, Max and round again
            auto label = screen_.Text(kBuyAmount + "/Text");
            if (!label) return;
            if (*label == o_.buyAmount) {
                amountChosen_ = true;
                return;
            }
            if (!screen_.Tap(kBuyAmount)) return;
        }
    }

    // Scrolls the factory until the button is where a finger can reach it.
    bool Reach(const std::string& path) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            json where = screen_.Command({{"cmd", "where"}, {"path", path}});
            if (!where.value("ok", false)) return false;
            if (where.value("visible", false)) return true;
            // The canvas is 1920 high; the content follows the finger.
            double dy = std::clamp(900.0 - where.value("y", 900.0), -1400.0, 1400.0);
            if (std::abs(dy) < 50) dy = dy < 0 ? -200 : 200;
            Drag(dy);
        }
        return false;
    }

    void Drag(double dy) { DragAt(540, dy < 0 ? 1500 : 500, dy); }

    // A finger put down at x, y and moved dy down the canvas in a sixth of a second.
    void DragAt(double x, double y, double dy) {
        screen_.Command({{"cmd", "pointer"}, {"action", "down"}, {"x", x}, {"y", y}});
        Wait(1.0 / 60);
        for (int i = 1; i <= 10; ++i) {
            screen_.Command({{"cmd", "pointer"}, {"action", "move"}, {"x", x}, {"y", y + dy * i / 10}});
            Wait(1.0 / 60);
        }
        screen_.Command({{"cmd", "pointer"}, {"action", "up"}, {"x", x}, {"y", y + dy}});
        Wait(1.0);  // the camera glides to its target
    }

    // A full floor whose income has become small next to the factory's starts over at twice the gain.
    void Prestige() {
        double income = ProbeNumber("income");
        for (int k = 1; k <= 10; ++k) {
            std::string panel = FloorPanel(k);
            if (!screen_.Active(panel + "/btnReset")) continue;
            auto efficiency = screen_.Text(panel + "/TextEfficiency");
            double floorIncome = efficiency ? screen_.Amount(*efficiency).value_or(0) : 0;
            if (floorIncome > 0.05 * income) continue;
            if (!Reach(panel + "/btnReset") || !screen_.Tap(panel + "/btnReset")) continue;
            Wait(0.5);
            Windows();
        }
    }

    // The research window: the cheapest affordable rows, then closed again.
    void Research() {
        if (!screen_.Tap(kBottom + "btnUpgrade")) return;
        Wait(0.5);
        for (int guard = 0; guard < 20; ++guard) {
            std::optional<Offer> best;
            for (const auto& row : screen_.ActiveChildren(kResearchRows)) {
                std::string button = kResearchRows + "/" + row + "/BG/Btns/btnUpgrade";
                if (screen_.Active(kResearchRows + "/" + row + "/unactive")) continue;
                // Rows scrolled out of the list's view wait for a later visit.
                if (!screen_.Command({{"cmd", "where"}, {"path", button}}).value("visible", false)) continue;
                auto offer = Priced(button, "txtCount");
                if (offer && (!best || offer->price < best->price)) best = offer;
            }
            if (!best || best->price > Cash() || !screen_.Tap(best->path)) break;
            Wait(0.1);
        }
        Windows();
    }

    // Diamonds: finished missions and achievements are collected, tips along the HUD opened.
    void Rewards() {
        if (screen_.Tap(kBottom + "btnMisson")) {
            Wait(0.5);
            const std::string list = "Win_MissionWindow/Root/BG/missions";
            for (const auto& row : screen_.ActiveChildren(list)) {
                std::string button = list + "/" + row + "/BG/btnCollect";
                if (screen_.Active(button) && !screen_.Active(button + "/btnCollectUnactive"))
                    screen_.Tap(button);
            }
            Wait(0.5);
            Windows();
        }
        if (screen_.Tap(kBottom + "btnAchievement")) {
            Wait(0.5);
            Achievements();
            Windows();
        }
        const std::string tips = "Win_MainWindow/Root/Top/LeftPanel/Tip";
        for (const auto& tip : screen_.ActiveChildren(tips)) {
            if (screen_.Tap(tips + "/" + tip + "/BtnInformation")) {
                Wait(0.5);
                Windows();
            }
        }
    }

    // Every achievement with its goal reached, row by row: the rows in sight, then the list
    // pushed up to bring in the next ones, until a push shows no row not seen before.
    void Achievements() {
        const std::string list = "Win_AchievementWindow/Root/BG/achievementBg/Scroll";
        const std::string rows = list + "/achievements";
        const std::string ok = "Win_AchievementWindow/Root/Complete/btnOK";
        std::set<std::string> seen;
        for (int page = 0; page < 8; ++page) {
            bool fresh = false;
            for (const auto& row : screen_.ActiveChildren(rows)) {
                fresh |= seen.insert(row).second;
                std::string button = rows + "/" + row + "/BG/btnGet";
                if (!screen_.Active(button) || screen_.Active(button + "/unActive")) continue;
                // A row half under the list's edge waits for the next push.
                if (!screen_.Command({{"cmd", "where"}, {"path", button}}).value("visible", false)) continue;
                if (!screen_.Tap(button)) continue;
                Wait(0.5);
                if (screen_.Active(ok)) screen_.Tap(ok);
                Wait(0.2);
            }
            if (!fresh) break;
            json where = screen_.Command({{"cmd", "where"}, {"path", list}});
            if (!where.value("ok", false)) break;
            DragAt(where.value("x", 540.0), where.value("y", 960.0) + 300, -600);
        }
    }

    // The reward wheel: one spin for an ad, watched while the wheel turns, then closed.
    void Wheel() {
        const std::string spin = "Win_SpinWindow/Root/BG/btnHire";
        if (!screen_.Active("Win_MainWindow/Root/Top/btnSpin") ||
            !screen_.Tap("Win_MainWindow/Root/Top/btnSpin"))
            return;
        Wait(0.5);
        if (screen_.Active(spin) && Ad(spin)) Wait(4.0);
        if (!screen_.Tap("Win_SpinWindow/Root/BG/btnClose")) Windows();
    }

    // Diamonds left over buy the shop's cheapest time warp: an hour of income at once.
    void Diamonds() {
        const std::string warp = "Win_ShopWindow/Root/Scroll/groups/TimeWarp/plane/item_0/BG/btnBuy";
        double diamonds = screen_.Amount(screen_.Text(kDiamond).value_or("")).value_or(0);
        if (diamonds < 20 || !screen_.Tap(kBottom + "btnShop")) return;
        Wait(0.5);
        for (int guard = 0; guard < 5; ++guard) {
            auto price = screen_.Amount(screen_.Text(warp).value_or(""));
            diamonds = screen_.Amount(screen_.Text(kDiamond).value_or("")).value_or(0);
            if (!price || *price > diamonds || !screen_.Tap(warp)) break;
            Wait(0.5);
        }
        Windows();
    }

    // The managers' window: hires while the price in diamonds can be paid.
    void Managers() {
        const std::string button = "Win_MainWindow/Root/Top/LeftPanel/CEO/Ceo00/BtnCeo";
        if (!screen_.Active(button) || !screen_.Tap(button)) return;
        Wait(0.5);
        for (int guard = 0; guard < 5; ++guard) {
            auto text = screen_.Text(kHire + "/txtCount");
            double diamonds = screen_.Amount(screen_.Text(kDiamond).value_or("")).value_or(0);
            double price = !text ? -1 : *text == "Free" ? 0 : screen_.Amount(*text).value_or(-1);
            if (price < 0 || price > diamonds || !screen_.Tap(kHire)) break;
            Wait(0.5);
        }
        Windows();
    }

    // The next factory once this one is full; the portal once the world is done.
    void MoveOn() {
        if (playSeconds_ < nextMove_) return;
        nextMove_ = playSeconds_ + 30;
        Notice();  // what opened here is written down before the player leaves
        if (screen_.Active(kLock) || screen_.Active("FactoryUI/TimeLock")) return;  // floors left here
        if (screen_.Active(kBottom + "btnPortal")) {
            if (screen_.Tap(kBottom + "btnPortal")) {
                Wait(1.0);
                Shot(fmt::format("world_gate_{}", world_));
                Windows();
            }
            return;
        }
        if (!screen_.Active(kBottom + "btnNext")) return;
        // A look at the next factory: it stays there when its first floor can be paid.
        screen_.Tap(kBottom + "btnNext");
        Wait(1.5);
        auto lock = Priced(kLock, "Text");
        if (!lock && !screen_.Active(kPermit) && !screen_.Active(kSkip)) return;  // opened before
        if (lock && lock->price <= Cash()) {
            Reach(kLock) && screen_.Tap(kLock);
            Wait(0.5);
            Windows();
            return;
        }
        if (auto permit = Priced(kPermit, "Text"); permit && permit->price <= Cash()) {
            Reach(kPermit) && screen_.Tap(kPermit);
            return;
        }
        if (screen_.Active(kSkip)) return;
        screen_.Tap(kBottom + "btnPre");
        Wait(1.5);
    }

    // ---- what the player writes down ------------------------------------------------------------

    int ProbeInt(const std::string& name) { return ProbeIntOr(name, 0); }
    double ProbeNumber(const std::string& name) {
        json v = screen_.Probe(name);
        return v.is_number() ? v.get<double>() : 0.0;
    }
    int ProbeIntOr(const std::string& name, int fallback) {
        json v = screen_.Probe(name);
        return v.is_number() ? v.get<int>() : fallback;
    }

    // Milestones seen since the last look.
    void Notice() {
        int world = ProbeInt("world");
        int factory = ProbeInt("factory");
        if (world != world_) {
            world_ = world;
            seenFloors_.clear();
            Sample(fmt::format("world {}", world));
            Shot(fmt::format("world_{}", world));
        }
        if (factory != factory_ && seenFactories_.insert(factory).second) {
            factory_ = factory;
            Sample(fmt::format("factory {}", factory));
            Shot(fmt::format("factory_{}", factory));
        }
        factory_ = factory;
        for (int id = 10 * (factory - 1) + 1; id <= 10 * factory; ++id) {
            if (seenFloors_.count(id) || ProbeInt(fmt::format("floor.{}.level", id)) <= 0) continue;
            seenFloors_.insert(id);
            ++result_.floors;
            Sample(fmt::format("floor {}", id));
            if (seenFloors_.size() == 1) Shot("first_floor");
        }
        int prestiges = ProbeInt("stats.prestiges");
        for (int n = result_.prestiges + 1; n <= prestiges; ++n) {
            Sample(fmt::format("prestige {}", n));
            if (n == 1) Shot("first_prestige");
        }
        result_.prestiges = std::max(result_.prestiges, prestiges);
    }

    void Sample(const std::string& event = {}) {
        if (o_.verbose && !event.empty())
            std::cerr << fmt::format("{:8.1f} min  {}\n", gameSeconds_ / 60, event);
        if (!timeline_.is_open()) return;
        TimelineSample s;
        s.time = gameSeconds_;
        s.play = playSeconds_;
        s.cash = ProbeNumber("cash");
        s.income = ProbeNumber("income");
        s.floors = static_cast<int>(seenFloors_.size());
        s.prestiges = ProbeInt("stats.prestiges");
        s.world = world_;
        s.factory = factory_;
        s.event = event;
        TimelineWriter(timeline_).Write(s);
    }

    void Shot(const std::string& name) {
        if (!o_.screenshots) return;
        screen_.Command({{"cmd", "screenshot"}, {"path", (*o_.screenshots / (name + ".png")).string()}});
    }

    const TapPlayerOptions& o_;
    ScreenReader screen_;
    std::ofstream timeline_;
    TapPlayerResult result_;
    double gameSeconds_ = 0;
    double playSeconds_ = 0;
    double nextResearch_ = 60;
    double nextManager_ = 30;
    double nextSpin_ = 90;
    double nextMove_ = 30;
    bool amountChosen_ = false;
    int world_ = 0;
    int factory_ = 0;
    std::set<int> seenFloors_;
    std::set<int> seenFactories_;
};

}  // namespace

TapPlayerResult RunTapPlayer(const TapPlayerOptions& options) {
    std::vector<std::string> args = {
        "--save",   options.save.string(),   "--seed",      std::to_string(options.seed),
        "--assets", options.assets.string(), "--log-level", "warning"};
    if (options.window) args.push_back("--window");
    std::filesystem::path log = options.save;
    log += ".player.log";
    GameProcess game(options.game, args, log);
    TapPlayerResult result = Player(options, game).Play();
    game.Finish();
    // Refused taps fail their lines, so the exit status says little; a callback that threw is a
    // fault of the game, and its log says so.
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find("[error]") == std::string::npos || line.find(" failed: ") == std::string::npos)
            continue;
        if (result.error.empty()) result.error = "the game logged a fault: " + line;
        break;
    }
    return result;
}
