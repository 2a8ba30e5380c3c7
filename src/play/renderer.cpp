#include "renderer.h"

namespace play {

namespace {
void Fill(Surface& s, const QRect& r) { s.FillRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
void Frame(Surface& s, const QRect& r) { s.FrameRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
}  // namespace

void WellRenderer::DrawCell(const QRect& cell, TColor color) {
    surface_.SetBrushColor(color);
    Fill(surface_, cell);
    surface_.SetBrushColor(game::clBlack);
    Frame(surface_, cell);
}

void WellRenderer::EraseCell(const QRect& cell) {
    surface_.SetBrushColor(clBtnFace);
    Fill(surface_, cell);
}

void WellRenderer::MoveCell(game::TFigure& piece, int i, int j, int dx, int dy, bool erase) {
    if (!piece.Cell(i, j)) return;
    if (erase) EraseCell(WellCellRect(piece.X + j, piece.Y + i));
    DrawCell(WellCellRect(piece.X + j + dx, piece.Y + i + dy), piece.Color);
}

void WellRenderer::MoveFigure(game::TFigure& piece, int dx, int dy, bool erase) {
    for (int i = 3; i >= 0; --i)
        for (int j = 3; j >= 0; --j) MoveCell(piece, i, j, dx, dy, erase);
    piece.X = static_cast<std::uint8_t>(piece.X + dx);
    piece.Y = static_cast<std::uint8_t>(piece.Y + dy);
}

void WellRenderer::MoveFigureLeft(game::TFigure& piece, int dx, int dy, bool erase) {
    for (int j = 0; j <= 3; ++j)
        for (int i = 3; i >= 0; --i) MoveCell(piece, i, j, dx, dy, erase);
    piece.X = static_cast<std::uint8_t>(piece.X + dx);
    piece.Y = static_cast<std::uint8_t>(piece.Y + dy);
}

void WellRenderer::DrawRotated(const game::TFigure& piece) {
    const int previous = piece.Rot == 1 ? 4 : piece.Rot - 1;
    for (int i = 3; i >= 0; --i)
        for (int j = 3; j >= 0; --j) {
            const bool now = piece.CellOf(piece.Rot, i, j);
            const bool before = piece.CellOf(previous, i, j);
            const QRect cell = WellCellRect(piece.X + j, piece.Y + i);
            if (now && !before) {
                DrawCell(cell, piece.Color);
            } else if (!now && before) {
                EraseCell(cell);
                surface_.SetBrushColor(game::clBlack);
            }
        }
}

void WellRenderer::DrawNext(const game::TFigure& next) {
    surface_.SetBrushColor(clBtnFace);
    Fill(surface_, PreviewArea);
    for (int i = 3; i >= 0; --i)
        for (int j = 3; j >= 0; --j)
            if (next.Cell(i, j)) DrawCell(PreviewCellRect(i, j), next.Color);
}

void WellRenderer::BlankWell() {
    surface_.SetBrushColor(clBtnFace);
    Fill(surface_, WellArea);
    Fill(surface_, PreviewArea);
    surface_.SetBrushColor(game::clBlack);
}

void WellRenderer::RepaintWell(bool inGame, game::TFigure& current, const game::TFigure& next) {
    for (int r = 1; r <= game::LastPlayRow; ++r)
        for (int c = game::FirstPlayColumn; c <= game::LastPlayColumn; ++c)
            if (grid_.Well(c, r) == 1) DrawCell(WellCellRect(c, r), grid_.WellColor(c, r));
    if (inGame) {
        DrawNext(next);
        MoveFigure(current, 0, 0, true);
    }
}

void WellRenderer::CopyLinesDown(int r) {
    if (r < 2 || r > game::LastPlayRow) return;
    surface_.CopyRect(QRect(5, 25, 280, 20 * (r - 1)), QRect(5, 5, 280, 20 * (r - 1)));
    // The grid's row 1 is empty after a removal; its picture must be too.
    surface_.SetBrushColor(clBtnFace);
    surface_.FillRect(5, 5, 285, 25);
    surface_.SetBrushColor(game::clBlack);
}

}  // namespace play
