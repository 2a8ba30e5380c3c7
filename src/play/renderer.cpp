/*
 * Draws the well one cell at a time through the surface, reading settled cells from the grid the
 * controller also writes. Each public method opens a Surface::Batch, so the nested fills from
 * DrawCell share one painter and send a single change notice when the outermost batch ends. The
 * renderer never moves a piece itself: callers such as Shift update the piece's column and row
 * after MovePiece has drawn it.
 */
#include "renderer.h"

namespace play {

// A black square with the colour inside it: the same pixels as the colour framed in black, at
// any density, in two fills.
void WellRenderer::DrawCell(const QRect& cell, Colour color) {
    Surface::Batch batch(surface_);
    surface_.Fill(cell, game::Black);
    surface_.Fill(cell.adjusted(1, 1, -1, -1), color);
}

void WellRenderer::EraseCell(const QRect& cell) { surface_.Fill(cell, WindowFace); }

void WellRenderer::MovePiece(const game::Piece& piece, int toX, int toY, bool erase) {
    Surface::Batch batch(surface_);
    auto move = [&](int i, int j) {
        if (!piece.Cell(i, j)) return;
        if (erase) EraseCell(WellCellRect(piece.column + j, piece.row + i));
        DrawCell(WellCellRect(toX + j, toY + i), piece.colour);
    };
    // Each cell is erased at its old place and then drawn at its new place before the next cell is
    // handled. When a piece falls one row, its bottom cell goes first: the cell above then redraws
    // the bottom cell's old place, and nothing erases it afterwards.
    if (toX < piece.column) {
        for (int j = 0; j <= 3; ++j)
            for (int i = 3; i >= 0; --i) move(i, j);
    } else {
        for (int i = 3; i >= 0; --i)
            for (int j = 3; j >= 0; --j) move(i, j);
    }
}

void WellRenderer::DrawRotated(const game::Piece& piece) {
    Surface::Batch batch(surface_);
    // Rotations run from 1 to 4, so the view before 1 is 4.
    const int previous = piece.rotation == 1 ? 4 : piece.rotation - 1;
    for (int i = 3; i >= 0; --i)
        for (int j = 3; j >= 0; --j) {
            const bool now = piece.CellOf(piece.rotation, i, j);
            const bool before = piece.CellOf(previous, i, j);
            const QRect cell = WellCellRect(piece.column + j, piece.row + i);
            // Cells set in both views are left untouched, which avoids flicker.
            if (now && !before)
                DrawCell(cell, piece.colour);
            else if (!now && before)
                EraseCell(cell);
        }
}

void WellRenderer::DrawNext(const game::Piece& next) {
    Surface::Batch batch(surface_);
    surface_.Fill(PreviewArea, WindowFace);
    for (int i = 3; i >= 0; --i)
        for (int j = 3; j >= 0; --j)
            if (next.Cell(i, j)) DrawCell(PreviewCellRect(i, j), next.colour);
}

void WellRenderer::BlankWell() {
    Surface::Batch batch(surface_);
    surface_.Fill(WellArea, WindowFace);
    surface_.Fill(PreviewArea, WindowFace);
}

void WellRenderer::RepaintWell(bool inGame, const game::Piece& current, const game::Piece& next) {
    Surface::Batch batch(surface_);
    for (int r = 1; r <= game::LastPlayRow; ++r)
        for (int c = game::FirstPlayColumn; c <= game::LastPlayColumn; ++c)
            if (grid_.Well(c, r) == 1) DrawCell(WellCellRect(c, r), grid_.WellColour(c, r));
    if (inGame) {
        DrawNext(next);
        // Moving to its own place with erase repaints the falling piece where it stands.
        MovePiece(current, current.column, current.row, true);
    }
}

void WellRenderer::CopyLinesDown(int r) {
    // Below row 2 there are no rows above to move.
    if (r < 2 || r > game::LastPlayRow) return;
    Surface::Batch batch(surface_);
    // Rows 1..r-1 as one band, and the same band one row lower.
    const QRect band = WellCellRect(game::FirstPlayColumn, 1).united(WellCellRect(game::LastPlayColumn, r - 1));
    // For r=5, rows 1 to 4 move to rows 2 to 5 and cover the removed row. CopyRect copies the
    // source out first, so this overlapping copy does not smear.
    surface_.CopyRect(band.translated(0, CellSize), band);
    // The grid's row 1 is empty after a removal; its picture must be too.
    surface_.Fill(WellCellRect(game::FirstPlayColumn, 1).united(WellCellRect(game::LastPlayColumn, 1)), WindowFace);
}

}  // namespace play
