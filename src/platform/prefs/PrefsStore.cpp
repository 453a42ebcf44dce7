/*
 * Keeps typed key-value settings in a memory map backed by one SQLite table. Open tries for a
 * writable database, moves an unusable file aside or falls back to a read-only load, and LoadAll
 * fills values_. After that, reads look only at values_, while Set and the delete calls change it
 * and note the change in dirty_ and clearAll_. Commit, reached through Save and CommitFrame, turns
 * those notes into one transaction and drops them only after COMMIT succeeds, so failed writes
 * stay queued. Fail and Recover keep problem_ in step with the outcome.
 */
#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/log/Log.h"

namespace engine {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// UTC time without colons or spaces, fit for a file name. It changes once a second, which is why
// MoveAside may need a counter as well.
std::string Stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// "file:" URI of a path, for SQLite's immutable read.
std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : fs::absolute(file).string()) {
        // A bare '?' or '#' would end the path part of the URI, and a '%' would start an escape.
        // '#' is 0x23, so its two halves give "%23".
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    // With immutable=1 SQLite takes no locks and needs no shared-memory file, at the price of not
    // noticing changes by others.
    return uri + "?immutable=1";
}

// The folder is tested first because SQLite creates its journal files there. A save that does not
// exist yet counts as writable when its folder is.
bool Unwritable(const fs::path& file) {
    std::error_code ec;
    fs::path folder = fs::absolute(file, ec).parent_path();
    if (::access(folder.c_str(), W_OK) != 0) return true;
    return fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0;
}

std::string Text(sqlite3_stmt* st, int column) {
    // SQLite owns this text only until the next step or finalize, so it is returned as a copy. A
    // NULL column becomes an empty string, and the copy ends at the first zero byte.
    const unsigned char* t = sqlite3_column_text(st, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// The bits of a float or a double (std::bit_cast is missing from the browser build's library).
template <class Bits, class Real>
Bits BitsOf(Real value) {
    static_assert(sizeof(Bits) == sizeof(Real));
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Equal to the bit: a float of another sign of zero is another value to store.
bool SameBits(const PrefsStore::Value& a, const PrefsStore::Value& b) {
    if (a.index() != b.index()) return false;
    // Comparing bits also makes a NaN equal to itself; with == it would look changed on each set.
    // The index check above guarantees that b holds a float too.
    if (auto* f = std::get_if<float>(&a))
        return BitsOf<std::uint32_t>(*f) == BitsOf<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

PrefsStore::PrefsStore() = default;

// options_ and file_ are set before Open runs, because opening reads the lock wait and the error
// paths read the file name.
PrefsStore::PrefsStore(const fs::path& file, PrefsOptions options) : options_(options), file_(file) {
    Open(file);
}

PrefsStore::~PrefsStore() {
    // Saving has to come before closing, since Commit needs the prepared statements that
    // CloseDatabase finalizes.
    if (db_ && !readOnly_) Save();
    CloseDatabase();
}

std::optional<std::string> PrefsStore::RefuseAsSaveFile(const fs::path& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    // A path that does not exist is accepted, as opening will create it. status() follows links,
    // so a link to a folder is refused like the folder.
    if (!fs::exists(st) || fs::is_regular_file(st)) return std::nullopt;
    return fs::is_directory(st) ? "it is a folder, not a file"
                                : "it is not a regular file (a device or a pipe)";
}

bool PrefsStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Sorts a SQLite result by what Open should do next: Busy is tried again, NotASave gets the file
// moved aside, and Blocked leaves it in place. Call it before any other call on db_, which could
// replace the error message.
PrefsStore::Attempt PrefsStore::Classify(int code) const {
    std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    // Extended codes keep the primary code in the low byte: 517 (a busy snapshot) & 0xff is 5,
    // SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_OK:
            return {Outcome::Ok, "", code};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Outcome::Busy, "the save file is in use by another program", code};
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {Outcome::NotASave, detail, code};
        case SQLITE_FULL:
            return {Outcome::Blocked, "the disk is full", code};
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return {Outcome::Blocked, "the save file or its folder is read-only", code};
        case SQLITE_CANTOPEN:
            // Often the folder: WAL needs room for its journal and shared-memory files beside the save.
            if (file_ && Unwritable(*file_))
                return {Outcome::Blocked, "the save file or its folder is read-only", code};
            return {Outcome::Blocked, "the save file cannot be opened", code};
        case SQLITE_IOERR:
            // A full disk can also surface as an I/O error, so the system's errno tells the two
            // apart.
            if (db_ && sqlite3_system_errno(db_) == ENOSPC)
                return {Outcome::Blocked, "the disk is full", code};
            return {Outcome::Blocked, "the disk reported an error", code};
        default:
            return {Outcome::Blocked, "the save file cannot be used (" + detail + ")", code};
    }
}

PrefsStore::Attempt PrefsStore::CheckSchema() {
    // Read only: a file that is not ours must reach the player's hands unchanged.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Classify(rc);
    int tables = 0;
    hasPrefsTable_ = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++tables;
        if (Text(st, 0) == "prefs") hasPrefsTable_ = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Classify(rc);
    // A database with no tables at all passes as a new save, and TryOpen creates the table when it
    // may write. Tables without prefs among them mean the file belongs to something else.
    if (tables > 0 && !hasPrefsTable_) return {Outcome::NotASave, "not a save file (no prefs table)"};
    if (!hasPrefsTable_) return {Outcome::Ok, ""};
    // Our columns, with the key as primary key: without it every write would add a row.
    rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Classify(rc);
    bool key = false, kind = false, value = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string name = Text(st, 1);
        // Column 5 of table_info is the column's place in the primary key, counted from 1, and 0
        // for a column outside it.
        if (name == "key") key = sqlite3_column_int(st, 5) == 1;
        if (name == "kind") kind = true;
        if (name == "value") value = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Classify(rc);
    if (!key || !kind || !value) return {Outcome::NotASave, "not a save file (prefs table of another form)"};
    return {Outcome::Ok, ""};
}

// One full attempt: open, check integrity and schema, prepare for writing if asked, then load. A
// failure can leave db_ and the statements set, so callers run CloseDatabase before trying again.
PrefsStore::Attempt PrefsStore::TryOpen(const fs::path& file, bool writable, bool immutable) {
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    std::string name = file.string();
    if (immutable) {
        flags |= SQLITE_OPEN_URI;
        name = FileUri(file);
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return Classify(rc);
    // Kept short so that the loop in Open, not SQLite, governs the total wait.
    sqlite3_busy_timeout(db_, 100);
    // Reading the schema is the first touch of the file's contents: a non-database fails here.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Classify(rc);
    rc = sqlite3_step(st);
    // A sound file yields the single row "ok"; anything else in the first row is a description of
    // damage. The text is copied before finalize frees it.
    std::string check = rc == SQLITE_ROW ? Text(st, 0) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return Classify(rc);
    if (check != "ok") return {Outcome::NotASave, "integrity check failed"};
    if (Attempt a = CheckSchema(); a.outcome != Outcome::Ok) return a;
    if (writable) {
        // Asked for write access, SQLite may still open a protected file read-only and report
        // success, so the result is checked here instead of at the first commit.
        if (sqlite3_db_readonly(db_, "main") == 1) return Classify(SQLITE_READONLY);
        if (options_.maxPageCount > 0)
            Exec(("PRAGMA max_page_count=" + std::to_string(options_.maxPageCount)).c_str());
        rc = sqlite3_exec(db_, options_.wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE",
                          nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        // The table must exist before the two statements below are prepared, because preparing
        // them looks it up.
        if (rc == SQLITE_OK && !hasPrefsTable_)
            rc = sqlite3_exec(db_,
                              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                              "(kind IN ('int','float','text')), value)",
                              nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc =
                sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                                   -1, &upsert_, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
        if (rc != SQLITE_OK) return Classify(rc);
        hasPrefsTable_ = true;
    }
    return LoadAll();
}

PrefsStore::Attempt PrefsStore::LoadAll() {
    values_.clear();
    unlike_.clear();
    // A read-only open can meet a database with no tables, which simply holds no keys.
    if (!hasPrefsTable_) return {Outcome::Ok, ""};
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Classify(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        const unsigned char* kind = sqlite3_column_text(st, 1);
        // Rows without a key or kind are passed over: they do not reach values_ and stay in the
        // file.
        if (!k || !kind) continue;
        std::string key(reinterpret_cast<const char*>(k));
        std::string_view kd(reinterpret_cast<const char*>(kind));
        // The type is read before the conversions below, since SQLite leaves it undefined once a
        // value has been converted.
        int type = sqlite3_column_type(st, 2);
        sqlite3_int64 whole = sqlite3_column_int64(st, 2);
        double real = sqlite3_column_double(st, 2);
        // Whether writing the value read back would store this very row (kind, type and bits).
        bool alike = false;
        // An int of 3000000000 exceeds INT32_MAX, fails this test and ends up in the branch that
        // keeps it as the text "3000000000".
        if (kd == "int" && type == SQLITE_INTEGER && whole >= INT32_MIN && whole <= INT32_MAX) {
            values_[key] = static_cast<std::int32_t>(whole);
            alike = true;
        } else if (kd == "float" && (type == SQLITE_INTEGER || type == SQLITE_FLOAT) &&
                   std::fabs(real) <= FLT_MAX) {
            values_[key] = static_cast<float>(real);
            // True when the stored double survives the trip through float. 0.5 does; 0.1 comes
            // back as about 0.1000000015, so that row is marked as unlike.
            alike = type == SQLITE_FLOAT &&
                    BitsOf<std::uint64_t>(static_cast<double>(static_cast<float>(real))) ==
                        BitsOf<std::uint64_t>(real);
        } else if (kd == "int" || kd == "float") {
            // A value its kind cannot hold is kept as its text: the reader logs it instead of a silent 0.
            const unsigned char* v = sqlite3_column_text(st, 2);
            values_[key] = std::string(v ? reinterpret_cast<const char*>(v) : "");
            Log::Warning("Save row " + Log::Excerpt(key) + " holds no 32-bit " + std::string(kd) +
                         ", kept as text");
        } else {
            const unsigned char* v = sqlite3_column_text(st, 2);
            std::string text(v ? reinterpret_cast<const char*>(v) : "");
            // The string stops at the first zero byte while SQLite counts them all: four bytes
            // with a zero in third place give size 2 against 4. A row of unknown kind also lands
            // here and is not alike.
            alike = kd == "text" && type == SQLITE_TEXT &&
                    static_cast<int>(text.size()) == sqlite3_column_bytes(st, 2);
            values_[key] = std::move(text);
        }
        if (!alike) unlike_.insert(key);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        // A half-read table is dropped, so that missing keys are not taken for defaults.
        values_.clear();
        unlike_.clear();
        return Classify(rc);
    }
    return {Outcome::Ok, ""};
}

void PrefsStore::Open(const fs::path& file) {
    std::error_code ec;
    // Checked before SQLite touches the path. readOnly_ is set ahead of Fail because the log
    // message is worded by it.
    if (auto refused = RefuseAsSaveFile(file)) {
        readOnly_ = true;
        Fail("the save path is not a file", file.string() + ": " + *refused);
        return;
    }
    // SQLite treats a zero-length file as an empty database, so this needs only a note in the log.
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec)
        Log::Info("Save file " + file.string() + " is empty; starting a fresh save");
    const auto deadline = Clock::now() + options_.lockWait;
    bool toldWaiting = false;
    Attempt a{};
    // Tries at least once, even with a lockWait of zero, and goes round again only for a lock.
    // Other outcomes leave at once, as waiting would not change them.
    for (;;) {
        a = TryOpen(file, true, false);
        if (a.outcome == Outcome::Ok) return;
        CloseDatabase();
        if (a.outcome != Outcome::Busy || Clock::now() >= deadline) break;
        if (!toldWaiting)
            Log::Warning("Save file " + file.string() + " is in use by another program; waiting for it");
        toldWaiting = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (a.outcome == Outcome::NotASave) {
        if (!MoveAside(file, a.why)) {
            readOnly_ = true;
            Fail("the save file is unreadable and cannot be moved aside", a.why);
            return;
        }
        // The old name is free now, so this attempt creates a new database there. If it fails, the
        // read-only path below takes over.
        a = TryOpen(file, true, false);
        if (a.outcome == Outcome::Ok) return;
        CloseDatabase();
    }
    // Locked, read-only, full or failing: the file stays exactly as it is.
    std::string detail = a.why + (a.code ? std::string(" [") + sqlite3_errstr(a.code) + "]" : "");
    readOnly_ = true;
    if (OpenReadOnly(file)) {
        Fail(a.why, detail + "; loaded read-only");
        return;
    }
    values_.clear();
    Fail(a.why, detail + "; not loaded");
}

bool PrefsStore::OpenReadOnly(const fs::path& file) {
    std::error_code ec;
    // Reading cannot create a file, so without one there is nothing to load.
    if (!fs::is_regular_file(file, ec)) return false;
    Attempt a = TryOpen(file, false, false);
    if (a.outcome == Outcome::Ok) return true;
    CloseDatabase();
    // Reading without locks would not turn a foreign or damaged file into a save, so the second
    // try is skipped.
    if (a.outcome == Outcome::NotASave) return false;
    // A folder nobody may write (no room for the shared-memory file) or a lock that blocks readers:
    // the file read as it lies on disk.
    a = TryOpen(file, false, true);
    if (a.outcome == Outcome::Ok) return true;
    CloseDatabase();
    return false;
}

bool PrefsStore::MoveAside(const fs::path& file, const std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    fs::path aside = file;
    aside += ".unreadable-" + Stamp();
    // A rename can replace an existing file, so a free name is sought first: the plain stamp, then
    // "-1", "-2" and so on.
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += ".unreadable-" + Stamp() + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("Save file " + file.string() + " is unreadable (" + why +
                   ") and could not be moved aside: " + ec.message());
        return false;
    }
    // The journal files belong to the old file.
    for (const char* suffix : {"-wal", "-shm"}) {
        // Left under the old name, these would lie beside the fresh database and look like its own
        // journal. The suffix goes after the whole new name, so the moved set still matches.
        fs::path side = file;
        side += suffix;
        if (fs::exists(side, ec)) {
            fs::path sideAside = aside;
            sideAside += suffix;
            fs::rename(side, sideAside, ec);
        }
    }
    movedAside_ = aside;
    Log::Error("Save file " + file.string() + " is unreadable (" + why + "); kept as " + aside.string() +
               ", starting a fresh save");
    return true;
}

// Statements go first, because sqlite3_close refuses a connection that still has any. Pointers are
// reset so that a repeated call does nothing, and values_ is left alone.
void PrefsStore::CloseDatabase() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (remove_) sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    hasPrefsTable_ = false;
}

void PrefsStore::Fail(const std::string& reason, const std::string& detail) {
    if (problem_ == reason) return;  // said once, not every frame
    // Counts only the step from working to failing. If "the disk is full" later becomes
    // "read-only", both are logged but the count rises once.
    if (!problem_) ++problemCount_;
    problem_ = reason;
    std::string where = file_ ? "Save file " + file_->string() : std::string("Save file");
    Log::Error(
        where + ": " + reason + " (" + detail + "); " +
        (readOnly_ ? "playing without saving" : "progress is kept in memory and saved when it can be"));
}

// Reached only from a Commit that succeeded, which requires a file, so file_ is set here.
void PrefsStore::Recover() {
    if (!problem_) return;
    problem_.reset();
    Log::Info("Save file " + file_->string() + " is saved again");
}

std::optional<PrefsStore::Value> PrefsStore::Get(std::string_view key) const {
    // The map looks up by std::string, so the view is copied into a temporary key.
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t def) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return def;
    // Kinds are not converted: a stored float is not rounded, and an int row that LoadAll had to
    // keep as text gives the default.
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::string(def);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.contains(std::string(key));
}

void PrefsStore::Set(std::string_view key, Value value) {
    if (frozen_) return;
    // Set before the check for an unchanged value, so Save on a store that cannot write reports
    // failure even if the value was the same.
    asked_ = true;
    std::string k(key);
    auto it = values_.find(k);
    if (it != values_.end()) {
        // The value the file already holds, in the form a write would give it: nothing to write
        // (a key written again but not yet committed stays pending).
        if (SameBits(it->second, value) && !unlike_.contains(k)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(k, std::move(value));
    }
    // Only the key is queued. Commit looks up the value later, so ten sets of one key in a frame
    // cost one row. The key is moved last because the lines above still use it.
    dirty_.insert(std::move(k));
}

void PrefsStore::DeleteKey(std::string_view key) {
    if (frozen_) return;
    asked_ = true;
    std::string k(key);
    values_.erase(k);
    // A key in dirty_ with no entry in values_ is how Commit recognises a deletion. It is queued
    // even if the key was not in memory, as a row skipped by LoadAll may still hold it.
    dirty_.insert(std::move(k));
}

void PrefsStore::DeleteAll() {
    if (frozen_) return;
    asked_ = true;
    values_.clear();
    // Queued single changes are covered by emptying the table. Keys set after this are queued anew
    // and written after the DELETE in the same transaction.
    dirty_.clear();
    clearAll_ = true;
}

bool PrefsStore::Save() {
    if (!file_) {  // a store in memory has nothing to reach
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    // A store that cannot write fails a save the game asked for, changed values or not.
    if (readOnly_ || !db_) return !HasPending() && !asked_;
    if (!HasPending()) return true;
    return Commit(options_.saveLockWait, false);
}

void PrefsStore::CommitFrame() {
    if (!HasPending()) return;
    if (!file_ || readOnly_ || !db_) {
        // Save returns at once in these cases: it discards the queue of a memory store and leaves
        // that of an unwritable one.
        Save();
        return;
    }
    if (Clock::now() < retryAt_) return;
    if (Commit(options_.frameLockWait, true)) return;
    // A short lock by another program is tried again soon; anything else after a pause.
    retryAt_ = Clock::now() + (problem_ ? options_.retryPause : std::chrono::milliseconds(100));
}

// Writes the queued changes as one transaction. On failure dirty_ and clearAll_ stay untouched, so
// the next call repeats the whole batch.
bool PrefsStore::Commit(std::chrono::milliseconds lockWait, bool quietBusy) {
    sqlite3_busy_timeout(db_, static_cast<int>(lockWait.count()));
    // IMMEDIATE takes the write lock at the start, so another writer is met here and not halfway
    // through the rows.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && clearAll_) rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (const std::string& key : dirty_) {
        if (rc != SQLITE_OK) break;
        auto it = values_.find(key);
        sqlite3_stmt* st = it == values_.end() ? remove_ : upsert_;
        // SQLite rejects new bindings on a statement that has run and was not reset. Clearing them
        // keeps the previous row's values out.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        // SQLITE_STATIC means SQLite does not copy the bytes. That holds because neither dirty_
        // nor values_ changes before the step below has run.
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            const Value& v = it->second;
            if (auto* i = std::get_if<std::int32_t>(&v)) {
                sqlite3_bind_text(st, 2, "int", 3, SQLITE_STATIC);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_text(st, 2, "float", 5, SQLITE_STATIC);
                // Each finite float fits a double exactly, so LoadAll later finds the same bits
                // and counts the row as alike.
                sqlite3_bind_double(st, 3, static_cast<double>(*f));
            } else {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_text(st, 2, "text", 4, SQLITE_STATIC);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        rc = sqlite3_step(st);
        // A finished write reports DONE, not OK; folding the two lets the loop and the COMMIT test
        // a single value.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(st);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The reason and message are taken before ROLLBACK, which would overwrite them.
        Attempt a = Classify(rc);
        std::string detail = sqlite3_errmsg(db_);
        // Autocommit is off only while a transaction is open. If BEGIN failed or SQLite already
        // rolled back, there is nothing to undo.
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        if (a.outcome == Outcome::Busy && quietBusy) {
            // Remembers when the lock was first met. With the default options, frame commits fail
            // silently for the first 2,000 ms, and after that the lock is reported through Fail.
            if (!busySince_) busySince_ = Clock::now();
            if (Clock::now() - *busySince_ < options_.saveLockWait) return false;
        }
        Fail(a.outcome == Outcome::NotASave ? "the save file is damaged" : a.why, detail);
        return false;
    }
    // The rows just written now have the form a write gives them, so an equal Set can be skipped
    // again. After a full clear no old row is left to differ.
    if (clearAll_) unlike_.clear();
    for (const std::string& key : dirty_) unlike_.erase(key);
    dirty_.clear();
    clearAll_ = false;
    busySince_.reset();
    Recover();
    return true;
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::Entries() const {
    std::vector<std::pair<std::string, Value>> out(values_.begin(), values_.end());
    // The hash map has no fixed order; sorting by key gives the same list for the same contents.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void PrefsStore::ReplaceAll(const std::vector<std::pair<std::string, Value>>& rows) {
    // Nothing reaches the file until the next commit, where the clearing and the new rows share a
    // transaction, so a failure leaves the old rows in place. If a key appears twice, the later
    // value wins. On a frozen store both calls do nothing.
    DeleteAll();
    for (const auto& [key, value] : rows) Set(key, value);
}

}  // namespace engine
