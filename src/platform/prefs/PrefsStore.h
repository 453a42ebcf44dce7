#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The key-value preferences store: ints, floats and texts. Reads come from memory; writes land in
// memory at once and are committed to SQLite (WAL) in one transaction per frame, and at once on
// focus loss, quit and Save. The file holds one table:
//   prefs(key TEXT PRIMARY KEY, kind TEXT ('int' | 'float' | 'text'), value)
class PrefsStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // In memory only (tests).
    PrefsStore();
    // Opens or creates the file. A file that is not a readable store is renamed aside with a time
    // stamp (never deleted) and a fresh store starts; `movedAside` tells where it went.
    explicit PrefsStore(const std::filesystem::path& file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key holding another kind reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t def) const;
    float GetFloat(std::string_view key, float def) const;
    std::string GetString(std::string_view key, std::string_view def) const;
    bool HasKey(std::string_view key) const;
    std::optional<Value> Get(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // After a save import the running game still holds the old values: from here on nothing it
    // writes lands, in memory or on disk.
    void Freeze() { frozen_ = true; }
    bool frozen() const { return frozen_; }
    // Every key with its value, by key (save transfer).
    std::vector<std::pair<std::string, Value>> Entries() const;
    // Drops every key and writes these instead, in one commit.
    void ReplaceAll(const std::vector<std::pair<std::string, Value>>& rows);

    // Commits pending writes now. False (and an error line) when the disk refused; the writes stay
    // pending and are tried again.
    bool Save();
    // End of frame: commits when anything changed.
    void CommitFrame() {
        if (!dirty_.empty() || clearAll_) Save();
    }
    bool HasPending() const { return !dirty_.empty() || clearAll_; }

    const std::optional<std::filesystem::path>& file() const { return file_; }
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    void Set(std::string_view key, Value value);
    bool OpenDatabase(const std::filesystem::path& file, std::string& why);
    bool LoadAll(std::string& why);
    void CloseDatabase();
    bool Exec(const char* sql);

    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;
    bool clearAll_ = false;
    bool frozen_ = false;
    std::optional<std::filesystem::path> file_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine
