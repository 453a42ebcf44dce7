#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "platform/log/Log.h"

namespace engine {

namespace {

std::string Stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::filesystem::path& file) : file_(file) {
    std::string why;
    if (OpenDatabase(file, why) && LoadAll(why)) return;
    CloseDatabase();
    values_.clear();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::path aside = file;
        aside += ".unreadable-" + Stamp();
        for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
            aside = file;
            aside += ".unreadable-" + Stamp() + "-" + std::to_string(n);
        }
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            Log::Error("Save file " + file.string() + " is unreadable (" + why + ") and could not be moved aside: " +
                       ec.message() + "; playing without saving");
            file_.reset();
            return;
        }
        // The journal files belong to the old file.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path side = file;
            side += suffix;
            if (std::filesystem::exists(side, ec)) {
                std::filesystem::path sideAside = aside;
                sideAside += suffix;
                std::filesystem::rename(side, sideAside, ec);
            }
        }
        movedAside_ = aside;
        Log::Error("Save file " + file.string() + " is unreadable (" + why + "); kept as " + aside.string() +
                   ", starting a fresh save");
    }
    if (!OpenDatabase(file, why)) {
        Log::Error("Save file " + file.string() + " cannot be created (" + why + "); playing without saving");
        CloseDatabase();
        file_.reset();
    }
}

PrefsStore::~PrefsStore() {
    if (db_) Save();
    CloseDatabase();
}

bool PrefsStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool PrefsStore::OpenDatabase(const std::filesystem::path& file, std::string& why) {
    if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Reading the schema is the first touch of the file's contents: a non-database fails here.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = sqlite3_step(st) == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    if (!ok) why = "integrity check failed";
    sqlite3_finalize(st);
    if (!ok) return false;
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    // A database that has tables but not ours is someone else's file.
    int tables = 0, ours = 0;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++tables;
        if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "prefs") ++ours;
    }
    sqlite3_finalize(st);
    if (tables > 0 && ours == 0) {
        why = "not a save file (no prefs table)";
        return false;
    }
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
              "(kind IN ('int','float','text')), value)")) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    // The columns must be ours too.
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &st, nullptr) != SQLITE_OK) {
        why = std::string("wrong schema: ") + sqlite3_errmsg(db_);
        return false;
    }
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &upsert_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool PrefsStore::LoadAll(std::string& why) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        const unsigned char* kind = sqlite3_column_text(st, 1);
        if (!k || !kind) continue;
        std::string key(reinterpret_cast<const char*>(k));
        std::string_view kd(reinterpret_cast<const char*>(kind));
        int type = sqlite3_column_type(st, 2);
        sqlite3_int64 whole = sqlite3_column_int64(st, 2);
        double real = sqlite3_column_double(st, 2);
        if (kd == "int" && type == SQLITE_INTEGER && whole >= INT32_MIN && whole <= INT32_MAX) {
            values_[key] = static_cast<std::int32_t>(whole);
        } else if (kd == "float" && (type == SQLITE_INTEGER || type == SQLITE_FLOAT) && std::fabs(real) <= FLT_MAX) {
            values_[key] = static_cast<float>(real);
        } else if (kd == "int" || kd == "float") {
            // A value its kind cannot hold is kept as its text: the reader logs it instead of a silent 0.
            const unsigned char* v = sqlite3_column_text(st, 2);
            values_[key] = std::string(v ? reinterpret_cast<const char*>(v) : "");
            Log::Warning("Save row " + key + " holds no 32-bit " + std::string(kd) + ", kept as text");
        } else {
            const unsigned char* v = sqlite3_column_text(st, 2);
            values_[key] = std::string(v ? reinterpret_cast<const char*>(v) : "");
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void PrefsStore::CloseDatabase() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (remove_) sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<PrefsStore::Value> PrefsStore::Get(std::string_view key) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t def) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return def;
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

bool PrefsStore::HasKey(std::string_view key) const { return values_.contains(std::string(key)); }

void PrefsStore::Set(std::string_view key, Value value) {
    std::string k(key);
    values_[k] = std::move(value);
    dirty_.insert(std::move(k));
}

void PrefsStore::DeleteKey(std::string_view key) {
    std::string k(key);
    values_.erase(k);
    dirty_.insert(std::move(k));
}

void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool PrefsStore::Save() {
    if (!db_) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (dirty_.empty() && !clearAll_) return true;
    if (!Exec("BEGIN IMMEDIATE")) {
        Log::Error(std::string("Save failed to start: ") + sqlite3_errmsg(db_));
        return false;
    }
    bool ok = !clearAll_ || Exec("DELETE FROM prefs");
    for (const std::string& key : dirty_) {
        if (!ok) break;
        auto it = values_.find(key);
        sqlite3_stmt* st = it == values_.end() ? remove_ : upsert_;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            const Value& v = it->second;
            if (auto* i = std::get_if<std::int32_t>(&v)) {
                sqlite3_bind_text(st, 2, "int", 3, SQLITE_STATIC);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_text(st, 2, "float", 5, SQLITE_STATIC);
                sqlite3_bind_double(st, 3, static_cast<double>(*f));
            } else {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_text(st, 2, "text", 4, SQLITE_STATIC);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    if (!ok || !Exec("COMMIT")) {
        Log::Error(std::string("Save failed, will retry: ") + sqlite3_errmsg(db_));
        Exec("ROLLBACK");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace engine
