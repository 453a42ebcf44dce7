#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// The game binary run headless on an automation script, in a temporary folder of its own.
struct ScriptRun {
    int status;
    std::vector<nlohmann::json> answers;
    std::string stdoutText;
};

// `prepare` gets the save file's path before the run (to seed a save).
inline ScriptRun RunScript(const std::string& script, const std::string& extra = "",
                           const std::function<void(const std::filesystem::path& save)>& prepare = {}) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ft_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "script.jsonl", out = dir / "out.txt", save = dir / "save.db";
    std::ofstream(file) << script;
    if (prepare) prepare(save);
    std::string cmd = "XDG_DATA_HOME=" + (dir / "data").string() + " " + FT_FARMTOWER_BIN +
                      " --headless --script " + file.string() + " --save " + save.string() +
                      " --log-level error " + extra + " > " + out.string() + " 2>/dev/null";
    int raw = std::system(cmd.c_str());
    std::ifstream in(out);
    ScriptRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}, {}};
    std::string line;
    while (std::getline(in, line)) {
        r.stdoutText += line + "\n";
        r.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    fs::remove_all(dir);
    return r;
}
