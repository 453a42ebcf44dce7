#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// Folders that refuse writes the way a phone's or a tester's disk can. Root ignores permission
// bits, so as root these are tmpfs mounts (read-only, or small enough to fill); otherwise the
// folder's permission bits. ok() tells whether the condition could be made here.
namespace scratch {

namespace fs = std::filesystem;

// Every regular file of `dir` by name with its bytes.
inline std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

inline void Restore(const fs::path& dir, const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary) << bytes;
}

// `dir` as it is now, made read-only until destruction.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path dir) : dir_(std::move(dir)) {
        if (::geteuid() != 0) {
            fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
            ok_ = true;
            return;
        }
        auto files = Snapshot(dir_);
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=16m") != 0) return;
        mounted_ = true;
        Restore(dir_, files);
        ok_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=16m") == 0;
    }
    ~ReadOnlyFolder() {
        if (mounted_)
            ::umount2(dir_.c_str(), MNT_DETACH);
        else if (ok_)
            fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ok() const { return ok_; }

private:
    fs::path dir_;
    bool mounted_ = false;
    bool ok_ = false;
};

// `dir` as a small disk of `bytes` (root only); Fill() takes all the room that is left.
class SmallDisk {
public:
    SmallDisk(fs::path dir, std::size_t bytes) : dir_(std::move(dir)) {
        if (::geteuid() != 0) return;
        std::string opt = "size=" + std::to_string(bytes);
        ok_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, opt.c_str()) == 0;
    }
    ~SmallDisk() {
        if (ok_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool ok() const { return ok_; }

    void Fill() {
        std::ofstream out(dir_ / "filler", std::ios::binary);
        std::string block(4096, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
    }
    void Free() { fs::remove(dir_ / "filler"); }

private:
    fs::path dir_;
    bool ok_ = false;
};

}  // namespace scratch
