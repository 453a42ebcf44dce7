#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>

#include "platform/Engine.h"
#include "support/GameFixture.h"
#include "support/Probe.h"

// A template built once is built from the parsed files without a resolved copy: what it is built
// from must be the resolved tree, with the same faults reported in the same order.
namespace {

// The resolution written plainly on JSON trees, as the engine did it before it learned to point
// into the parsed files: the engine's resolver must give these trees and log these lines.
std::string TextMember(const nlohmann::json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string BaseName(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

nlohmann::json* FindNode(nlohmann::json& root, std::string_view path) {
    nlohmann::json* cur = &root;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        nlohmann::json* next = nullptr;
        if (cur->contains("children") && (*cur)["children"].is_array())
            for (auto& child : (*cur)["children"])
                if (TextMember(child, "name") == step) {
                    next = &child;
                    break;
                }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

void ApplyOverrides(nlohmann::json& tree, nlohmann::json& overrides) {
    for (auto& [path, change] : overrides.items()) {
        nlohmann::json* node = FindNode(tree, path);
        if (!node || !change.is_object()) {
            engine::Log::Error("Template override for missing object " + path);
            continue;
        }
        for (auto& [key, value] : change.items()) {
            if (key == "children" && value.is_array()) {
                // Added below the object, after its own children (already resolved by the caller).
                for (auto& item : value) (*node)["children"].push_back(std::move(item));
            } else if (value.is_object() && key != "overrides") {
                bool found = false;
                if (node->contains("components"))
                    for (auto& comp : (*node)["components"])
                        if (TextMember(comp, "type") == key) {
                            comp.merge_patch(value);
                            found = true;
                        }
                if (!found)
                    engine::Log::Error("Template override for missing component " + key + " at " + path);
            } else {
                (*node)[key] = std::move(value);
            }
        }
    }
}

nlohmann::json PlainResolve(engine::Resources& resources, const nlohmann::json& tree, int depth = 0) {
    if (!tree.is_object()) return nlohmann::json::object();
    nlohmann::json out;
    if (tree.contains("template") && tree["template"].is_string()) {
        std::string ref = tree["template"].get<std::string>();
        const nlohmann::json* base = depth < 16 ? resources.LoadTemplate(ref) : nullptr;
        if (!base) {
            engine::Log::Error(depth < 16 ? "Template reference missing: " + ref
                                          : "Template references too deep: " + ref);
            out = nlohmann::json::object();
        } else {
            out = PlainResolve(resources, *base, depth + 1);
            if (!out.contains("name")) out["name"] = BaseName(ref);
        }
        for (auto& [key, value] : tree.items()) {
            if (key == "template" || key == "overrides") continue;
            if (key == "components" || key == "children") {
                // Lists add to the referenced tree's lists; a list that is not one is refused.
                if (!value.is_array() || (out.contains(key) && !out[key].is_array())) {
                    engine::Log::Error("Template " + key + " of " + ref + " is not a list");
                    continue;
                }
                for (auto& item : value)
                    out[key].push_back(key == "children" ? PlainResolve(resources, item, depth + 1) : item);
            } else {
                out[key] = value;
            }
        }
        if (tree.contains("overrides") && tree["overrides"].is_object()) {
            nlohmann::json overrides = tree["overrides"];
            for (auto& [path, change] : overrides.items())
                if (change.is_object() && change.contains("children") && change["children"].is_array())
                    for (auto& item : change["children"]) item = PlainResolve(resources, item, depth + 1);
            ApplyOverrides(out, overrides);
        }
        return out;
    }
    auto children = tree.find("children");
    if (children == tree.end() || !children->is_array()) return tree;
    // the node's own members copied once, its children each resolved (copying the whole tree
    // first would copy every level below again)
    out = nlohmann::json::object();
    for (auto it = tree.begin(); it != tree.end(); ++it)
        if (it != children) out[it.key()] = *it;
    nlohmann::json list = nlohmann::json::array();
    list.get_ref<nlohmann::json::array_t&>().reserve(children->size());
    for (const auto& child : *children) list.push_back(PlainResolve(resources, child, depth + 1));
    out["children"] = std::move(list);
    return out;
}

std::vector<std::string> Texts(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.Lines()) out.push_back(l.text);
    return out;
}

class TemplateShareTest : public GameFixture {
protected:
    void ExpectSameAsResolve(const nlohmann::json& tree, const std::string& what) {
        engine::LogCapture resolveLog;
        nlohmann::json resolved = PlainResolve(eng->resources(), tree);
        std::vector<std::string> resolveLines = Texts(resolveLog);
        engine::LogCapture sharedLog;
        nlohmann::json shared = eng->templates().Resolve(tree);
        EXPECT_EQ(shared, resolved) << what;
        EXPECT_EQ(Texts(sharedLog), resolveLines) << what;
    }
};

TEST_F(TemplateShareTest, EveryGameTemplateResolvesTheSame) {
    namespace fs = std::filesystem;
    const fs::path root = eng->resources().root();
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Prefab")) {
        if (entry.path().extension() != ".json") continue;
        std::string path = entry.path().lexically_relative(root).replace_extension().generic_string();
        const nlohmann::json* raw = eng->resources().LoadTemplate(path);
        ASSERT_NE(raw, nullptr) << path;
        ExpectSameAsResolve(*raw, path);
        ++count;
    }
    EXPECT_GT(count, 50);
}

// References, overrides and members of every odd kind, each against Resolve.
TEST_F(TemplateShareTest, OddTreesResolveTheSame) {
    auto o = DefaultOptions();
    o.assets = FT_TESTS_DIR "/data/assets";
    Start(o);
    const char* cases[] = {
        R"({"name": "F", "children": [3, {"name": "G", "children": ["x"]}, {"name": "H", "children": 5}]})",
        R"({"template": "Prefab/Test/Crate"})",
        R"({"name": "Holder", "children": [{"template": "Prefab/Test/Nameless"},
                                           {"template": "Prefab/Test/Nameless", "name": "Named"}]})",
        R"({"template": "Prefab/Test/Stack", "name": "S", "active": false, "extra": {"a": 1}})",
        R"({"template": "Prefab/Test/Missing", "name": "M", "children": [{"name": "x"}]})",
        R"({"template": "Prefab/Test/Loop"})",
        R"({"template": 5, "name": "not a reference", "children": [{"template": "Prefab/Test/Crate"}]})",
        // lists add, wrong kinds are refused
        R"({"template": "Prefab/Test/Crate", "components": [{"type": "Probe", "label": "more"}],
            "children": [{"name": "Extra"}, {"template": "Prefab/Test/Crate", "name": "Inner"}]})",
        R"({"template": "Prefab/Test/Crate", "components": 5, "children": {"name": "x"}})",
        R"({"template": "Prefab/Test/Crate", "components": [], "children": []})",
        // overrides: renames seen by later paths, children, components, replaced members
        R"({"template": "Prefab/Test/Crate", "overrides": {
            "": {"name": "Root", "tag": "T"}, "Hidden": {"name": "Shown", "active": true},
            "Lid": {"Probe": {"label": "new"}, "children": [{"name": "Cover", "children": [{"name": "In"}]},
                                                             {"template": "Prefab/Test/Crate"}]},
            "Lid/Cover": {"position": [1, 2, 3]}, "Lid/Crate/Lid": {"children": [{"name": "Deep"}]},
            "Shown": {"scale": [2, 2, 2]}, "Nope": {"active": false}, "Lid/Nope": 5,
            "Hidden/x": {"Probe": {}}}})",
        R"({"template": "Prefab/Test/Crate", "overrides": {
            "Lid": {"Missing": {"a": 1}, "overrides": {"x": {}}, "components": [{"type": "Probe"}],
                    "template": "Prefab/Test/Stack"},
            "Hidden": {"children": 7}, "": {"children": [{"name": "Late"}]}}})",
        R"({"template": "Prefab/Test/Crate", "overrides": {"": {"children": null},
                                                          "Hidden": {"children": []}}})",
        R"({"name": "Holder", "children": [{"template": "Prefab/Test/Crate", "overrides": {
            "Hidden": {"children": null}, "Hidden/": {"children": [{"name": "AfterNull"}]}}}]})",
        R"({"template": "Prefab/Test/Crate", "overrides": 5})",
        // a template resolved before is shared: what one reference changes, the next does not see
        R"({"name": "Holder", "children": [
            {"template": "Prefab/Test/Crate", "overrides": {"": {"name": "A"}, "Lid": {"Probe": {"label": "a"},
                                                            "children": [{"name": "Extra"}]}}},
            {"template": "Prefab/Test/Crate"}]})",
        R"({"template": "Prefab/Test/Crate"})",
    };
    for (const char* text : cases) ExpectSameAsResolve(nlohmann::json::parse(text), text);
    // the parsed files let go, the shared resolutions go with them
    eng->resources().UnloadUnused();
    ExpectSameAsResolve(nlohmann::json::parse(cases[1]), "after UnloadUnused");
}

// Where Resolve throws (children added to a member that is no list), so does the shared one.
TEST_F(TemplateShareTest, ChildrenAddedToANumberThrowAsResolveDoes) {
    auto o = DefaultOptions();
    o.assets = FT_TESTS_DIR "/data/assets";
    Start(o);
    auto tree = nlohmann::json::parse(R"({"template": "Prefab/Test/Crate", "overrides": {
        "Hidden": {"children": 7}, "Lid": {}, "Hidden/": {"name": "y"}}})");
    EXPECT_EQ(eng->templates().Resolve(tree), PlainResolve(eng->resources(), tree));
    auto bad = nlohmann::json::parse(R"({"name": "A", "children": [{"name": "B", "children": 7}],
        "template_": 1})");
    auto holder = nlohmann::json{{"template", "Prefab/Test/Crate"},
                                 {"children", nlohmann::json::array({bad})},
                                 {"overrides", {{"A/B", {{"children", {{{"name", "C"}}}}}}}}};
    EXPECT_THROW(PlainResolve(eng->resources(), holder), nlohmann::json::type_error);
    EXPECT_THROW(eng->templates().Resolve(holder), nlohmann::json::type_error);
}

// A template built once keeps no resolved tree, yet one with faults is kept so a later Get does
// not report them again; the instances are what Instantiate makes.
TEST_F(TemplateShareTest, BuiltOnceLikeInstantiateAndFaultsReportedOnce) {
    auto o = DefaultOptions();
    o.assets = FT_TESTS_DIR "/data/assets";
    Start(o);
    engine::GameObject* once = eng->templates().InstantiateOnce("Prefab/Test/Stack", "S", nullptr);
    engine::GameObject* usual = eng->templates().Instantiate("Prefab/Test/Stack");
    ASSERT_NE(once, nullptr);
    ASSERT_NE(usual, nullptr);
    EXPECT_EQ(once->name(), "S");
    ASSERT_EQ(once->children().size(), usual->children().size());
    for (std::size_t i = 0; i < once->children().size(); ++i) {
        EXPECT_EQ(once->children()[i]->name(), usual->children()[i]->name());
        EXPECT_EQ(once->children()[i]->transform().localPosition(),
                  usual->children()[i]->transform().localPosition());
        EXPECT_EQ(once->children()[i]->activeSelf(), usual->children()[i]->activeSelf());
    }
    EXPECT_EQ(eng->templates().InstantiateOnce("Prefab/Test/Missing", "M", nullptr), nullptr);

    ASSERT_NE(eng->templates().InstantiateOnce("Prefab/Test/Loop", "L", nullptr), nullptr);
    int said = log.Count(engine::LogLevel::Error, "Template references too deep: Prefab/Test/Loop");
    EXPECT_EQ(said, 1);
    ASSERT_NE(eng->templates().Get("Prefab/Test/Loop"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Template references too deep: Prefab/Test/Loop"), said);
}

// The start-up check resolves without writing the tree out: it must log what Get logs, answer as
// Get does, and leave a faulty tree so that a later Get logs nothing again and gives Get's tree.
TEST_F(TemplateShareTest, CheckLogsWhatGetLogs) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "ft_check_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path assets = tmpl;
    fs::copy(FT_TESTS_DIR "/data/assets", assets, fs::copy_options::recursive);
    const char* broken[] = {
        R"({"name": "F", "children": [{"template": "Prefab/Test/Nowhere"}, {"template": "Prefab/Test/Crate"}]})",
        R"({"template": "Prefab/Test/Loop"})",
        R"({"template": "Prefab/Test/Crate", "components": 5, "children": {"name": "x"}})",
        R"({"template": "Prefab/Test/Crate", "overrides": {"Nope": {"active": false},
            "Lid": {"Missing": {"a": 1}, "children": [{"template": "Prefab/Test/Gone"}]}}})",
        R"({"name": "Holder", "children": [{"template": "Prefab/Test/Stack",
            "overrides": {"Lid/Nope": 5}}]})",
        R"({"name": "Fine", "children": [{"template": "Prefab/Test/Crate"}]})",
        "[1, 2]",
    };
    std::vector<std::string> paths = {"Prefab/Test/Loop", "Prefab/Test/Missing", "Prefab/Test/Stack"};
    for (std::size_t i = 0; i < std::size(broken); ++i) {
        paths.push_back("Prefab/Test/Broken" + std::to_string(i));
        std::ofstream(assets / (paths.back() + ".json")) << broken[i];
    }
    auto o = DefaultOptions();
    o.assets = assets;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Stop();
        Start(o);
        engine::LogCapture getLog;
        const nlohmann::json* got = eng->templates().Get(path);
        std::vector<std::string> getLines = Texts(getLog);
        nlohmann::json gotTree = got ? *got : nlohmann::json();
        Stop();
        Start(o);
        engine::LogCapture checkLog;
        EXPECT_EQ(eng->templates().Check(path), got != nullptr);
        EXPECT_EQ(Texts(checkLog), getLines);
        engine::LogCapture againLog;
        const nlohmann::json* again = eng->templates().Get(path);
        ASSERT_EQ(again != nullptr, got != nullptr);
        if (again) {
            EXPECT_EQ(*again, gotTree);
        }
        EXPECT_TRUE(got == nullptr ? Texts(againLog) == getLines : Texts(againLog).empty());
    }
    fs::remove_all(assets);
}

// Every object of a built tree: name, whether it is on, where it sits, its probe's label.
std::string Describe(const engine::GameObject& go) {
    const glm::vec3 p = go.transform().localPosition();
    const Probe* probe = go.GetComponent<Probe>();
    std::string out = go.name() + (go.activeSelf() ? "+" : "-") + std::to_string(p.x) + "," +
                      std::to_string(p.y) + "," + std::to_string(p.z) + (probe ? ":" + probe->label : "") +
                      "[";
    for (const auto& child : go.children()) out += Describe(*child);
    return out + "]";
}

// The checked nodes kept for the game go with the parsed files they point into: built from in
// another engine as Instantiate builds, and dropped, not used, once those files are unloaded.
TEST_F(TemplateShareTest, KeptNodesBuildAsInstantiateWhileTheirFilesStay) {
    auto o = DefaultOptions();
    o.assets = FT_TESTS_DIR "/data/assets";
    Start(o);
    eng->components().Register<Probe>();
    const std::string usual = Describe(*eng->templates().Instantiate("Prefab/Test/Stack"));
    Stop();

    auto check = std::make_unique<engine::Engine>(o);
    ASSERT_TRUE(check->templates().Check("Prefab/Test/Stack", true));
    ASSERT_TRUE(check->templates().Check("Prefab/Test/Loop", true));  // a faulty one is not kept
    engine::Resources::Parsed parsed = check->resources().TakeTemplates();
    engine::Templates::Kept kept = check->templates().TakeKept();
    check.reset();
    EXPECT_EQ(kept.size(), 1u);

    Start(o);
    eng->components().Register<Probe>();
    ASSERT_TRUE(eng->resources().AdoptTemplates(std::move(parsed)));
    eng->templates().AdoptKept(std::move(kept));
    engine::LogCapture quiet;
    engine::GameObject* once = eng->templates().InstantiateOnce("Prefab/Test/Stack", "Stack(Clone)", nullptr);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(Describe(*once), usual);
    eng->resources().UnloadUnused();
    once = eng->templates().InstantiateOnce("Prefab/Test/Stack", "Stack(Clone)", nullptr);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(Describe(*once), usual);
    EXPECT_TRUE(eng->templates().TakeKept().empty());
    EXPECT_TRUE(Texts(quiet).empty());

    // A file already loaded here stays, so what points into the other copy cannot be taken over.
    engine::Resources::Parsed other;
    other["Prefab/Test/Stack"] = std::make_unique<nlohmann::json>(nlohmann::json::object());
    EXPECT_FALSE(eng->resources().AdoptTemplates(std::move(other)));
}

}  // namespace
