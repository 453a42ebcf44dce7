#pragma once

#include <string>
#include <vector>

#include "refdata/DataCheck.h"

class CheckedTables;

// A text a balance table shows the player, and where it stands.
struct ShownText {
    std::string table;
    int line = 0;
    std::string column;
    std::string text;
};

// The language table of the current engine's assets: every key has a text in every language, and
// every translation has the English text's {0} places; every shown table text has a row. With
// `keep`, a table the parser found no fault in is left there parsed, for the game.
std::vector<DataProblem> CheckLanguageTable(const std::vector<ShownText>& shown,
                                            CheckedTables* keep = nullptr);
// The {n} places of a text, sorted ("{0}{1}" and "{1} {0}" have the same places).
std::vector<std::string> PlacesOf(std::string_view text);
