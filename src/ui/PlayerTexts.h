#pragma once

#include <string_view>

// The English texts of the buy amount, the number notation, the first-minute guide, the save codes
// and the reward lines, kept together for the language table.
namespace PlayerTexts {

constexpr std::string_view kNotMuchCash = "Not much cash";
constexpr std::string_view kLevelIsMax = "Level is max";

// Settings row.
constexpr std::string_view kNotationTitle = "Notation";
constexpr std::string_view kNotationDesc = "1.5M or 1.50e6";  // in the settings template
constexpr std::string_view kNotationLetters = "Letters";
constexpr std::string_view kNotationScientific = "Scientific";

// New-floor window: "Floor 2 is open", the worker's name, its income.
constexpr std::string_view kFloorOpen = "Floor {0} is open";
constexpr std::string_view kWorkerIncome = "{0} earns {1}/s";
// The same window for a new toilet of the victim line.
constexpr std::string_view kToiletHead = "A new toilet";
constexpr std::string_view kToiletLine = "Victims come faster";

// Welcome-back window ({0} the time away, {1} the time paid for).
constexpr std::string_view kAwayCapped = "Away {0}: paid for {1}, managers can raise it";
constexpr std::string_view kAwayAllPaid = "Away {0}: all of it paid";

// Settings window: why a save code was refused or the save not moved (the log has the detail).
constexpr std::string_view kCodeNotOurs = "This is not a Farm Tower save code.";
constexpr std::string_view kCodeOtherVersion = "This save code is from another version of the game.";
constexpr std::string_view kCodeIncomplete = "The save code is incomplete.";
constexpr std::string_view kCodeDamaged = "The save code is damaged.";
constexpr std::string_view kCodeTooLarge = "The save code is too large.";
constexpr std::string_view kCodeUnreadable = "The save code could not be read.";
constexpr std::string_view kCodeDoesNotFit = "The save code does not fit this game.";
constexpr std::string_view kSaveNotExported = "This save cannot be exported.";
constexpr std::string_view kSaveNotReplaced = "The save could not be replaced; nothing was changed.";

// Achievement reward ({0} the percent).
constexpr std::string_view kWorldProfitReward = "+{0} % world profit";

}  // namespace PlayerTexts
