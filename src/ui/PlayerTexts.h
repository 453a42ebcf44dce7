#pragma once

#include <string_view>

// The English texts of the buy amount, the number notation, the first-minute guide and the reward
// lines, kept together for the language table.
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

// Achievement reward ({0} the percent).
constexpr std::string_view kWorldProfitReward = "+{0} % world profit";

}  // namespace PlayerTexts
