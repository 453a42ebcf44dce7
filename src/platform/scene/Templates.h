#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

class GameObject;
class Resources;
class Scene;

// Scene and UI trees described as JSON and instantiated by resource path.
//
//   { "name": "...", "active": true, "tag": "...", "layer": 0,
//     "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//     "components": [ { "type": "RegisteredName", ...properties } ],
//     "children": [ { ...same shape... },
//                   { "template": "Prefab/Other", "name": "...", ...root fields to replace,
//                     "overrides": { "Child/Path": { "active": false,
//                                                    "ComponentType": { ...properties } } } } ] }
//
// A child with "template" is the referenced tree; its other members replace the referenced root's,
// and "overrides" change objects and component properties inside it ("" is its root); an
// override's "children" are added below that object.
class Templates {
    struct Node;

public:
    Templates(Resources& resources, Scene& scene);

    // The resolved tree of a template resource (references expanded); nullptr when missing.
    const nlohmann::json* Get(std::string_view path);
    // Resolves a template as Get does, logging the same errors, but writes out no tree and keeps
    // none unless it had faults (so they are not logged again): what a check needs to know.
    // False when the template is missing. With `keep`, a template without faults keeps its
    // resolved nodes for InstantiateOnce, while the parsed files they point into stay loaded.
    bool Check(std::string_view path, bool keep = false);
    // Instance named after the template's file plus "(Clone)"; nullptr when the template is missing.
    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    // Instance of an already loaded tree under the given name.
    GameObject* Instantiate(const nlohmann::json& tree, std::string name, GameObject* parent);
    // Instance of a template under the given name, the same as Instantiate(*Get(path), ...), but
    // built straight from the parsed files where no resolved tree is kept yet, and keeping none
    // (a template built once, like each floor, needs no copy of its referenced trees); nullptr
    // when the template is missing.
    GameObject* InstantiateOnce(std::string_view path, std::string name, GameObject* parent);

    // Called with every new instance once it is built, before anything in it wakes (the game puts
    // its texts through the language table here).
    void SetBuiltHook(std::function<void(GameObject& root)> hook) { builtHook_ = std::move(hook); }

    // The resolved trees, for the templates of another engine over the same assets (the start-up
    // check hands its work to the game).
    using Resolved = std::unordered_map<std::string, nlohmann::json>;
    Resolved TakeResolved() { return std::exchange(resolved_, {}); }
    // Keeps the given ones where none is resolved under the same path.
    void AdoptResolved(Resolved resolved) { resolved_.merge(resolved); }
    // The nodes Check kept, likewise; they point into the parsed files, so they go with those
    // (adopted only where the resources adopted every parsed file they were taken with).
    using Kept = std::unordered_map<std::string, std::shared_ptr<const Node>>;
    Kept TakeKept() { return std::exchange(kept_, {}); }
    void AdoptKept(Kept kept);
    // The resolutions kept for templates referenced again, taken out whole (this engine starts
    // afresh), only to be freed later or left to the process's end; never looked into again.
    std::shared_ptr<void> TakeShared();
    // Holds another engine's taken ones until this one's are taken or it goes.
    void AdoptShared(std::shared_ptr<void> taken);

    // Expands "template" references (at most 16 deep, so a cycle ends in an error, not a hang): what
    // InstantiateOnce builds from, written out.
    nlohmann::json Resolve(const nlohmann::json& tree, int depth = 0);

    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;
    ~Templates();

private:
    struct SharedNode;
    // The kept node of a template, while the parsed files it points into are the ones it was
    // resolved from; nullptr otherwise.
    const Node* KeptNode(const std::string& key);
    Node ResolveNode(const nlohmann::json& tree, int depth);
    Node SharedResolution(const std::string& ref, const nlohmann::json& base, int depth);
    GameObject* Build(const nlohmann::json& node, GameObject* parent);
    GameObject* Build(const Node& node, GameObject* parent);
    // The object itself, without its children and its active flag: their members are handed back.
    GameObject* BuildObject(const nlohmann::json& node, GameObject* parent, const nlohmann::json** children,
                            const nlohmann::json** active);
    GameObject* Finish(GameObject* root, const nlohmann::json& members, std::string name, GameObject* parent);

    Resources& resources_;
    Scene& scene_;
    Resolved resolved_;
    Kept kept_;
    std::uint64_t keptGeneration_ = 0;  // of the parsed files the kept nodes point into
    std::function<void(GameObject& root)> builtHook_;
    struct Shared;
    std::shared_ptr<Shared> shared_;
    int errors_ = 0;  // logged while resolving, so a faulty tree is resolved (and reported) once
};

}  // namespace engine
