#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/SaveCode.h"

// Moving a save between devices: the whole store as a save code, what a code would restore, and
// replacing the store with a code's rows while the old save is kept aside as a code file.
class SaveTransfer {
public:
    struct Preview {
        int world = 100;
        double cash = 0;
        double diamonds = 0;
        std::int64_t playSeconds = 0;
        std::size_t keys = 0;
    };

    // The store's code as it is (the copy kept aside before an import).
    static std::string ExportCode(const engine::PrefsStore& store);
    // The store's code, or nothing with the reason in `error` when that code would not load here
    // (too large, or a key or value this game never writes): never a code that import refuses.
    static std::optional<std::string> CheckedExportCode(const engine::PrefsStore& store, std::string& error);
    // A code's rows as an import takes them: decoded within its bounds, and every row a key of this
    // game's save with a value its reader keeps. Otherwise the error says why.
    static engine::SaveCode::Decoded Read(std::string_view code);
    // "20261223-110612" (UTC): the stamp in the names of exported and kept-aside codes.
    static std::string Stamp();
    static Preview PreviewOf(const std::vector<engine::SaveCode::Row>& rows);
    // "World 101, cash 1234, diamonds 5, played 3 h 20 min" (whole numbers; the game window shows
    // ACNum).
    static std::string Describe(const Preview& preview);

    // Writes the store's code to "save-replaced-<stamp>.ftsave" in `folder`; the file, or nothing
    // when it could not be written.
    static std::optional<std::filesystem::path> KeepAside(const engine::PrefsStore& store,
                                                          const std::filesystem::path& folder);
    // Keeps the current save aside, then replaces every key with the code's rows and commits.
    // False (with the reason) when the code is refused or the old save could not be kept; then
    // nothing is changed.
    static bool Import(engine::PrefsStore& store, std::string_view code,
                       const std::filesystem::path& asideFolder, std::string& error,
                       std::filesystem::path* keptAs = nullptr);
};
