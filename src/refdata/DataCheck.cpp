/*
 * Loads fifteen balance tables, tests them against one another and gathers what is wrong in one
 * list of problems. Every table goes into a map of its own, with file lines kept beside it so that
 * a later test can point at a row. The tests build on each other: floors give the set of
 * factories, worlds are laid over these, and floors and research raise one highest price that the
 * units are measured by. The language check comes last because it needs texts collected from the
 * other tables. The maps are handed on only while the list is still empty.
 */
#include "refdata/DataCheck.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "refdata/CheckedTables.h"
#include "refdata/D2TableMgr.h"
#include "refdata/LanguageCheck.h"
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

std::string DataProblem::ToString() const {
    std::string out = file.empty() ? "refdata/" + table : file;
    if (line > 0) out += " line " + std::to_string(line);
    if (!column.empty()) out += " column " + column;
    return out + ": " + text;
}

namespace {

constexpr int kFloorsPerFactory = 10;
constexpr int kMaxLevel = 25;

// One table as checked: its rows (loaded into a private map, the game's maps stay untouched) and
// the file line of each row.
template <class Row>
struct Loaded {
    std::string name;
    RefTable<Row> rows;
    // For a repeated key this holds the first line that used it.
    std::map<int, int> lineOfKey;  // key -> file line of the row that holds it
};

class Checker {
public:
    std::vector<DataProblem> problems;

    // Leaves the file field empty, so ToString names the table below refdata/.
    void Add(const std::string& table, int line, std::string column, std::string text) {
        problems.push_back({table, line, std::move(column), std::move(text), {}});
    }

    template <class Row>
    Loaded<Row> Load() {
        // Problems are recorded on the way and never stop the run. A table that fails to load
        // comes back empty, and the later tests then also report the rows they miss in it.
        Loaded<Row> t;
        t.name = D2TableMgr::TableName<Row>();
        auto text = engine::Engine::Current().resources().LoadText("refdata/" + t.name);
        if (!text) {
            Add(t.name, 0, "", "table missing");
            return t;
        }
        // Filled by the parser in row order. The loop below walks the rows in step with it.
        std::vector<int> lines;
        // Has to exist before the parser and the loader run, because their errors are read back
        // from it further down.
        engine::LogCapture log;
        TableInfo info = D2TableMgr::LoadTableByText(t.name, *text, 2, 3, &lines);
        // Keys must be unique after conversion, not only as raw cells: a later row replaces an earlier.
        const std::string keyName = Row{}.GetFirstKeyName();
        std::size_t i = 0;
        for (const auto& [first, cells] : info) {
            int line = i < lines.size() ? lines[i] : 0;
            // Counted before any continue below, otherwise a skipped row would shift the line
            // numbers of all rows after it.
            ++i;
            // A line with fewer cells than the table has columns: a table cut short, or a lost tab.
            if (cells.cellCount() < cells.width())
                Add(t.name, line, "",
                    "the line has " + std::to_string(cells.cellCount()) + " of " +
                        std::to_string(cells.width()) + " cells (cut short?)");
            const std::string_view* keyCell = cells.Find(keyName);
            if (!keyCell) {
                Add(t.name, line, keyName, "key column missing");
                continue;
            }
            auto key = refdetail::ParseInt(*keyCell);
            if (!key) {
                Add(t.name, line, keyName, "key \"" + std::string(*keyCell) + "\" is not a whole number");
                continue;
            }
            // The second row with a key is reported on its own line and names the first. The map
            // entry is not overwritten, so a third row names the first as well.
            if (auto seen = t.lineOfKey.find(*key); seen != t.lineOfKey.end())
                Add(t.name, line, keyName,
                    "key " + std::to_string(*key) + " already used on line " + std::to_string(seen->second));
            else
                t.lineOfKey[*key] = line;
        }
        // Fills the typed rows from the parsed cells. Whatever it logs as an error becomes a
        // problem in the loop below.
        D2TableMgr::LoadByTable(t.rows, info);
        bool lastUnplaced = false;  // the loader logs a row's failure first, then the row's number
        for (const auto& l : log.Lines()) {
            if (l.level != engine::LogLevel::Error) continue;
            int line = RowLine(l.text, lines);
            if (lastUnplaced && l.text.find("解析错误") != std::string::npos) {
                problems.back().line = line;
                problems.back().text += " (row dropped)";
                lastUnplaced = false;
                continue;
            }
            Add(t.name, line, "", l.text);
            // Only an error without a known line waits for a partner. One that names its row is
            // complete.
            lastUnplaced = line == 0;
        }
        // A missing table has returned earlier, so it is not reported as empty too.
        if (t.rows.empty()) Add(t.name, 0, "", "table has no rows");
        return t;
    }

    // The loader names a row by its ordinal (3 for the first); turn that into the file line.
    static int RowLine(const std::string& message, const std::vector<int>& lines) {
        // Two wordings of the loader's message carry a row number. A message with neither belongs
        // to no row and gives 0.
        auto at = message.find("表第");
        if (at == std::string::npos) at = message.find("：第");
        if (at == std::string::npos) return 0;
        // The character takes several bytes in UTF-8, so its length is measured to land on the
        // first digit after it.
        std::size_t p = message.find("第", at) + std::string("第").size();
        int ordinal = 0;
        while (p < message.size() && std::isdigit(static_cast<unsigned char>(message[p])))
            ordinal = ordinal * 10 + (message[p++] - '0');
        std::size_t index = static_cast<std::size_t>(ordinal - 3);
        return ordinal >= 3 && index < lines.size() ? lines[index] : 0;
    }
};

// Gives 0 for a key without a recorded line, and ToString then prints no line.
template <class Row>
int LineOf(const Loaded<Row>& t, int key) {
    auto it = t.lineOfKey.find(key);
    return it == t.lineOfKey.end() ? 0 : it->second;
}

// Stream output keeps six significant digits and drops trailing zeros: 2.5 stays "2.5", where
// std::to_string would give "2.500000", and very large prices come out in short exponent form.
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

// With a null keep the checks run the same way and the loaded tables are dropped at the end.
std::vector<DataProblem> DataCheck::Run(CheckedTables* keep) {
    Checker c;
    auto floor = c.Load<RefFloor>();
    auto product = c.Load<RefProduct>();
    auto units = c.Load<RefUnits>();
    auto world = c.Load<RefWorld>();
    auto map = c.Load<RefMap>();
    auto ceo = c.Load<RefCEO>();
    auto skill = c.Load<RefCEOSkill>();
    auto boost = c.Load<RefBoost>();
    auto shop = c.Load<RefShop>();
    auto mission = c.Load<RefMission>();
    auto spin = c.Load<RefSpin>();
    auto upgrade = c.Load<RefUpgrade>();
    auto achievement = c.Load<RefAchievement>();
    auto tipgift = c.Load<RefTipGift>();
    auto tipguide = c.Load<RefTipGuide>();

    // Factories are the ids the floors name.
    std::map<int, std::vector<const RefFloor*>> factoryFloors;
    // The pointers lead into floor.rows, so that table must not change or be moved while
    // factoryFloors is in use.
    for (const auto& [id, f] : floor.rows) factoryFloors[f.Factory].push_back(&f);

    // Worlds: ordered ranges of existing factories, together covering every factory.
    std::map<int, int> worldOfFactory;
    // Starts at 0, so the first world has to begin at factory 1. After a world 1..3 the next must
    // begin at 4, which reports gaps and overlaps alike.
    int lastEnd = 0;
    for (const auto& [id, w] : world.rows) {
        int line = LineOf(world, id);
        if (w.StartFactory > w.EndFactory)
            c.Add(world.name, line, "EndFactory", "world ends before it starts");
        if (w.StartFactory != lastEnd + 1)
            c.Add(world.name, line, "StartFactory",
                  "world starts at factory " + std::to_string(w.StartFactory) + ", expected " +
                      std::to_string(lastEnd + 1));
        for (int f = w.StartFactory; f <= w.EndFactory; ++f) {
            if (!factoryFloors.contains(f))
                c.Add(world.name, line, "EndFactory", "factory " + std::to_string(f) + " has no floors");
            // In an overlap the first world keeps the factory. Later only the presence of an entry
            // counts.
            worldOfFactory.try_emplace(f, id);
        }
        // A world that ends early does not pull the expected start back: after 1..5 and a wrong
        // 3..4, the next is still expected at 6.
        lastEnd = std::max(lastEnd, w.EndFactory);
    }

    // Floors: ids inside their factory's block, a map row and a world for every factory.
    double maxPrice = 0;
    for (const auto& [id, f] : floor.rows) {
        int line = LineOf(floor, id);
        // Factory 3 owns floors 21..30, so floor 31 under factory 3 is reported.
        int first = kFloorsPerFactory * (f.Factory - 1) + 1;
        if (id < first || id >= first + kFloorsPerFactory)
            c.Add(floor.name, line, "FloorID",
                  "floor " + std::to_string(id) + " is outside factory " + std::to_string(f.Factory) + " (" +
                      std::to_string(first) + ".." + std::to_string(first + kFloorsPerFactory - 1) + ")");
        const RefMap* m = map.rows.Find(f.Factory);
        if (!m)
            c.Add(floor.name, line, "Factory", "factory " + std::to_string(f.Factory) + " has no map row");
        else if (m->FactoryType != f.FactoryType)
            c.Add(floor.name, line, "FactoryType", "differs from the factory's map row");
        // Together with the world loop this proves full cover: that loop finds worlds naming
        // absent factories, this line finds factories that no world reaches.
        if (!worldOfFactory.contains(f.Factory))
            c.Add(floor.name, line, "Factory", "factory " + std::to_string(f.Factory) + " lies in no world");
        if (f.GrindRate < 1) c.Add(floor.name, line, "GrindRate", "must be 1 or more");
        if (f.UnlockTime < 0) c.Add(floor.name, line, "UnlockTime", "must not be negative");
        // Highest prices of this floor: the opening price and the last level at full prestige.
        int pos = id % kFloorsPerFactory == 0 ? kFloorsPerFactory : id % kFloorsPerFactory;
        // Floor 1 with GrindRate 1 gives 2 * 10 * 12 * 24 = 5760, while the other price in the
        // next line is 100 * 2 * 4 = 800, so 5760 counts. Doubles are used since the powers of ten
        // soon leave the integer range.
        double upgradeTop = std::pow(2.0, pos) * std::pow(10.0, id) * 12.0 * f.GrindRate * (kMaxLevel - 1);
        maxPrice = std::max({maxPrice, upgradeTop, std::pow(10.0, id + 1) * 2.0 * (1 + 3.0 * f.GrindRate)});
    }
    // The reverse of the map lookup above: a map row whose factory no floor names.
    for (const auto& [id, m] : map.rows)
        if (!factoryFloors.contains(id)) c.Add(map.name, LineOf(map, id), "Index", "factory has no floors");

    // Product speed for every level.
    for (int lv = 1; lv <= kMaxLevel; ++lv) {
        // The level is the row's key, so a gap between 1 and 25 is found here. A missing row has
        // no line to show.
        const RefProduct* p = product.rows.Find(lv);
        if (!p)
            c.Add(product.name, 0, "Lv", "no row for level " + std::to_string(lv));
        else if (p->Speed <= 0)
            c.Add(product.name, LineOf(product, lv), "Speed", "must be above 0");
    }

    // Managers name existing skills.
    for (const auto& [id, m] : ceo.rows) {
        // Splits the list at its commas without copying: "3,5" gives "3", then "5". When no comma
        // is left, substr takes the whole rest and the loop ends after that piece. An empty piece
        // is parsed like the others.
        std::string_view rest = m.Skills;
        while (true) {
            auto comma = rest.find(',');
            auto piece = rest.substr(0, comma);
            auto sid = refdetail::ParseInt(piece);
            if (!sid)
                c.Add(ceo.name, LineOf(ceo, id), "Skills",
                      "\"" + std::string(piece) + "\" is not a skill index");
            else if (!skill.rows.Contains(*sid))
                c.Add(ceo.name, LineOf(ceo, id), "Skills",
                      "skill " + std::to_string(*sid) + " does not exist");
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }

    // Boosts: one multiple per kind; shop boosts name boost rows.
    std::map<float, int> multiples;
    for (const auto& [id, b] : boost.rows) {
        // try_emplace leaves the first boost with this multiple in place, so the report can name
        // the line of that one.
        if (auto [it, fresh] = multiples.try_emplace(b.Multiple, id); !fresh)
            c.Add(
                boost.name, LineOf(boost, id), "Multiple",
                "multiple " + Num(b.Multiple) + " also on line " + std::to_string(LineOf(boost, it->second)));
        if (b.Time <= 0) c.Add(boost.name, LineOf(boost, id), "Time", "must be above 0");
    }
    for (const auto& [id, s] : shop.rows) {
        // What Value means depends on ItemType: the key of a boost row here, a number of seconds
        // for a time warp below.
        if (s.ItemType == ItemType::Boost && !boost.rows.Contains(s.Value))
            c.Add(shop.name, LineOf(shop, id), "Value",
                  "boost " + std::to_string(s.Value) + " does not exist");
        if (s.ItemType == ItemType::TimeWarp && s.Value <= 0)
            c.Add(shop.name, LineOf(shop, id), "Value", "a time warp pays a positive number of seconds");
    }

    // Research: cash research belongs to an existing world; its top price counts for the units.
    for (const auto& [id, u] : upgrade.rows) {
        int line = LineOf(upgrade, id);
        const RefWorld* w = world.rows.Find(u.WorldID);
        if (u.UpgradeType == UpgradeType::Common && !w)
            c.Add(upgrade.name, line, "WorldID",
                  "cash research needs an existing world, not " + std::to_string(u.WorldID));
        // Epic research may carry world 0, meaning none, but any other number must exist.
        if (u.UpgradeType == UpgradeType::Epic && u.WorldID != 0 && !w)
            c.Add(upgrade.name, line, "WorldID", "world " + std::to_string(u.WorldID) + " does not exist");
        if (u.Max < 1) c.Add(upgrade.name, line, "Max", "must be 1 or more");
        // The research window writes one level's value in place of {0}; without it the row hides it.
        if (u.Desc.find("{0}") == std::string::npos)
            c.Add(upgrade.name, line, "Desc", "has no {0} for the value of one level");
        if (u.UpgradeType == UpgradeType::Common && w) {
            // With Max 10, GrindRate 1 and a world starting at factory 2, t is 8.6 and s is 10. A
            // BaseCost of 5 then gives 10^18 * 5 * 2 = 10^19.
            double t = u.Max * 0.86 * u.GrindRate;
            double s = kFloorsPerFactory * (w->StartFactory - 1);
            maxPrice = std::max(maxPrice, std::pow(10.0, std::floor(t) + s) * u.BaseCost * 2.0);
        }
    }

    // Achievements: an existing world and a product made there (0 = any product).
    for (const auto& [id, a] : achievement.rows) {
        int line = LineOf(achievement, id);
        const RefWorld* w = world.rows.Find(a.WorldID);
        if (!w) {
            c.Add(achievement.name, line, "WorldID",
                  "world " + std::to_string(a.WorldID) + " does not exist");
            // Without a world there is no factory range to search for the product.
            continue;
        }
        if (a.ProductID == 0) continue;
        bool made = false;
        for (int f = w->StartFactory; f <= w->EndFactory && !made; ++f)
            for (const RefFloor* fl : factoryFloors[f]) made = made || fl->ProductID == a.ProductID;
        if (!made)
            c.Add(achievement.name, line, "ProductID",
                  "product " + std::to_string(a.ProductID) + " is made by no floor of world " +
                      std::to_string(a.WorldID));
        if (a.Condition <= 0) c.Add(achievement.name, line, "Condition", "must be above 0");
    }

    // Missions of the counted kinds name reachable targets.
    for (const auto& [id, m] : mission.rows) {
        int line = LineOf(mission, id);
        // Condition changes its meaning with the kind: a position inside the named factory here, a
        // floor id across all factories for ReachFloorAny, and a number of factories for
        // UnlockFactory.
        if (m.MissionType == MissionType::ReachFloor) {
            if (!factoryFloors.contains(m.FactorId))
                c.Add(mission.name, line, "FactorId",
                      "factory " + std::to_string(m.FactorId) + " does not exist");
            if (m.Condition < 1 || m.Condition > kFloorsPerFactory)
                c.Add(mission.name, line, "Condition", "a floor position is 1..10");
        } else if (m.MissionType == MissionType::ReachFloorAny) {
            if (!floor.rows.Contains(m.Condition))
                c.Add(mission.name, line, "Condition",
                      "floor " + std::to_string(m.Condition) + " does not exist");
        } else if (m.MissionType == MissionType::UnlockFactory) {
            if (m.Condition < 1 || m.Condition > static_cast<int>(factoryFloors.size()))
                c.Add(mission.name, line, "Condition", "more factories than the game has");
        } else {
            c.Add(mission.name, line, "MissionType", "a table mission of this kind never progresses");
        }
    }

    int weights = 0;
    // Negative weights count as 0, so they cannot cancel valid ones: 30 and -50 add up to 30. An
    // empty table was already reported when it was loaded.
    for (const auto& [id, s] : spin.rows) weights += std::max(0, s.Probability);
    if (!spin.rows.empty() && weights <= 0) c.Add(spin.name, 0, "Probability", "no slice can win");

    // Units: the largest price must get a suffix (row k-1 for k divisions, and one row more).
    int divisions = 0;
    // A price of 5,760,000 is divided twice, to 5760 and then 5.76, so three rows are needed, and
    // rows 0 and 1 must hold a suffix. Exactly 1000 is still divided.
    for (double v = maxPrice; v >= 1000.0; v /= 1000.0) ++divisions;
    if (static_cast<int>(units.rows.size()) <= divisions)
        c.Add(units.name, 0, "Part",
              "prices reach " + Num(maxPrice) + ", which needs " + std::to_string(divisions + 1) +
                  " rows, there are " + std::to_string(units.rows.size()));
    // Stops at the row count too, so a short table is not reported again for each row it lacks.
    for (int k = 0; k < divisions && k < static_cast<int>(units.rows.size()); ++k) {
        const RefUnits* u = units.rows.Find(k);
        if (!u)
            c.Add(units.name, 0, "UnitsID", "no row " + std::to_string(k));
        else if (u->Part.empty())
            c.Add(units.name, LineOf(units, k), "Part", "empty suffix");
    }
    // Every text the tables show has its row in the language table.
    std::vector<ShownText> shown;
    // Takes a pointer to the text field, so one lambda serves every row type. Empty texts are
    // collected as well, and CheckLanguageTable passes over them.
    auto add = [&shown](const auto& t, const char* column, auto field) {
        for (const auto& [id, row] : t.rows) shown.push_back({t.name, LineOf(t, id), column, row.*field});
    };
    add(world, "MapName", &RefWorld::WorldName);
    add(floor, "Worker", &RefFloor::Worker);
    add(ceo, "Name", &RefCEO::Name);
    add(ceo, "Desc", &RefCEO::Desc);
    add(ceo, "BuildingName", &RefCEO::BuildingName);
    add(skill, "Desc", &RefCEOSkill::Desc);
    add(shop, "Desc", &RefShop::Desc);
    add(mission, "Desc", &RefMission::Desc);
    add(upgrade, "Name", &RefUpgrade::Name);
    add(upgrade, "Desc", &RefUpgrade::Desc);
    add(achievement, "Desc", &RefAchievement::Desc);
    add(tipgift, "Desc", &RefTipGift::Desc);
    add(tipguide, "Desc", &RefTipGuide::Desc);
    // Its table is kept only when nothing else is wrong either.
    CheckedTables language;
    for (auto& p : CheckLanguageTable(shown, &language)) c.problems.push_back(std::move(p));
    if (keep && c.problems.empty()) {
        // May hold nothing even without problems, because CheckLanguageTable withholds a table
        // whose parsing logged something.
        if (auto info = language.TakeParsed("language")) keep->KeepParsed("language", std::move(*info));
        // A game starts only on tables without problems.
        keep->Keep(std::move(floor.rows));
        keep->Keep(std::move(product.rows));
        keep->Keep(std::move(units.rows));
        keep->Keep(std::move(world.rows));
        keep->Keep(std::move(map.rows));
        keep->Keep(std::move(ceo.rows));
        keep->Keep(std::move(skill.rows));
        keep->Keep(std::move(boost.rows));
        keep->Keep(std::move(shop.rows));
        keep->Keep(std::move(mission.rows));
        keep->Keep(std::move(spin.rows));
        keep->Keep(std::move(upgrade.rows));
        keep->Keep(std::move(achievement.rows));
        keep->Keep(std::move(tipgift.rows));
        keep->Keep(std::move(tipguide.rows));
    }
    return c.problems;
}
