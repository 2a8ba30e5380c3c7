// Wells written as text: the last string is row 25, the one before it row 24, and so on;
// each string is the 14 cells of columns 1..14, '#' (or any colour letter) occupied, '.' empty.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/well.h"

inline game::WellGrid WellFromRows(std::initializer_list<const char*> rows) {
    game::WellGrid grid;
    game::InitWalls(grid);
    int r = game::LastPlayRow - static_cast<int>(rows.size()) + 1;
    for (const char* row : rows) {
        for (int c = 1; c <= 14; ++c) {
            const char ch = row[c - 1];
            if (ch != '.') {
                grid.SetWell(c, r, 1);
                grid.SetWellColour(c, r, static_cast<unsigned char>(ch));
            }
        }
        ++r;
    }
    return grid;
}

// The playing area as text rows from..25, in the same notation, colours as the letters.
inline std::vector<std::string> RowsOf(const game::WellGrid& grid, int from) {
    std::vector<std::string> out;
    for (int r = from; r <= game::LastPlayRow; ++r) {
        std::string row;
        for (int c = 1; c <= 14; ++c) row += grid.Well(c, r) ? static_cast<char>(grid.WellColour(c, r)) : '.';
        out.push_back(row);
    }
    return out;
}
