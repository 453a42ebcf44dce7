#pragma once

#include <chrono>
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

struct PrefsOptions {
    // How long opening waits for a save that another program holds locked before reading it as it
    // is and playing without saving.
    std::chrono::milliseconds lockWait{10'000};
    // How long a commit waits for such a lock: a frame's commit only briefly, focus loss and quit
    // longer.
    std::chrono::milliseconds frameLockWait{20};
    std::chrono::milliseconds saveLockWait{2'000};
    // Pause between a failed frame commit and the next try.
    std::chrono::milliseconds retryPause{1'000};
    // Test seam: a page limit that makes the file behave as if the disk were full (0: none).
    int maxPageCount = 0;
    // Write-ahead log (needs shared memory); off, a rollback journal (the browser's file system).
    bool wal = true;
};

// The key-value preferences store: ints, floats and texts. Reads come from memory; writes land in
// memory at once and are committed to SQLite (WAL) in one transaction per frame, and at once on
// focus loss, quit and Save. A write of the value the file already holds (to the bit) is none. The file holds
// one table:
//   prefs(key TEXT PRIMARY KEY, kind TEXT ('int' | 'float' | 'text'), value)
// Only a file that SQLite finds corrupt, or that is not a save (not a database, another program's
// tables), is moved aside. A locked, read-only, full or failing file is kept as it is: it is read
// if it can be and the game plays on without saving, which problem() tells.
class PrefsStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // In memory only (tests).
    PrefsStore();
    // Opens or creates the file. A file that is not a readable store is renamed aside with a time
    // stamp (never deleted) and a fresh store starts; `movedAside` tells where it went.
    explicit PrefsStore(const std::filesystem::path& file, PrefsOptions options = {});
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Why `path` cannot be a save file at all (a folder, a device), or nothing when it can.
    static std::optional<std::string> RefuseAsSaveFile(const std::filesystem::path& path);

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

    // Commits pending writes now. False when they did not reach the file (the disk refused, the
    // file is locked, or the store plays read-only); the writes stay pending and are tried again.
    bool Save();
    // End of frame: commits when anything changed; after a failure it waits `retryPause`.
    void CommitFrame();
    bool HasPending() const { return !dirty_.empty() || clearAll_; }

    // Why writes do not reach the file now, in the player's words; nothing while they do.
    const std::optional<std::string>& problem() const { return problem_; }
    // Counts the times saving started to fail (a notice per change, not per frame).
    int problemCount() const { return problemCount_; }
    // The file was read but is never written in this run.
    bool readOnly() const { return readOnly_; }

    const std::optional<std::filesystem::path>& file() const { return file_; }
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    enum class Outcome { Ok, Busy, NotASave, Blocked };
    struct Attempt {
        Outcome outcome;
        std::string why;
        int code = 0;
    };

    void Set(std::string_view key, Value value);
    Attempt TryOpen(const std::filesystem::path& file, bool writable, bool immutable);
    Attempt Classify(int code) const;
    Attempt CheckSchema();
    Attempt LoadAll();
    void Open(const std::filesystem::path& file);
    bool OpenReadOnly(const std::filesystem::path& file);
    bool MoveAside(const std::filesystem::path& file, const std::string& why);
    void CloseDatabase();
    bool Exec(const char* sql);
    // `quietBusy`: a lock shorter than saveLockWait is retried without counting as a problem.
    bool Commit(std::chrono::milliseconds lockWait, bool quietBusy);
    void Fail(const std::string& reason, const std::string& detail);
    void Recover();

    PrefsOptions options_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;
    // Rows of the file that a write of the value read from them would change (another kind or
    // type, a float kept as a double, a text with a zero byte): written even when set unchanged.
    std::unordered_set<std::string> unlike_;
    bool clearAll_ = false;
    bool asked_ = false;  // anything was set or deleted (a store that cannot write says it lost it)
    bool frozen_ = false;
    bool readOnly_ = false;
    bool hasPrefsTable_ = false;
    std::optional<std::string> problem_;
    int problemCount_ = 0;
    std::chrono::steady_clock::time_point retryAt_{};
    std::optional<std::chrono::steady_clock::time_point> busySince_;
    std::optional<std::filesystem::path> file_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine
