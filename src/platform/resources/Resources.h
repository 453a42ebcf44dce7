#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// One loader over the assets folder. Files are read with the system's own calls (through SDL_RWops
// on Android, where they lie in the package). A resource path has no extension: "refdata/floor" is
// refdata/floor.txt, "ui/Win_MainWindow" is ui/Win_MainWindow.json. A missing resource gives nothing; the
// caller logs.
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // Text resource: "<path>.txt", else "<path>" itself.
    std::optional<std::string> LoadText(std::string_view path) const;
    // Template resource: "<path>.json", parsed once and kept. A file that is not valid JSON logs
    // an error and counts as missing.
    const nlohmann::json* LoadTemplate(std::string_view path);
    // The first of "<path><ext>" that exists, for sprites and sounds.
    std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                  std::initializer_list<std::string_view> exts) const;
    // Raw bytes of a file below the root.
    std::optional<std::string> ReadFile(std::string_view relative) const;
    // Every regular file below the root whose name ends in `ext` (".json"), as sorted relative
    // paths with '/' between folders; links to folders are not followed, and the walk stops at
    // the first folder it cannot read.
    std::vector<std::string> ListFiles(std::string_view ext) const;

    // Frees cached templates nobody refers to (here: all of them; pointers handed out stay valid
    // only until this call).
    void UnloadUnused() {
        templates_.clear();
        ++templatesGeneration_;
    }
    // Whether "<path>.json" is parsed and kept (so it is valid JSON).
    bool HasTemplate(std::string_view path) const { return templates_.contains(std::string(path)); }

    // The parsed templates, for another loader over the same root (the start-up check hands its
    // work to the game); pointers handed out stay valid.
    using Parsed = std::unordered_map<std::string, std::unique_ptr<nlohmann::json>>;
    Parsed TakeTemplates() {
        ++templatesGeneration_;
        return std::exchange(templates_, {});
    }
    // Keeps the given ones where none is loaded under the same path; true when it kept them all.
    bool AdoptTemplates(Parsed parsed) {
        templates_.merge(parsed);
        return parsed.empty();
    }
    // Moves whenever parsed templates are let go, so what points into them knows it is stale.
    std::uint64_t templatesGeneration() const { return templatesGeneration_; }

    // Resource paths are relative and stay inside the root.
    static bool SafePath(std::string_view path);

private:
    std::filesystem::path root_;
    std::string rootSlash_;  // root_ / "" as text: a safe relative path is joined by appending it
    Parsed templates_;
    std::uint64_t templatesGeneration_ = 0;
};

}  // namespace engine
