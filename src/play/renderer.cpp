#include "renderer.h"

namespace play {

void WellRenderer::DrawCell(const QRect& cell, TColor color) {
    surface_.Fill(cell, color);
    surface_.Frame(cell, game::clBlack);
}

void WellRenderer::EraseCell(const QRect& cell) { surface_.Fill(cell, clBtnFace); }

void WellRenderer::MoveFigure(const game::TFigure& piece, int toX, int toY, bool erase) {
    auto move = [&](int i, int j) {
        if (!piece.Cell(i, j)) return;
        if (erase) EraseCell(WellCellRect(piece.X + j, piece.Y + i));
        DrawCell(WellCellRect(toX + j, toY + i), piece.Color);
    };
    if (toX < piece.X) {
        for (int j = 0; j <= 3; ++j)
            for (int i = 3; i >= 0; --i) move(i, j);
    } else {
        for (int i = 3; i >= 0; --i)
            for (int j = 3; j >= 0; --j) move(i, j);
    }
}

void WellRenderer::DrawRotated(const game::TFigure& piece) {
    const int previous = piece.Rot == 1 ? 4 : piece.Rot - 1;
    for (int i = 3; i >= 0; --i)
        for (int j = 3; j >= 0; --j) {
            const bool now = piece.CellOf(piece.Rot, i, j);
            const bool before = piece.CellOf(previous, i, j);
            const QRect cell = WellCellRect(piece.X + j, piece.Y + i);
            if (now && !before)
                DrawCell(cell, piece.Color);
            else if (!now && before)
                EraseCell(cell);
        }
}

void WellRenderer::DrawNext(const game::TFigure& next) {
    surface_.Fill(PreviewArea, clBtnFace);
    for (int i = 3; i >= 0; --i)
        for (int j = 3; j >= 0; --j)
            if (next.Cell(i, j)) DrawCell(PreviewCellRect(i, j), next.Color);
}

void WellRenderer::BlankWell() {
    surface_.Fill(WellArea, clBtnFace);
    surface_.Fill(PreviewArea, clBtnFace);
}

void WellRenderer::RepaintWell(bool inGame, const game::TFigure& current, const game::TFigure& next) {
    for (int r = 1; r <= game::LastPlayRow; ++r)
        for (int c = game::FirstPlayColumn; c <= game::LastPlayColumn; ++c)
            if (grid_.Well(c, r) == 1) DrawCell(WellCellRect(c, r), grid_.WellColor(c, r));
    if (inGame) {
        DrawNext(next);
        MoveFigure(current, current.X, current.Y, true);
    }
}

void WellRenderer::CopyLinesDown(int r) {
    if (r < 2 || r > game::LastPlayRow) return;
    // Rows 1..r-1 as one band, and the same band one row lower.
    const QRect band = WellCellRect(game::FirstPlayColumn, 1).united(WellCellRect(game::LastPlayColumn, r - 1));
    surface_.CopyRect(band.translated(0, CellSize), band);
    // The grid's row 1 is empty after a removal; its picture must be too.
    surface_.Fill(WellCellRect(game::FirstPlayColumn, 1).united(WellCellRect(game::LastPlayColumn, 1)), clBtnFace);
}

}  // namespace play
