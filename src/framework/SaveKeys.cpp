/*
 * Decides whether a row of key and value could belong to a save of this game. The table pairs key
 * patterns with a rule for the value; Refuse finds the pattern that fits the key, then tests the
 * value's kind and content under that rule. RefuseAny applies this to a list of rows and stops at
 * the first reason. An empty result means accepted, and a key without a pattern is refused.
 */
#include "framework/SaveKeys.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "framework/GameLanguage.h"
#include "framework/StoredValue.h"
#include "platform/log/Log.h"

namespace {

// Int expects a stored 32-bit integer; the other three expect text and differ in how that text is
// checked.
enum class Rule { Int, Amount, Stamp, Language };

// The bounds are inclusive and are used by Rule::Int alone. Left out, they admit 0 and up, so a
// negative number is refused.
struct Shape {
    std::string_view pattern;
    Rule rule;
    std::int32_t lo = 0;
    std::int32_t hi = std::numeric_limits<std::int32_t>::max();
};

// Shared by floor and victim levels: 25 fits and 26 is refused, so raising the cap in the game
// needs the same change here.
constexpr std::int32_t kMaxLevel = 25;
constexpr std::int32_t kAny = std::numeric_limits<std::int32_t>::max();

// Ints carry the range their readers keep; amounts are whole-number texts from 0 to the largest
// balance; stamps are epoch seconds as text; a language is one of the shipped codes.
constexpr std::array kShapes = {
    Shape{"Gold", Rule::Amount},
    Shape{"Diamond", Rule::Amount},
    Shape{"Factory_FACTORY_COIN_KEY#", Rule::Amount},
    Shape{"CURRENT_FACTORY_ID_KEY", Rule::Int, 1, kAny},
    Shape{"CUR_WORLD_ID_KEY", Rule::Int, 1, kAny},
    Shape{"FLOOR_LEVEL_#_#", Rule::Int, 0, kMaxLevel},
    Shape{"FLOOR_PRESTIGE_LEVEL_#_#", Rule::Int, 0, kAny},
    Shape{"FLOOR_UNLOCK_TIME_#_#", Rule::Stamp},
    Shape{"OfflineDate", Rule::Stamp},
    Shape{"#_UpgradeLv", Rule::Int},
    Shape{"BoostBackpack_#", Rule::Int},
    Shape{"BoostTotalTime_*", Rule::Stamp},
    Shape{"BoostLastTime_*", Rule::Stamp},
    Shape{"CEOLv_#", Rule::Int},
    Shape{"HireCEOCount", Rule::Int},
    Shape{"MissionState_#", Rule::Int, 0, 2},
    Shape{"MissionDataID_#", Rule::Int},
    Shape{"MissionType_#", Rule::Int},
    Shape{"MissionReward_#", Rule::Int},
    Shape{"MissionCur_#", Rule::Amount},
    Shape{"MissionTarget_#", Rule::Amount},
    Shape{"UnlockFactory", Rule::Amount},
    Shape{"ReachFloor_#", Rule::Amount},
    Shape{"ReachFloorAny", Rule::Amount},
    Shape{"AchievementState_#", Rule::Int, 1, 3},
    Shape{"AchievementCurValue_#", Rule::Int},
    Shape{"TIP_GUIDE_KEY_#", Rule::Int},
    Shape{"SHOW_TIP_GUIDE_KEY_#", Rule::Int, 0, 1},
    Shape{"UseItemID", Rule::Int},
    Shape{"UnLockItemId#", Rule::Int, 0, 1},
    Shape{"VICTIM_LEVEL_Victim_#", Rule::Int, 1, kMaxLevel},
    Shape{"OpenSound", Rule::Int, 0, 1},
    Shape{"OpenMusic", Rule::Int, 0, 1},
    Shape{"OpenVirate", Rule::Int, 0, 1},
    Shape{"CountMinute", Rule::Int},
    Shape{"StatPlaySeconds", Rule::Int},
    Shape{"StatAwayPaidSeconds", Rule::Int},
    Shape{"StatCashEarned", Rule::Amount},
    Shape{"StatFloorsOpened", Rule::Int},
    Shape{"StatPrestiges", Rule::Int},
    Shape{"StatWorldsEntered", Rule::Int},
    Shape{"StatAdsWatched", Rule::Int},
    Shape{"AdLastInterstitialPlay", Rule::Int},
    Shape{"BuyAmount", Rule::Int, 0, 100},
    Shape{"Notation", Rule::Int, 0, 1},
    Shape{"GuideStep", Rule::Int, 0, 3},
    Shape{"RunInBackground", Rule::Int, 0, 1},
    Shape{"BatterySaver", Rule::Int, 0, 1},
    Shape{"Language", Rule::Language},
};

bool NameChar(char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold for bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

// Walks the pattern once, with k as the position in the key. For "FLOOR_LEVEL_#_#" and
// "FLOOR_LEVEL_1_12", the first '#' takes "1", the '_' matches itself and the second '#' takes
// "12", which ends the key. There is no backtracking, so a pattern such as "##" could never match.
bool SaveKeys::Matches(std::string_view pattern, std::string_view key) {
    std::size_t k = 0;
    for (char c : pattern) {
        if (c == '#' || c == '*') {
            // Greedy: the shapes put a literal after '#' that no digit can be, and '*' last.
            auto fits = [c](char x) {
                return c == '#' ? std::isdigit(static_cast<unsigned char>(x)) != 0 : NameChar(x);
            };
            std::size_t from = k;
            while (k < key.size() && fits(key[k])) ++k;
            // A wildcard must take at least one character: "CEOLv_" does not fit "CEOLv_#".
            if (k == from) return false;
            continue;
        }
        if (k >= key.size() || key[k] != c) return false;
        ++k;
    }
    // Anything left over refuses the key, so "Gold2" is not taken for "Gold".
    return k == key.size();
}

std::optional<std::string> SaveKeys::Refuse(std::string_view key, const engine::PrefsStore::Value& value) {
    // The first pattern that fits decides alone. A new shape overlapping an earlier one would not
    // be reached for the keys they share.
    for (const Shape& s : kShapes) {
        if (!Matches(s.pattern, key)) continue;
        std::string name = "\"" + engine::Log::Excerpt(key) + "\"";
        if (s.rule == Rule::Int) {
            const auto* i = std::get_if<std::int32_t>(&value);
            // The kind is strict here, unlike in LocalSave::GetInt: a float 5 or the text "5" is
            // refused where an int is expected.
            if (!i) return name + " is no whole number";
            if (*i < s.lo || *i > s.hi)
                return fmt::format("{} holds {}, outside {}..{}", name, *i, s.lo, s.hi);
            return std::nullopt;
        }
        const auto* text = std::get_if<std::string>(&value);
        // Amounts are kept as text, so even a plausible int under "Gold" is refused.
        if (!text) return name + " is no text";
        if (s.rule == Rule::Amount && !StoredValue::AmountFits(*text))
            return name + " holds \"" + engine::Log::Excerpt(*text) + "\", no amount from 0 up";
        if (s.rule == Rule::Stamp && !StoredValue::StampFits(*text))
            return name + " holds \"" + engine::Log::Excerpt(*text) + "\", no time stamp";
        if (s.rule == Rule::Language && !GameLanguageIndex(std::string_view(*text)))
            return name + " holds \"" + engine::Log::Excerpt(*text) + "\", no language of the game";
        return std::nullopt;
    }
    return "\"" + engine::Log::Excerpt(key) + "\" is no key this game saves";
}

std::optional<std::string> SaveKeys::RefuseAny(const std::vector<engine::SaveCode::Row>& rows) {
    // An empty list has nothing to refuse and passes.
    for (const auto& [key, value] : rows)
        if (auto why = Refuse(key, value)) return why;
    return std::nullopt;
}
