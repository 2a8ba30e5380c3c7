// Draws the well on the surface: settled cells, the falling piece, the preview box and the
// shift of rows when a row is removed. Incremental: a move touches only the piece's cells. Each
// operation draws with one painter and announces what it touched once.
#pragma once

#include <QPoint>
#include <QSize>

#include <algorithm>

#include "game/pieces.h"
#include "game/well.h"
#include "surface.h"

namespace play {

// Cell geometry in client pixels: 20 x 20 cells, the well's first (column 1, row 1) at (5, 5),
// the preview box's 4 x 4 cells from (296, 110).
constexpr int CellSize = 20;
constexpr QPoint WellOrigin(5, 5);
constexpr QPoint PreviewOrigin(296, 110);
constexpr QRect WellCellRect(int c, int r) {
    return QRect(WellOrigin.x() + CellSize * (c - 1), WellOrigin.y() + CellSize * (r - 1), CellSize, CellSize);
}
constexpr QRect PreviewCellRect(int i, int j) {
    return QRect(PreviewOrigin.x() + CellSize * j, PreviewOrigin.y() + CellSize * i, CellSize, CellSize);
}
constexpr QRect WellArea(WellOrigin.x(), WellOrigin.y(), CellSize* game::LastPlayColumn, CellSize* game::LastPlayRow);
constexpr QRect PreviewArea(PreviewOrigin.x(), PreviewOrigin.y(), CellSize * 4, CellSize * 4);
// The part of the client area, from its top-left corner, that the well and the preview box are
// drawn in: all the drawing surface needs to hold. The rest of the client area (the controls'
// column beyond the preview box, the picture) is drawn by widgets.
constexpr QSize DrawingSize(std::max(WellArea.right(), PreviewArea.right()) + 1,
                            std::max(WellArea.bottom(), PreviewArea.bottom()) + 1);

class WellRenderer {
public:
    WellRenderer(Surface& surface, const game::WellGrid& grid) : surface_(surface), grid_(grid) {}

    // Erases the piece's cells where it stands (when erase) and draws them at the column and
    // row given, leading cells first so that an overlap ends drawn: for a move to the left the
    // left column first, each bottom to top; otherwise the bottom row first, right to left.
    // Moving the piece itself is the caller's.
    void MovePiece(const game::Piece& piece, int toX, int toY, bool erase);
    // Redraws only the cells in which the view in force differs from the previous view.
    void DrawRotated(const game::Piece& piece);
    void DrawNext(const game::Piece& next);
    // The drawing half of emptying the well: blanks the well and the preview box.
    void BlankWell();
    // Every settled cell; and, during a game, the preview and the falling piece.
    void RepaintWell(bool inGame, const game::Piece& current, const game::Piece& next);
    // Moves the picture of rows 1..r-1 down one row, then blanks row 1 so that no cell
    // is left on the screen that is not in the well.
    void CopyLinesDown(int r);

    void DrawCell(const QRect& cell, Colour color);
    void EraseCell(const QRect& cell);

private:
    Surface& surface_;
    const game::WellGrid& grid_;
};

}  // namespace play
