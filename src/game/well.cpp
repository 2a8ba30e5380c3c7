/*
 * Keeps the well's occupancy and colour grids. Walls and floor are marked occupied once, Fits
 * tests moves against occupied cells, WritePiece stamps a locked piece in, and full rows near it
 * are removed and scored.
 */
#include "well.h"

#include <algorithm>

namespace game {

void InitWalls(WellGrid& grid) {
    for (int r = 1; r <= FloorRow; ++r) {
        grid.SetWell(0, r, 1);
        grid.SetWell(WellColumns - 1, r, 1);
    }
    for (int c = FirstPlayColumn; c <= LastPlayColumn; ++c) grid.SetWell(c, FloorRow, 1);
}

void ClearWellGrid(WellGrid& grid) {
    for (int c = FirstPlayColumn; c <= LastPlayColumn; ++c)
        for (int r = 1; r <= LastPlayRow; ++r) grid.SetWell(c, r, 0);
}

bool Fits(const WellGrid& grid, const Piece& piece, int dx, int dy) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (piece.Cell(i, j) && grid.Well(piece.column + j + dx, piece.row + i + dy) == 1) return false;
    return true;
}

void WritePiece(WellGrid& grid, const Piece& piece, int col, int row) {
    for (int i = 3; i >= 0; --i)
        for (int j = 3; j >= 0; --j)
            if (piece.Cell(i, j)) {
                grid.SetWell(col + j, row + i, 1);
                grid.SetWellColour(col + j, row + i, piece.colour);
            }
}

// Two rows give raw 20, so 20 + (2 - 1) * 5 = 25; one row gives 10 + 0 = 10.
int LinePoints(int raw) { return raw > 0 ? raw + (raw / 10 - 1) * 5 : 0; }

void DeleteLineGrid(WellGrid& grid, int r) {
    for (int s = r - 1; s >= 1; --s)
        for (int c = FirstPlayColumn; c <= LastPlayColumn; ++c) {
            grid.SetWell(c, s + 1, grid.Well(c, s));
            grid.SetWellColour(c, s + 1, grid.WellColour(c, s));
            grid.SetWell(c, s, 0);
        }
}

namespace {
bool RowFull(const WellGrid& grid, int r) {
    for (int c = FirstPlayColumn; c <= LastPlayColumn; ++c)
        if (grid.Well(c, r) == 0) return false;
    return true;
}
}  // namespace

int RemoveFullRows(WellGrid& grid, int y, const std::function<void(int)>& onRemoved) {
    int points = 0;
    const int last = std::min(y + 4, LastPlayRow);
    // Top to bottom is needed here: deleting row r shifts only the rows above it, so the rows
    // below keep their index and are still tested in turn.
    for (int r = y; r <= last; ++r) {
        if (r < 2 || !RowFull(grid, r)) continue;
        DeleteLineGrid(grid, r);
        if (onRemoved) onRemoved(r);
        points += 10;
    }
    return LinePoints(points);
}

}  // namespace game
