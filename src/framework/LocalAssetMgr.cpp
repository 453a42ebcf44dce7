/*
 * Turns short names into resource paths and asks the engine's loaders for the text, template,
 * sprite or clip behind them. A missing resource is logged here and passed on as null, so callers
 * need to check but not report. The JSON loaders share Template and differ only in path prefix and
 * log text. The remaining methods write, read and list development files on disk, outside those
 * loaders.
 */
#include "framework/LocalAssetMgr.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/render/Picture.h"
#include "platform/ui/UiSystem.h"

namespace {

// Creates the folder when it is missing, so listing a new folder gives an empty result. A folder
// that cannot be opened also gives an empty list, because the iterator then starts at its end.
// Extensions are compared exactly, case included, and the order is whatever the file system
// yields.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder, bool recursive,
                                             std::initializer_list<std::string_view> exts) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::vector<std::filesystem::path> out;
    auto take = [&](const std::filesystem::directory_entry& e) {
        // Skips directories, even one whose name ends in a wanted extension.
        if (!e.is_regular_file()) return;
        for (auto ext : exts)
            if (e.path().extension() == ext) out.push_back(e.path());
    };
    if (recursive) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) take(e);
    } else {
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) take(e);
    }
    return out;
}

}  // namespace

// The folder is worked out once from the resource root, so an engine must be current when this
// manager is constructed.
LocalAssetMgr::LocalAssetMgr()
    : editorFilePath_(engine::Engine::Current().resources().root() / "StreamingAssets" / "Editor") {}

// The callback runs before this returns, once on either path.
void LocalAssetMgr::Load_RefData(std::string_view name,
                                 const std::function<void(const TextAsset*)>& callback) {
    std::string path = std::string(basic_refdata) + std::string(name);
    auto text = engine::Engine::Current().resources().LoadText(path);
    if (!text) {
        engine::Log::Error("Failed Load_RefData from " + path);
        if (callback) callback(nullptr);
        return;
    }
    // The asset lives on this stack frame: a callback that needs the text later must copy it, not
    // keep the pointer.
    TextAsset asset{std::string(name), std::move(*text)};
    if (callback) callback(&asset);
}

// `failText` is only the start of the log line; the path is appended to it.
const nlohmann::json* LocalAssetMgr::Template(const std::string& path, std::string_view failText) {
    const nlohmann::json* t = engine::Engine::Current().templates().Get(path);
    if (!t) engine::Log::Error(std::string(failText) + path);
    return t;
}

// "Main" becomes "ui/Win_Main".
const nlohmann::json* LocalAssetMgr::Load_UI(std::string_view name) {
    return Template(std::string(basic_ui) + "Win_" + std::string(name), "Failed UIPrb_Local from ");
}

const nlohmann::json* LocalAssetMgr::Load_UIPrefab(std::string_view name) {
    return Template(std::string(basic_ui) + "Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

const nlohmann::json* LocalAssetMgr::Load_Prefab(std::string_view name) {
    return Template("Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

// `name` may contain folders: InstantiateMgr passes path and template joined by a slash, and this
// adds "Prefab/" in front.
engine::GameObject* LocalAssetMgr::InstantiatePrefabOnce(std::string_view name, std::string objectName,
                                                         engine::GameObject* parent) {
    std::string path = "Prefab/" + std::string(name);
    engine::GameObject* go =
        engine::Engine::Current().templates().InstantiateOnce(path, std::move(objectName), parent);
    if (!go) engine::Log::Error("Failed Load_UIPrefab from " + path);
    return go;
}

// The sprite store takes pack and name separately; the joined path is built just for the log.
const engine::Sprite* LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) {
    const engine::Sprite* sprite = engine::Engine::Current().ui().sprites().Get(pack, name);
    if (!sprite)
        engine::Log::Error("Load_UISprite: sprite = " + fmt::format("Atlas/{0}/{1}", pack, name) +
                           ", failed!");
    return sprite;
}

std::shared_ptr<engine::AudioClip> LocalAssetMgr::Load_Music(std::string_view name) {
    std::string path = std::string(basic_music) + std::string(name);
    auto clip = engine::Engine::Current().audio().LoadClip(path);
    if (!clip) engine::Log::Error("Failed Load_Music from " + path);
    return clip;
}

const nlohmann::json* LocalAssetMgr::Load_Avatar(std::string_view name) {
    return Template("Atlas/Avatar/" + std::string(name), "Failed Load_UIPrefab from ");
}

const nlohmann::json* LocalAssetMgr::Load_Anim(std::string_view name) {
    return Template("Atlas/Anim/" + std::string(name), "Failed Load_Anim from ");
}

const nlohmann::json* LocalAssetMgr::Load_Asset(std::string_view path, std::string_view name) {
    return Template(std::string(path) + "/" + std::string(name), "Failed Load_Asset from ");
}

// The name is only logged; the scene change itself takes no argument.
void LocalAssetMgr::Load_Scene(std::string_view name) {
    engine::Log::Warning("Load_Scene : " + std::string(name));
    engine::Engine::Current().scene().ChangeScene();
}

// Replaces the whole content of an existing file, and binary mode keeps the bytes of `info`
// unchanged on every platform.
void LocalAssetMgr::CreateOrOpenFile(std::string_view name, std::string_view info) {
    std::error_code ec;
    std::filesystem::create_directories(editorFilePath_, ec);
    std::ofstream out(editorFilePath_ / (std::string(name) + ".dp"), std::ios::binary | std::ios::trunc);
    out << info;
}

void LocalAssetMgr::CreatPng(std::string_view name, const engine::Picture& texture) {
    std::error_code ec;
    std::filesystem::create_directories(editorFilePath_, ec);
    engine::SavePicturePng(texture, editorFilePath_ / (std::string(name) + ".png"));
}

// `filePath` is the folder, and `name` must include its extension. The picture is a local, so the
// reference is good only during the callback.
void LocalAssetMgr::LoadPng(const std::filesystem::path& filePath, std::string_view name,
                            const std::function<void(const engine::Picture&)>& callback) {
    std::optional<engine::Picture> picture = engine::LoadPictureFile(filePath / std::string(name));
    if (picture && callback) callback(*picture);
}

// An unopened file is logged and the callback skipped, while an empty file still calls back with
// an empty string.
void LocalAssetMgr::LoadFile(const std::filesystem::path& filePath, std::string_view name,
                             const std::function<void(const std::string&)>& callback) {
    std::ifstream in(filePath / std::string(name), std::ios::binary);
    if (!in) {
        engine::Log::Error("line is null");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (callback) callback(text.str());
}

// Matches the extension CreateOrOpenFile writes.
std::vector<std::filesystem::path> LocalAssetMgr::GetAllDP(const std::filesystem::path& folder,
                                                           bool recursive) {
    return ListFiles(folder, recursive, {".dp"});
}

// Lists ".jpg" as well as ".png", but not ".jpeg".
std::vector<std::filesystem::path> LocalAssetMgr::GetAllPng(const std::filesystem::path& folder,
                                                            bool recursive) {
    return ListFiles(folder, recursive, {".png", ".jpg"});
}
