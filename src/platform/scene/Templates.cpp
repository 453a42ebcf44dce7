/*
 * Turns parsed template JSON into game objects in two steps. ResolveNode first follows "template"
 * references and applies added children, components and overrides, giving a tree of Nodes that
 * borrows from the parsed files what it does not change. Build then makes the objects from it, and
 * Finish names, places and switches on the root last. Results are remembered as Nodes in kept_ and
 * shared_, usable only while templatesGeneration() stands still, or as independent JSON in
 * resolved_. The error count before and after a resolution decides which: one that logged is not
 * remembered as a Node.
 */
#include "platform/scene/Templates.h"

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

using namespace std::string_view_literals;

namespace {

// Needs a list of at least two items; anything else gives the fallback whole. An axis without a
// number keeps the fallback's value, so a scale of [2, 3] with fallback 1 gives (2, 3, 1). Items
// after the third are ignored.
glm::vec3 Vec3(const nlohmann::json& j, glm::vec3 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    glm::vec3 v = fallback;
    const auto& items = j.get_ref<const nlohmann::json::array_t&>();
    for (std::size_t i = 0; i < 3 && i < items.size(); ++i) {
        // what get<float>() gives for each kind of number, read straight from the value
        const nlohmann::json& e = items[i];
        float& out = v[static_cast<int>(i)];
        if (const auto* d = e.get_ptr<const nlohmann::json::number_float_t*>())
            out = static_cast<float>(*d);
        else if (const auto* n = e.get_ptr<const nlohmann::json::number_integer_t*>())
            out = static_cast<float>(*n);
        else if (const auto* u = e.get_ptr<const nlohmann::json::number_unsigned_t*>())
            out = static_cast<float>(*u);
    }
    return v;
}

// Whether the member is a text and the given one (a missing or other member reads as "").
bool TextMemberIs(const nlohmann::json& node, const char* key, std::string_view text) {
    // find() gives end() on a value that is not an object, so a stray number or text in a list
    // also reads as "" here instead of throwing.
    auto it = node.find(key);
    if (it == node.end() || !it->is_string()) return text.empty();
    return it->get_ref<const std::string&>() == text;
}

// The "active" member's word on an object: only a boolean false switches it off.
bool ActiveMember(const nlohmann::json* active) {
    return !active || !active->is_boolean() || active->get<bool>();
}

// "Props/Lamp" gives "Lamp"; a path without a slash is returned as it is.
std::string BaseName(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// A resolved object that points into the parsed files for what it takes from them unchanged: only
// objects an override or a reference changes own a copy of their members.
struct Templates::Node {
    const nlohmann::json* members = nullptr;  // an object; its "children" count only when !childList
    // Shared with the copies of a remembered resolution (Templates::shared_) until one changes it.
    std::shared_ptr<nlohmann::json> own;
    bool childList = false;  // the resolved object has a "children" list: `children`
    std::vector<Node> children;

    // While childList is set, the result may still hold the file's raw, unresolved "children"
    // member, so a reader that cares about children must look at childList first.
    const nlohmann::json& Members() const { return own ? *own : *members; }
    // Copy on write, in two cases: members still borrowed from the parsed file are copied member
    // by member, and an own copy shared with a remembered resolution is duplicated. Writing
    // without this would change the template for every later reference to it.
    nlohmann::json& Own() {
        if (!own) {
            own = std::make_shared<nlohmann::json>(nlohmann::json::object());
            for (auto it = members->begin(); it != members->end(); ++it)
                if (!childList || it.key() != "children") (*own)[it.key()] = *it;
        } else if (own.use_count() > 1) {
            own = std::make_shared<nlohmann::json>(*own);
        }
        return *own;
    }
    bool HasChildrenMember() const { return childList || Members().contains("children"); }
    // Appends as (*node)["children"].push_back does on the written-out tree.
    void AddChild(Node child) {
        if (!childList) {
            if (auto it = Members().find("children"); it != Members().end()) {
                // Tried on a copy, so that a "children" member that is, say, a number throws
                // before the node has changed. A null passes, as push_back turns null into a list,
                // and is then dropped in favour of `children`.
                if (!it->is_null()) nlohmann::json(*it).push_back(nlohmann::json());  // throws as JSON would
                Own().erase("children");
            }
            childList = true;
        }
        // Growing the vector may move the nodes in it, so pointers that Find gave to nodes below
        // this one are stale afterwards.
        children.push_back(std::move(child));
    }
    // Follows a path such as "Arm/Hand" one name at a time, taking the first child of that name.
    // Empty steps are skipped, so "Arm//Hand" means the same, and an empty path gives this node
    // itself, which is how an override reaches the referenced root.
    Node* Find(std::string_view path) {
        Node* cur = this;
        while (!path.empty()) {
            auto slash = path.find('/');
            std::string_view step = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (step.empty()) continue;
            Node* next = nullptr;
            if (cur->childList)
                for (Node& child : cur->children)
                    if (TextMemberIs(child.Members(), "name", step)) {
                        next = &child;
                        break;
                    }
            if (!next) return nullptr;
            cur = next;
        }
        return cur;
    }
    // As Write, but takes what the node alone owns instead of copying it (the node is spent);
    // members still shared with a remembered resolution are copied.
    nlohmann::json Take() && {
        // Moving is allowed only for the last holder; with a second holder the remembered
        // resolution would be left emptied.
        auto taken = [this] { return own.use_count() == 1 ? std::move(*own) : nlohmann::json(*own); };
        if (!childList) return own ? taken() : *members;
        nlohmann::json out = nlohmann::json::object();
        if (own) {
            out = taken();
            out.erase("children");
        } else {
            for (auto it = members->begin(); it != members->end(); ++it)
                if (it.key() != "children") out[it.key()] = *it;
        }
        nlohmann::json list = nlohmann::json::array();
        for (Node& child : children) list.push_back(std::move(child).Take());
        out["children"] = std::move(list);
        return out;
    }
    // Leaves the node intact, so a kept node can be written out for Get and still serve others.
    // The "children" member comes from the resolved list, not from the file's raw one.
    nlohmann::json Write() const {
        nlohmann::json out = nlohmann::json::object();
        const nlohmann::json& m = Members();
        for (auto it = m.begin(); it != m.end(); ++it)
            if (!childList || it.key() != "children") out[it.key()] = *it;
        if (childList) {
            nlohmann::json list = nlohmann::json::array();
            for (const Node& child : children) list.push_back(child.Write());
            out["children"] = std::move(list);
        }
        return out;
    }
};

// A remembered resolution and the parsed file it was made from.
struct Templates::SharedNode {
    // Compared by address: an entry counts only if the reference still leads to this very parsed
    // value.
    const nlohmann::json* base;
    Node node;
};

struct Templates::Shared {
    std::uint64_t generation = 0;  // of the parsed files the nodes point into
    // The depth is part of the key because the same reference can resolve cleanly near the root
    // and run into the depth limit further down.
    std::map<std::pair<std::string, int>, std::unique_ptr<SharedNode>> byRef;
    std::vector<std::shared_ptr<void>> adopted;  // other engines' taken ones, held only
};

Templates::Templates(Resources& resources, Scene& scene)
    : resources_(resources), scene_(scene), shared_(std::make_shared<Shared>()) {}
Templates::~Templates() = default;

// Puts a fresh, empty Shared in place, as SharedResolution and AdoptShared use shared_ without a
// null check. The untyped pointer still frees its contents properly, since a shared_ptr remembers
// how to delete what it was made with.
std::shared_ptr<void> Templates::TakeShared() {
    return std::exchange(shared_, std::make_shared<Shared>());
}

void Templates::AdoptShared(std::shared_ptr<void> taken) {
    shared_->adopted.push_back(std::move(taken));
}

namespace {
// What a Node points to when it has no file members, so that Members() has an object to return
// even for a missing reference or a child that is not an object.
const nlohmann::json kNoMembers = nlohmann::json::object();
}  // namespace

// Step for step what Resolve does, with the same messages in the same order.
Templates::Node Templates::ResolveNode(const nlohmann::json& tree, int depth) {
    Node out;
    out.members = &kNoMembers;
    if (!tree.is_object()) return out;
    auto error = [this](const std::string& text) {
        ++errors_;
        Log::Error(text);
    };
    if (tree.contains("template") && tree["template"].is_string()) {
        std::string ref = tree["template"].get<std::string>();
        // The limit is what ends a template that refers to itself: it is loaded at depths 0 to 15
        // and reported at 16. Child levels count as well, so a reference sitting 16 levels below
        // the root is refused too.
        const nlohmann::json* base = depth < 16 ? resources_.LoadTemplate(ref) : nullptr;
        if (!base) {
            error(depth < 16 ? "Template reference missing: " + ref : "Template references too deep: " + ref);
        } else {
            out = SharedResolution(ref, *base, depth + 1);
        }
        // The referring object's members go over the base: children and components are added to
        // the base's lists, other members replace the base's value whole. "overrides" waits until
        // afterwards, so its paths can also reach children added here. After a failed reference
        // the members are still applied, to an empty object.
        for (auto& [key, value] : tree.items()) {
            if (key == "template" || key == "overrides") continue;
            if (key == "children") {
                // With a "children" member of the base that is not a list turned away here,
                // AddChild below cannot reach its throwing case.
                if (!value.is_array() || (out.HasChildrenMember() && !out.childList)) {
                    error("Template " + key + " of " + ref + " is not a list");
                    continue;
                }
                for (auto& item : value) out.AddChild(ResolveNode(item, depth + 1));
            } else if (key == "components") {
                auto has = out.Members().find(key);
                if (!value.is_array() || (has != out.Members().end() && !has->is_array())) {
                    error("Template " + key + " of " + ref + " is not a list");
                    continue;
                }
                // On an object without components, the first push_back turns the new null member
                // into a list. Entries are appended without comparing types, so a type the base
                // already has is then there twice.
                for (auto& item : value) out.Own()[key].push_back(item);
            } else {
                out.Own()[key] = value;
            }
        }
        if (tree.contains("overrides") && tree["overrides"].is_object()) {
            const nlohmann::json& overrides = tree["overrides"];
            // every added child is resolved before any change is made, as Resolve does
            std::vector<std::vector<Node>> added;
            for (auto& [path, change] : overrides.items())
                if (change.is_object() && change.contains("children") && change["children"].is_array()) {
                    auto& list = added.emplace_back();
                    for (auto& item : change["children"]) list.push_back(ResolveNode(item, depth + 1));
                }
            // Both loops must visit the same overrides in the same order with the same test, for
            // the next list in `added` to belong to the override at hand. The index moves on
            // before Find, so that an override whose object is missing still uses up its list.
            std::size_t next = 0;
            for (auto& [path, change] : overrides.items()) {
                std::vector<Node>* mine = nullptr;
                if (change.is_object() && change.contains("children") && change["children"].is_array())
                    mine = &added[next++];
                // Looked up only now, since earlier overrides may have changed the tree.
                // nlohmann::json keeps keys sorted, so "Arm" is applied before "Arm/Hand": if the
                // first sets the name to "Leg", the second no longer finds its object.
                Node* node = out.Find(path);
                if (!node || !change.is_object()) {
                    error("Template override for missing object " + path);
                    continue;
                }
                for (auto& [key, value] : change.items()) {
                    if (key == "children" && value.is_array()) {
                        for (Node& child : *mine) node->AddChild(std::move(child));
                    } else if (value.is_object() && key != "overrides") {
                        bool found = false;
                        if (node->Members().contains("components"))
                            for (auto& comp : node->Own()["components"])
                                if (TextMemberIs(comp, "type", key)) {
                                    comp.merge_patch(value);
                                    found = true;
                                }
                        if (!found) error("Template override for missing component " + key + " at " + path);
                    } else if (key == "children") {
                        // A value such as null replaces the whole list, and the object is built
                        // without children. Storing it through Own() also cuts the node loose from
                        // the file's members, whose raw "children" would show through again once
                        // childList is off.
                        node->Own()["children"] = value;
                        node->childList = false;
                        node->children.clear();
                    } else {
                        node->Own()[key] = value;
                    }
                }
            }
        }
        return out;
    }
    // A plain object is borrowed, not copied, so `tree` must outlive the node or its Take(). A
    // "children" member that is not a list stays an ordinary member.
    out.members = &tree;
    auto children = tree.find("children");
    if (children == tree.end() || !children->is_array()) return out;
    out.childList = true;
    out.children.reserve(children->size());
    for (const auto& child : *children) out.children.push_back(ResolveNode(child, depth + 1));
    return out;
}

// Templates referenced again and again (the floor under every floor, the worker's rig) are resolved
// once per depth: a later reference takes a copy that shares the owned members until it changes
// them. One whose resolution logged is resolved afresh each time, so its faults are said each time.
Templates::Node Templates::SharedResolution(const std::string& ref, const nlohmann::json& base, int depth) {
    Shared& shared = *shared_;
    if (shared.generation != resources_.templatesGeneration()) {
        shared.byRef.clear();  // the parsed files they point into are gone
        shared.generation = resources_.templatesGeneration();
    }
    auto key = std::make_pair(ref, depth);
    if (auto it = shared.byRef.find(key); it != shared.byRef.end() && it->second->base == &base)
        return it->second->node;
    int errorsBefore = errors_;
    Node out = ResolveNode(base, depth);
    // A referenced root without a name takes the last part of its reference, "Lamp" for
    // "Props/Lamp", so that override paths can find it as a child. A "name" on the referring
    // object replaces it later.
    if (!out.Members().contains("name")) out.Own()["name"] = BaseName(ref);
    // The stored copy shares `own` with the returned one, which makes the caller's first change go
    // to a duplicate.
    if (errors_ == errorsBefore) shared.byRef[key] = std::make_unique<SharedNode>(SharedNode{&base, out});
    return out;
}

// The result holds no pointers into the parsed files, so it may outlive them.
nlohmann::json Templates::Resolve(const nlohmann::json& tree, int depth) {
    return ResolveNode(tree, depth).Take();
}

// Looks in resolved_, then among the kept nodes, then in the file, and stores what it had to write
// out. Null means the template could not be loaded; a resolution that logged errors is still
// returned.
const nlohmann::json* Templates::Get(std::string_view path) {
    std::string key(path);
    if (auto it = resolved_.find(key); it != resolved_.end()) return &it->second;
    if (const Node* kept = KeptNode(key)) return &(resolved_[key] = kept->Write());
    const nlohmann::json* raw = resources_.LoadTemplate(key);
    if (!raw) return nullptr;
    return &(resolved_[key] = Resolve(*raw));
}

// True means that the template loads, not that it resolved without errors. A faulty result is
// stored in resolved_, so that a later use does not log the same faults again; a good one is
// stored only when `keep` is set.
bool Templates::Check(std::string_view path, bool keep) {
    std::string key(path);
    if (resolved_.contains(key) || KeptNode(key)) return true;
    const nlohmann::json* raw = resources_.LoadTemplate(key);
    if (!raw) return false;
    int errorsBefore = errors_;
    Node tree = ResolveNode(*raw, 0);
    if (errors_ != errorsBefore) {
        resolved_[key] = std::move(tree).Take();
    } else if (keep) {
        keptGeneration_ = resources_.templatesGeneration();  // KeptNode dropped any older ones
        kept_[key] = std::make_shared<const Node>(std::move(tree));
    }
    return true;
}

// The given nodes are marked with the current generation unchecked, so they must point into parsed
// files that stay valid for it. Where a key is already kept, merge leaves the existing node in
// place.
void Templates::AdoptKept(Kept kept) {
    KeptNode({});  // drops the ones that are no longer good
    keptGeneration_ = resources_.templatesGeneration();
    kept_.merge(kept);
}

const Templates::Node* Templates::KeptNode(const std::string& key) {
    if (kept_.empty()) return nullptr;
    // The kept nodes point into parsed files of the older generation, so all of them go at once,
    // before any can be read.
    if (resources_.templatesGeneration() != keptGeneration_) {
        kept_.clear();
        return nullptr;
    }
    auto it = kept_.find(key);
    return it == kept_.end() ? nullptr : it->second.get();
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
    const nlohmann::json* tree = Get(path);
    if (!tree) return nullptr;
    return Instantiate(*tree, BaseName(path) + "(Clone)", parent);
}

// `tree` must already be resolved: Build pays no attention to "template" or "overrides" members.
GameObject* Templates::Instantiate(const nlohmann::json& tree, std::string name, GameObject* parent) {
    GameObject* root = Build(tree, nullptr);  // stays inactive: nothing wakes until the tree is built
    return Finish(root, tree, std::move(name), parent);
}

// Builds straight from the nodes, without writing the tree out as JSON. A good result is not
// stored, so the next call resolves the template again unless Check kept it or Get stored it.
GameObject* Templates::InstantiateOnce(std::string_view path, std::string name, GameObject* parent) {
    std::string key(path);
    if (auto it = resolved_.find(key); it != resolved_.end())
        return Instantiate(it->second, std::move(name), parent);
    if (const Node* kept = KeptNode(key)) {
        GameObject* root = Build(*kept, nullptr);
        return Finish(root, kept->Members(), std::move(name), parent);
    }
    const nlohmann::json* raw = resources_.LoadTemplate(key);
    if (!raw) return nullptr;
    int errorsBefore = errors_;
    Node tree = ResolveNode(*raw, 0);
    if (errors_ != errorsBefore) {
        // kept, so its faults are not reported again by a later Get
        return Instantiate(resolved_[key] = std::move(tree).Take(), std::move(name), parent);
    }
    GameObject* root = Build(tree, nullptr);
    return Finish(root, tree.Members(), std::move(name), parent);
}

GameObject* Templates::Finish(GameObject* root, const nlohmann::json& members, std::string name,
                              GameObject* parent) {
    // Read before the hook and SetActive run other code; `members` is not touched after this.
    auto found = members.find("active");
    bool active = ActiveMember(found != members.end() ? &*found : nullptr);
    root->SetName(std::move(name));
    if (parent) root->transform().SetParent(&parent->transform(), false);
    // The hook sees the complete tree, named and under its parent, while the root is still off;
    // switching it on has to stay the last step.
    if (builtHook_) builtHook_(*root);
    root->SetActive(active);
    return root;
}

GameObject* Templates::Build(const nlohmann::json& node, GameObject* parent) {
    const nlohmann::json* children = nullptr;
    const nlohmann::json* active = nullptr;
    GameObject* go = BuildObject(node, parent, &children, &active);
    if (children && children->is_array())
        for (const auto& child : *children)
            if (child.is_object()) Build(child, go);
    if (parent) go->SetActive(ActiveMember(active));  // the root is still inactive, so no hook runs yet
    return go;
}

// BuildObject may set `children` to the file's unresolved list, so it is ignored here and the
// node's own list is used.
GameObject* Templates::Build(const Node& node, GameObject* parent) {
    const nlohmann::json* children = nullptr;
    const nlohmann::json* active = nullptr;
    GameObject* go = BuildObject(node.Members(), parent, &children, &active);
    for (const Node& child : node.children) Build(child, go);  // resolved children are objects
    if (parent) go->SetActive(ActiveMember(active));
    return go;
}

// "children" and "active" are only handed back, because the caller builds the children before it
// switches the object on. The two pointers are written only when the member exists, so callers
// must set them to null first.
GameObject* Templates::BuildObject(const nlohmann::json& node, GameObject* parent,
                                   const nlohmann::json** children, const nlohmann::json** active) {
    // One pass over the members instead of a lookup for every member an object may have.
    const nlohmann::json *name = nullptr, *position = nullptr, *rotation = nullptr, *scale = nullptr,
                         *tag = nullptr, *layer = nullptr, *components = nullptr;
    for (auto it = node.begin(); node.is_object() && it != node.end(); ++it) {
        std::string_view key = it.key();  // sizes first: most keys are told apart by length alone
        if (key == "children"sv)
            *children = &*it;
        else if (key == "active"sv)
            *active = &*it;
        else if (key == "name"sv)
            name = &*it;
        else if (key == "position"sv)
            position = &*it;
        else if (key == "rotation"sv)
            rotation = &*it;
        else if (key == "scale"sv)
            scale = &*it;
        else if (key == "tag"sv)
            tag = &*it;
        else if (key == "layer"sv)
            layer = &*it;
        else if (key == "components"sv)
            components = &*it;
    }
    if (name && !name->is_string()) Log::Error("Template object name is not a text");
    GameObject* go = scene_.Create(
        name && name->is_string() ? name->get<std::string>() : std::string("GameObject"), parent);
    // Off before any component is attached, so that components are loaded before they can wake.
    go->SetActive(false);
    Transform& t = go->transform();
    if (position) t.SetLocalPosition(Vec3(*position, glm::vec3(0.0f)));
    if (rotation) t.SetLocalEulerAngles(Vec3(*rotation, glm::vec3(0.0f)));
    if (scale) t.SetLocalScale(Vec3(*scale, glm::vec3(1.0f)));
    if (tag && tag->is_string()) go->SetTag(tag->get<std::string>());
    if (layer && layer->is_number_integer()) go->SetLayer(layer->get<int>());
    if (components && components->is_array()) {
        for (const auto& entry : *components) {
            const nlohmann::json *typeMember = nullptr, *enabled = nullptr;
            for (auto it = entry.begin(); entry.is_object() && it != entry.end(); ++it) {
                std::string_view key = it.key();
                if (key == "type"sv)
                    typeMember = &*it;
                else if (key == "enabled"sv)
                    enabled = &*it;
            }
            if (!typeMember || !typeMember->is_string()) {
                Log::Error("Template component without type on " + go->name());
                continue;
            }
            const std::string& type = typeMember->get_ref<const std::string&>();
            auto c = scene_.registry().Create(type);
            if (!c) {
                Log::Error("Unknown component type " + type + " on " + go->name());
                continue;
            }
            // The object owns the component from here on; `raw` serves only to load and enable it.
            Component* raw = go->Attach(std::move(c));
            try {
                raw->Load(entry);
            } catch (const nlohmann::json::exception& e) {
                // A member of the wrong kind costs only the rest of this component's data: it
                // stays attached, and the remaining components are still made.
                Log::Error("Template component " + type + " on " + go->name() + ": " + e.what());
            }
            // Applied after Load, so the entry's own "enabled" has the last word; a value that is
            // not a boolean changes nothing.
            if (enabled && enabled->is_boolean()) raw->SetEnabled(enabled->get<bool>());
        }
    }
    return go;
}

}  // namespace engine
