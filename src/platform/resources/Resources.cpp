/*
 * Finds, lists and reads asset files below one root folder. Paths given by callers pass a check of
 * their text before the root is put in front, and reading then goes through one helper that has a
 * POSIX and an SDL version. Parsed templates are kept and handed out again, while texts and file
 * lookups go to the disk on each call. An absent file comes back as an empty optional or a null
 * pointer.
 */
#include "platform/resources/Resources.h"

#include <algorithm>

#if !defined(__ANDROID__) && __has_include(<unistd.h>)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
// Selects direct system calls for both reading and listing; the other branch reads through SDL and
// lists through std::filesystem.
#define FT_POSIX_FILES 1
#else
#include <SDL_rwops.h>
#define FT_POSIX_FILES 0
#endif

#include "platform/log/Log.h"
#include "platform/resources/PlainJson.h"

namespace engine {

// A root of "assets" gives "assets/", ready for ReadFile to append to. It is made from root_,
// which must therefore be set first.
Resources::Resources(std::filesystem::path root)
    : root_(std::move(root)), rootSlash_((root_ / std::filesystem::path()).string()) {}

// Judges the text alone, step by step between slashes of either kind, without looking at the disk:
// "a/../b" is refused, "a..b" passes.
bool Resources::SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // File calls take C strings and would stop at an embedded zero, opening another path than the
    // one checked.
    if (path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find_first_of("/\\", start);
        std::string_view step = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (step == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

namespace {

#if FT_POSIX_FILES
// The whole file in as few calls as the system allows: open, size, one read, close (a stream
// read through SDL took eleven). What a failing read gave so far is kept, as SDL does.
std::optional<std::string> ReadWhole(const std::string& full) {
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string data;
    // One more byte than the size: a short read then tells the end without another call.
    std::size_t want = regular && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096;
    for (;;) {
        std::size_t have = data.size();
        data.resize(have + want);
        ssize_t got = ::read(fd, data.data() + have, want);
        if (got < 0 && errno == EINTR) {
            // Takes back the room added for the interrupted read, so the retry starts at the same
            // place.
            data.resize(have);
            continue;
        }
        data.resize(have + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        // For a regular file of 100 bytes the first read asks for 101, gets 100 and ends the loop.
        // If the file grew and all 101 arrive, reading goes on in steps of at least 4096.
        if (got <= 0 || (regular && static_cast<std::size_t>(got) < want)) break;
        want = std::max<std::size_t>(want, 4096);
    }
    ::close(fd);
    return data;
}
#else
// Through SDL_RWops, which also reads from an Android package.
std::optional<std::string> ReadWhole(const std::string& full) {
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string data;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        std::size_t got = SDL_RWread(rw, data.data(), 1, data.size());
        data.resize(got);
    } else {
        // Without a positive size there is no length to rely on, so read until nothing more comes.
        char buf[4096];
        std::size_t got;
        while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) data.append(buf, got);
    }
    SDL_RWclose(rw);
    return data;
}
#endif

#if FT_POSIX_FILES
// The folder open as `dir` (taken over and closed), below `prefix` ("" or "a/b/"). False when a
// folder could not be read.
bool Walk(int dir, std::string& prefix, std::string_view ext, std::vector<std::string>& out) {
    DIR* stream = ::fdopendir(dir);
    if (!stream) {
        ::close(dir);
        return false;
    }
    bool ok = true;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno, cleared before the
        // call, tells them apart.
        errno = 0;
        dirent* entry = ::readdir(stream);
        if (!entry) {
            ok = errno == 0;
            break;
        }
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        unsigned char type = entry->d_type;
        struct stat st {};
        if (type == DT_UNKNOWN) {
            if (::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(st.st_mode)   ? DT_DIR
                   : S_ISLNK(st.st_mode) ? DT_LNK
                   : S_ISREG(st.st_mode) ? DT_REG
                                         : 0;
        }
        if (type == DT_DIR) {
            int sub = ::openat(dir, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            std::size_t keep = prefix.size();
            prefix.append(name).push_back('/');
            // The inner call closes `sub` itself. All levels share one `prefix`, which is cut back
            // afterwards for the next entry.
            ok = sub >= 0 && Walk(sub, prefix, ext, out);
            prefix.resize(keep);
            if (!ok) break;
            continue;
        }
        // the name as the path's extension: more than the extension alone
        if (name.size() <= ext.size() || !name.ends_with(ext)) continue;
        // A link counts when it leads to a regular file; linked folders are not entered, so a
        // cycle of links cannot trap the walk.
        if (type == DT_LNK && (::fstatat(dir, entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))) continue;
        if (type != DT_REG && type != DT_LNK) continue;
        out.push_back(prefix + std::string(name));
    }
    ::closedir(stream);
    return ok;
}
#endif

}  // namespace

std::vector<std::string> Resources::ListFiles(std::string_view ext) const {
    std::vector<std::string> files;
#if FT_POSIX_FILES
    int dir = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string prefix;
    if (dir >= 0) Walk(dir, prefix, ext, files);
#else
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ext)
            files.push_back(it->path().lexically_relative(root_).generic_string());
#endif
    // The order of folder entries depends on the file system; sorting makes the list repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> Resources::ReadFile(std::string_view relative) const {
    if (!SafePath(relative)) return std::nullopt;
    // as root_ / relative makes it, without taking both apart into their steps first
    return ReadWhole(rootSlash_ + std::string(relative));
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // "intro" is looked for as "intro.txt" first, then under its bare name.
    if (auto text = ReadFile(std::string(path) + ".txt")) return text;
    return ReadFile(path);
}

const nlohmann::json* Resources::LoadTemplate(std::string_view path) {
    std::string key(path);
    // Only successes are kept: a missing or malformed template is read again on the next call.
    if (auto it = templates_.find(key); it != templates_.end()) return it->second.get();
    auto text = ReadFile(key + ".json");
    if (!text) return nullptr;
    // The asset scripts' files take the quick path; anything else gets nlohmann's verdict.
    std::optional<nlohmann::json> quick = ParsePlainJson(*text);
    nlohmann::json parsed = quick ? std::move(*quick) : nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Template " + key + " is not a JSON object");
        return nullptr;
    }
    auto& slot = templates_[key];
    // Held by pointer, so the address handed out stays valid as more templates are added.
    slot = std::make_unique<nlohmann::json>(std::move(parsed));
    return slot.get();
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> exts) const {
    if (!SafePath(path)) return std::nullopt;
    // Extensions are tried in the given order and appended as they are, dot included. An error
    // while asking counts as no file.
    for (auto ext : exts) {
        auto full = root_ / (std::string(path) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(full, ec)) return full;
    }
    return std::nullopt;
}

}  // namespace engine
