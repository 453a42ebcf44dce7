#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"
#include "platform/audio/Audio.h"

namespace engine {
struct Picture;
struct Sprite;
}  // namespace engine

// A text resource as loaded: its name (the last step of its path) and its text.
struct TextAsset {
    std::string name;
    std::string text;
};

// Every resource path of the game is built here, and a missing resource is reported here.
class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr std::string_view basic_ui = "ui/";
    static constexpr std::string_view basic_refdata = "refdata/";
    static constexpr std::string_view basic_music = "Sound/";

    LocalAssetMgr();

    void Init() {}
    void Clear() {}

    // Calls back with the table text, or with nothing after logging.
    void Load_RefData(std::string_view name, const std::function<void(const TextAsset*)>& callback);
    // Window templates "ui/Win_<name>".
    const nlohmann::json* Load_UI(std::string_view name);
    // UI templates "ui/Prefab/<name>".
    const nlohmann::json* Load_UIPrefab(std::string_view name);
    // Scene-object templates "Prefab/<name>".
    const nlohmann::json* Load_Prefab(std::string_view name);
    // An instance of "Prefab/<name>" under `objectName`, as Instantiate(*Load_Prefab(name), ...)
    // makes it but without keeping the resolved tree (see Templates::InstantiateOnce); nothing,
    // after logging, when it is missing.
    engine::GameObject* InstantiatePrefabOnce(std::string_view name, std::string objectName,
                                              engine::GameObject* parent);
    // Sprites "Atlas/<pack>/<name>" (.svg or .png), loaded once.
    const engine::Sprite* Load_UISprite(std::string_view pack, std::string_view name);
    // Audio clips "Sound/<name>" (.wav or .ogg).
    std::shared_ptr<engine::AudioClip> Load_Music(std::string_view name);
    const nlohmann::json* Load_Avatar(std::string_view name);
    const nlohmann::json* Load_Anim(std::string_view name);
    // Any template at path + "/" + name.
    const nlohmann::json* Load_Asset(std::string_view path, std::string_view name);
    // This game has one scene: loading clears what does not survive scene changes.
    void Load_Scene(std::string_view name);

    // Development files below the streaming-assets "Editor" folder.
    const std::filesystem::path& EditorFilePath() const { return editorFilePath_; }
    void CreateOrOpenFile(std::string_view name, std::string_view info);
    // The picture as "<name>.png" there (the folder made if missing).
    void CreatPng(std::string_view name, const engine::Picture& texture);
    void LoadFile(const std::filesystem::path& filePath, std::string_view name,
                  const std::function<void(const std::string&)>& callback);
    // The image file filePath/name (PNG or JPEG) for the callback; an unreadable one is logged
    // and the callback is not called.
    void LoadPng(const std::filesystem::path& filePath, std::string_view name,
                 const std::function<void(const engine::Picture&)>& callback);
    std::vector<std::filesystem::path> GetAllDP(const std::filesystem::path& folder, bool recursive);
    std::vector<std::filesystem::path> GetAllPng(const std::filesystem::path& folder, bool recursive);

private:
    const nlohmann::json* Template(const std::string& path, std::string_view failText);
    std::filesystem::path editorFilePath_;
};
