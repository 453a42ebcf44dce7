/*
 * Turns the preferences store into a code and brings such a code back in. Read is the common gate:
 * it decodes and then checks the rows against SaveKeys, both for an import and for proving a fresh
 * export. Import changes the store only after the code has passed and the current save has been
 * written to a file of its own. PreviewOf and Describe summarise decoded rows without touching a
 * store.
 */
#include "framework/SaveTransfer.h"

#include <cmath>
#include <ctime>
#include <fstream>

#include <fmt/format.h>

#include "framework/SaveKeys.h"
#include "framework/StatsMgr.h"
#include "framework/StoredValue.h"
#include "framework/TimeMgr.h"
#include "framework/Util.h"
#include "platform/log/Log.h"

namespace {
// The keys the factory and currency managers write (FactoryMgr, CurrencyMgr sit above the save
// layer); a test holds the spellings together.
constexpr std::string_view kWorldKey = "CUR_WORLD_ID_KEY";
constexpr std::string_view kCashKey = "Gold";
constexpr std::string_view kDiamondKey = "Diamond";
}  // namespace

// UTC, to the second, in a form fit for file names. The text has 15 characters for a four-digit
// year, well within the buffer.
std::string SaveTransfer::Stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::string SaveTransfer::ExportCode(const engine::PrefsStore& store) {
    return engine::SaveCode::Encode(store.Entries());
}

engine::SaveCode::Decoded SaveTransfer::Read(std::string_view code) {
    auto decoded = engine::SaveCode::Decode(code);
    if (!decoded.ok()) return decoded;
    // The rows are dropped on refusal, so a caller cannot go on with part of a code.
    if (auto why = SaveKeys::RefuseAny(decoded.rows))
        return {{}, "The save code does not fit this game: " + *why + "."};
    return decoded;
}

std::optional<std::string> SaveTransfer::CheckedExportCode(const engine::PrefsStore& store,
                                                           std::string& error) {
    std::string code = ExportCode(store);
    // The same reading an import makes, so a code that will not load is never handed out.
    auto back = Read(code);
    if (!back.ok()) {
        error = "This save cannot be exported: " + back.error;
        return std::nullopt;
    }
    return code;
}

SaveTransfer::Preview SaveTransfer::PreviewOf(const std::vector<engine::SaveCode::Row>& rows) {
    Preview p;
    p.keys = rows.size();
    // 64 bits wide, so that the largest stored minute count can be multiplied by 60 without
    // overflow.
    std::int64_t minutes = 0;
    // The rows may come in either order, so the choice between seconds and minutes waits until the
    // loop ends. With only 90 minutes stored, the preview shows 5400 seconds.
    bool haveSeconds = false;
    for (const auto& [key, value] : rows) {
        // A value of the wrong kind is passed over and leaves the preview's default, since
        // std::get would throw on it.
        if (key == kWorldKey && std::holds_alternative<std::int32_t>(value)) {
            p.world = std::get<std::int32_t>(value);
        } else if ((key == kCashKey || key == kDiamondKey) && std::holds_alternative<std::string>(value)) {
            // As the game will read it: an amount it refuses counts as none.
            const auto& text = std::get<std::string>(value);
            double amount = 0;
            if (!StoredValue::AmountFits(text) || !Util::ParseDouble(text, amount)) amount = 0;
            (key == kCashKey ? p.cash : p.diamonds) = amount;
        } else if (key == StatsMgr::PLAY_SECONDS_KEY && std::holds_alternative<std::int32_t>(value)) {
            p.playSeconds = std::get<std::int32_t>(value);
            haveSeconds = true;
        } else if (key == TimeMgr::COUNT_MINUTE_KEY && std::holds_alternative<std::int32_t>(value)) {
            minutes = std::get<std::int32_t>(value);
        }
    }
    // Saves from before the statistics only know the minutes played with income.
    if (!haveSeconds) p.playSeconds = minutes * 60;
    return p;
}

std::string SaveTransfer::Describe(const Preview& p) {
    // A negative time shows as zero. 5400 seconds become 90 minutes, printed as 1 h 30 min.
    std::int64_t minutes = std::max<std::int64_t>(p.playSeconds, 0) / 60;
    return fmt::format("World {}, cash {:.0f}, diamonds {:.0f}, played {} h {} min", p.world, p.cash,
                       p.diamonds, minutes / 60, minutes % 60);
}

std::optional<std::filesystem::path> SaveTransfer::KeepAside(const engine::PrefsStore& store,
                                                             const std::filesystem::path& folder) {
    std::filesystem::path file = folder / ("save-replaced-" + Stamp() + ".ftsave");
    // Two imports within one second would get the same name; the second gets "-1" added.
    for (int n = 1; std::filesystem::exists(file); ++n)
        file = folder / ("save-replaced-" + Stamp() + "-" + std::to_string(n) + ".ftsave");
    std::ofstream out(file, std::ios::binary);
    // Uses the unchecked export on purpose of the backup: a save that Read would refuse is still
    // kept.
    out << ExportCode(store) << "\n";
    // Closing flushes the buffer, so a full disk shows in the test below, as does a file that
    // could not be opened.
    out.close();
    if (!out) return std::nullopt;
    return file;
}

bool SaveTransfer::Import(engine::PrefsStore& store, std::string_view code,
                          const std::filesystem::path& asideFolder, std::string& error,
                          std::filesystem::path* keptAs) {
    auto decoded = Read(code);
    if (!decoded.ok()) {
        error = decoded.error;
        return false;
    }
    // This comes before any change to the store; if it fails, the import ends with the save
    // untouched.
    auto aside = KeepAside(store, asideFolder);
    if (!aside) {
        error =
            "The current save could not be kept aside in " + asideFolder.string() + "; nothing was changed.";
        return false;
    }
    // Must be taken before ReplaceAll, as it is what a failed write puts back.
    auto before = store.Entries();
    store.ReplaceAll(decoded.rows);
    if (!store.Save()) {
        // The file still holds the old save; so must the memory, or a later commit would mix them.
        store.ReplaceAll(before);
        error = "The imported save could not be written; the old one is kept as " + aside->string() + ".";
        return false;
    }
    engine::Log::Info("Save imported (" + std::to_string(decoded.rows.size()) +
                      " keys); the old save is kept as " + aside->string());
    // Optional for the caller, and filled only when the import succeeds.
    if (keptAs) *keptAs = *aside;
    return true;
}
