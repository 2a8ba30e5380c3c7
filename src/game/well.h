// The well's two grids (occupancy and colour), the walls and floor, the collision test,
// locking and the removal of full rows. Knows nothing of the screen or of timers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "pieces.h"

namespace game {

constexpr int WellColumns = 16;  // 0 and 15 are the walls
constexpr int WellRows = 26;     // 1..25 playing area, 26 the floor
constexpr int FirstPlayColumn = 1;
constexpr int LastPlayColumn = 14;
constexpr int LastPlayRow = 25;
constexpr int FloorRow = 26;

class WellGrid {
public:
    // Occupancy of cell (c, r); anything outside columns 0..15 or rows 1..26 is occupied.
    std::uint8_t Well(int c, int r) const { return Inside(c, r) ? well_[c][r] : 1; }
    Rgb WellColour(int c, int r) const { return Inside(c, r) ? colour_[c][r] : 0; }
    void SetWell(int c, int r, std::uint8_t v) {
        if (Inside(c, r)) well_[c][r] = v;
    }
    void SetWellColour(int c, int r, Rgb v) {
        if (Inside(c, r)) colour_[c][r] = v;
    }
    static bool Inside(int c, int r) { return c >= 0 && c < WellColumns && r >= 1 && r <= WellRows; }

private:
    // Column first, row second; row index 0 is never used.
    std::array<std::array<std::uint8_t, WellRows + 1>, WellColumns> well_{};
    std::array<std::array<Rgb, WellRows + 1>, WellColumns> colour_{};
};

// Sets the walls (columns 0 and 15, rows 1..26) and the floor (row 26).
void InitWalls(WellGrid& grid);

// Empties the playing area; walls, floor and colours stay.
void ClearWellGrid(WellGrid& grid);

// True when every occupied cell of piece's current view, moved by (dx, dy), is empty.
// Scans box rows top to bottom, each left to right, and stops at the first occupied cell.
bool Fits(const WellGrid& grid, const Piece& piece, int dx, int dy);

// Writes the piece's four cells (box at col, row) into both grids, bottom-right first.
void WritePiece(WellGrid& grid, const Piece& piece, int col, int row);

// The points for `raw` = 10 per removed row: 10, 25, 40, 55 for one to four rows.
int LinePoints(int raw);

// Removes the full rows of the band y .. min(y + 4, 25), top to bottom, rows below 2
// never tested. onRemoved(r) runs right after row r's shift of both grids, so the caller
// can move the picture of rows 1..r-1 down at once. Returns the points (LinePoints applied).
int RemoveFullRows(WellGrid& grid, int y, const std::function<void(int)>& onRemoved);

// Shifts rows 1..r-1 down by one in both grids; row 1 of the occupancy grid ends empty.
void DeleteLineGrid(WellGrid& grid, int r);

}  // namespace game
