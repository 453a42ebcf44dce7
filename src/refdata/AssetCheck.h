#pragma once

#include <string>
#include <vector>

#include "refdata/DataCheck.h"

// What the game needs from its assets folder before it may open the save: the balance tables
// (DataCheck), every JSON file in the folder readable (templates, windows, animations; new ones
// are found by walking the folder), and the templates the game builds at start-up (the windows it
// opens, the stage, one factory per map row) present with every template they refer to. The syntax
// pass over the folder needs only the files and runs on a thread beside the rest.
class AssetCheck {
public:
    // The current engine's assets; the problems, empty when the game can start. With `keep`, the
    // tables loaded on the way, for the game.
    static std::vector<DataProblem> Run(CheckedTables* keep = nullptr);
    // Only the templates (the tables' factory names given).
    static std::vector<DataProblem> Templates(const std::vector<std::string>& factoryTemplates);
};
