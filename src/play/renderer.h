// Draws the well on the surface: settled cells, the falling piece, the preview box and the
// shift of rows when a row is removed. Incremental: a move touches only the piece's cells.
#pragma once

#include "game/figures.h"
#include "game/well.h"
#include "surface.h"

namespace play {

// Cell geometry in client pixels: 20 x 20 cells, the well's first at (5, 5).
constexpr QRect WellArea(5, 5, 280, 500);
constexpr QRect PreviewArea(296, 110, 80, 80);
constexpr QRect WellCellRect(int c, int r) { return QRect(20 * c - 15, 20 * r - 15, 20, 20); }
constexpr QRect PreviewCellRect(int i, int j) { return QRect(296 + 20 * j, 110 + 20 * i, 20, 20); }

class WellRenderer {
public:
    WellRenderer(Surface& surface, const game::WellGrid& grid) : surface_(surface), grid_(grid) {}

    // Erases the piece's cells and draws them displaced by (dx, dy), leading cells first,
    // then moves the piece. Cells are visited bottom row first, right to left.
    void MoveFigure(game::TFigure& piece, int dx, int dy, bool erase);
    // The same for moves to the left: left column first, each bottom to top.
    void MoveFigureLeft(game::TFigure& piece, int dx, int dy, bool erase);
    // Redraws only the cells in which the view in force differs from the previous view.
    void DrawRotated(const game::TFigure& piece);
    void DrawNext(const game::TFigure& next);
    // The drawing half of emptying the well: blanks the well and the preview box.
    void BlankWell();
    // Every settled cell; and, during a game, the preview and the falling piece.
    void RepaintWell(bool inGame, game::TFigure& current, const game::TFigure& next);
    // Moves the picture of rows 1..r-1 down one row, then blanks row 1 so that no cell
    // is left on the screen that is not in the well.
    void CopyLinesDown(int r);

    void DrawCell(const QRect& cell, TColor color);
    void EraseCell(const QRect& cell);

private:
    void MoveCell(game::TFigure& piece, int i, int j, int dx, int dy, bool erase);
    Surface& surface_;
    const game::WellGrid& grid_;
};

}  // namespace play
