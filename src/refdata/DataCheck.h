#pragma once

#include <string>
#include <vector>

// One fault of the balance tables: where it is and what is wrong.
struct DataProblem {
    std::string table;   // "floor"
    int line = 0;        // file line, 0 when the fault is not on one line
    std::string column;  // empty when the fault is not in one column
    std::string text;
    // A fault outside the tables (a template): its file below the assets folder.
    std::string file;

    std::string ToString() const;
};

// Loads every balance table from the current engine's assets and checks them against each other:
// references between tables, world ranges, boost multiples, number units, unique keys, and every
// error the loader itself reports.
class CheckedTables;

class DataCheck {
public:
    // With `keep`, tables without problems are left there for the game.
    static std::vector<DataProblem> Run(CheckedTables* keep = nullptr);
};
