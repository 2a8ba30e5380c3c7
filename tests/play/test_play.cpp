// The drawing surface, the timer rules and the renderer's pixels.
#include <QtTest>

#include "play/gametimer.h"
#include "play/renderer.h"
#include "play/surface.h"
#include "suites.h"

using namespace play;

namespace {

const QColor Face(0xEF, 0xEF, 0xEF);
const QColor Black(0, 0, 0);
const QColor Red(0xFF, 0, 0);
const QColor Blue(0, 0, 0xFF);

enum { Square = 0, Bar = 1 };

game::Piece PieceAt(int index, int rot, int x, int y, Colour color = game::Red) {
    game::Piece f = game::Catalogue[index];
    f.rotation = static_cast<std::uint8_t>(rot);
    f.column = static_cast<std::uint8_t>(x);
    f.row = static_cast<std::uint8_t>(y);
    f.colour = color;
    return f;
}

// What a cell shows: 'x' a drawn cell (fill in the given colour, black ring), '.' blank,
// '?' anything else.
char CellState(const Surface& s, const QRect& cell, const QColor& fill = Red) {
    const QColor corner = s.PixelAt(cell.left(), cell.top());
    const QColor inner = s.PixelAt(cell.left() + 1, cell.top() + 1);
    const QColor far = s.PixelAt(cell.right(), cell.bottom());
    if (corner == Black && far == Black && inner == fill && s.PixelAt(cell.right() - 1, cell.bottom() - 1) == fill)
        return 'x';
    if (corner == Face && inner == Face && far == Face) return '.';
    return '?';
}

QString RowState(const Surface& s, int r, int fromColumn, int toColumn, const QColor& fill = Red) {
    QString out;
    for (int c = fromColumn; c <= toColumn; ++c) out += QLatin1Char(CellState(s, WellCellRect(c, r), fill));
    return out;
}

// How many logical pixels of the area show another colour: a stray line counts too.
int PixelsOtherThan(const Surface& s, const QRect& area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += s.PixelAt(x, y) != colour;
    return count;
}

// The surface at the screen's two common densities, as a "dpr" column.
void AddDensityRows() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("normal density") << 1.0;
    QTest::newRow("double density") << 2.0;
}

const char* const PieceNames[game::PieceCount] = {"square", "bar", "T", "Z", "S", "L", "J"};

}  // namespace

class PlayDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void fillAndFrameKeepToTheirRectangle_data() { AddDensityRows(); }
    void fillAndFrameKeepToTheirRectangle() {
        QFETCH(qreal, dpr);
        Surface s(QSize(40, 40), dpr, Face);
        QList<QRegion> touched;
        s.Changed = [&](const QRegion& r) { touched << r; };
        s.Fill(QRect(5, 5, 20, 20), game::Red);
        s.Frame(QRect(5, 5, 20, 20), game::Black);
        // The rectangle ends at 24: pixel 25 is untouched, 24 is the frame.
        QCOMPARE(s.PixelAt(24, 24), Black);
        QCOMPARE(s.PixelAt(25, 24), Face);
        QCOMPARE(s.PixelAt(24, 25), Face);
        QCOMPARE(s.PixelAt(5, 5), Black);
        QCOMPARE(s.PixelAt(6, 6), Red);
        QCOMPARE(s.PixelAt(23, 23), Red);
        QCOMPARE(s.PixelAt(4, 4), Face);
        // The frame runs along all four sides, not only through the corners.
        QCOMPARE(s.PixelAt(14, 5), Black);
        QCOMPARE(s.PixelAt(14, 24), Black);
        QCOMPARE(s.PixelAt(5, 14), Black);
        QCOMPARE(s.PixelAt(24, 14), Black);
        QCOMPARE(s.PixelAt(14, 14), Red);
        QCOMPARE(touched, (QList<QRegion>{QRect(5, 5, 20, 20), QRect(5, 5, 20, 20)}));
        // At double density every logical pixel is two device pixels: the frame stays crisp.
        if (dpr == 2.0) {
            QCOMPARE(QColor(s.Image().pixel(49, 49)), Black);
            QCOMPARE(QColor(s.Image().pixel(48, 48)), Black);
            QCOMPARE(QColor(s.Image().pixel(47, 47)), Red);
        }
    }

    // A cell is a coloured square framed in black, device pixel for device pixel, at every
    // density a screen may have, wherever its edges fall between device pixels; the well's
    // whole area is announced once however many cells it takes.
    void cellIsColourFramedInBlack_data() {
        QTest::addColumn<qreal>("dpr");
        for (const qreal dpr : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) QTest::newRow(qPrintable(QString::number(dpr))) << dpr;
    }
    void cellIsColourFramedInBlack() {
        QFETCH(qreal, dpr);
        Surface cells(DrawingSize, dpr, Face), framed(DrawingSize, dpr, Face);
        game::WellGrid grid;
        WellRenderer renderer(cells, grid);
        QList<QRegion> touched;
        cells.Changed = [&](const QRegion& r) { touched << r; };
        {
            Surface::Batch batch(cells);
            for (int r = 1; r <= game::LastPlayRow; ++r)
                for (int c = 1; c <= game::LastPlayColumn; ++c) {
                    renderer.DrawCell(WellCellRect(c, r), (r + c) % 2 ? game::Red : game::Blue);
                    framed.Fill(WellCellRect(c, r), (r + c) % 2 ? game::Red : game::Blue);
                    framed.Frame(WellCellRect(c, r), game::Black);
                }
        }
        QVERIFY(cells.Image() == framed.Image());
        QCOMPARE(touched, QList<QRegion>{WellArea});
    }

    void overlappingCopyReadsTheWholeSourceFirst_data() { AddDensityRows(); }
    void overlappingCopyReadsTheWholeSourceFirst() {
        QFETCH(qreal, dpr);
        Surface s(QSize(10, 40), dpr, Face);
        // Stripes of four colours, 10 rows each; copy rows 0..29 down by 10.
        const Colour colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
        for (int k = 0; k < 4; ++k) {
            s.Fill(QRect(0, 10 * k, 10, 10), colours[k]);
        }
        s.CopyRect(QRect(0, 10, 10, 30), QRect(0, 0, 10, 30));
        for (int k = 1; k < 4; ++k) QCOMPARE(s.PixelAt(5, 10 * k + 5), s.Resolve(colours[k - 1]));
        QCOMPARE(s.PixelAt(5, 5), s.Resolve(colours[0]));
        // The last device row of each stripe came along too.
        for (int k = 1; k < 4; ++k)
            QCOMPARE(QColor(s.Image().pixel(5, qRound(dpr * (10 * k + 10)) - 1)), s.Resolve(colours[k - 1]));
    }

    // Blanks, erasures and copies of blanks on a surface that has had no colour yet show the
    // button face and are announced all the same; the first colours then land exactly as on a
    // surface that has been drawn on before.
    void blanksBeforeTheFirstColourChangeNothing_data() { AddDensityRows(); }
    void blanksBeforeTheFirstColourChangeNothing() {
        QFETCH(qreal, dpr);
        Surface fresh(QSize(40, 40), dpr, Face), used(QSize(40, 40), dpr, Face);
        used.Fill(QRect(0, 0, 40, 40), game::Red);
        QList<QRegion> touched;
        fresh.Changed = [&](const QRegion& r) { touched << r; };
        for (Surface* s : {&fresh, &used}) {
            s->Fill(QRect(0, 0, 40, 40), WindowFace);
            s->Frame(QRect(2, 2, 10, 10), WindowFace);
            s->CopyRect(QRect(20, 20, 10, 10), QRect(0, 0, 10, 10));
            s->Reset();
        }
        QCOMPARE(touched, (QList<QRegion>{QRect(0, 0, 40, 40), QRect(2, 2, 10, 10), QRect(20, 20, 10, 10)}));
        QCOMPARE(PixelsOtherThan(fresh, QRect(0, 0, 40, 40), Face), 0);
        for (Surface* s : {&fresh, &used}) {
            s->Frame(QRect(5, 5, 20, 20), game::Black);
            s->CopyRect(QRect(15, 15, 20, 20), QRect(5, 5, 20, 20));
        }
        QCOMPARE(fresh.Image(), used.Image());
        QCOMPARE(fresh.PixelAt(34, 34), Black);
        QCOMPARE(fresh.PixelAt(10, 10), Face);
    }

    // The button face is the desktop's colour of the moment: a change of scheme turns every
    // pixel that shows it, whether never drawn, erased, or carried down by a copy, and leaves
    // the drawn colours alone.
    void buttonFaceFollowsTheDesktop_data() { AddDensityRows(); }
    void buttonFaceFollowsTheDesktop() {
        QFETCH(qreal, dpr);
        Surface s(QSize(40, 60), dpr, Face);
        s.Fill(QRect(0, 0, 40, 20), game::Red);
        s.Fill(QRect(10, 0, 10, 20), WindowFace);               // erased inside the red band
        s.CopyRect(QRect(0, 20, 40, 20), QRect(0, 0, 40, 20));  // the band, hole and all, one row down
        const QColor dark(0x35, 0x35, 0x35);
        s.SetButtonFace(dark);
        s.Fill(QRect(30, 0, 10, 20), WindowFace);  // erased after the change
        for (int y : {5, 25}) {
            QCOMPARE(s.PixelAt(5, y), Red);
            QCOMPARE(s.PixelAt(15, y), dark);
        }
        QCOMPARE(s.PixelAt(35, 5), dark);
        QCOMPARE(s.PixelAt(35, 25), Red);
        QCOMPARE(s.PixelAt(20, 50), dark);  // never drawn
        QCOMPARE(s.Resolve(WindowFace), dark);
    }

    void timerRestartsOnlyOnRealChanges() {
        GameTimer t(930);
        QVERIFY(!t.Active());
        t.SetEnabled(true);
        QCOMPARE(t.Starts(), 1);
        t.SetEnabled(true);  // enabling an enabled timer keeps its period running
        t.SetInterval(930);  // the same period too
        QCOMPARE(t.Starts(), 1);
        t.SetInterval(868);
        QCOMPARE(t.Starts(), 2);
        t.SetInterval(0);  // never ticks
        QVERIFY(t.Enabled());
        QVERIFY(!t.Active());
        t.SetInterval(-62);
        QVERIFY(!t.Active());
        t.SetInterval(62);
        QVERIFY(t.Active());
        t.SetEnabled(false);
        QVERIFY(!t.Active());
        t.SetInterval(100);  // a disabled timer does not start
        QVERIFY(!t.Active());
    }

    void cellGeometry() {
        QCOMPARE(WellCellRect(1, 1), QRect(QPoint(5, 5), QPoint(24, 24)));
        QCOMPARE(WellCellRect(14, 25), QRect(QPoint(265, 485), QPoint(284, 504)));
        QCOMPARE(PreviewCellRect(0, 0), QRect(QPoint(296, 110), QPoint(315, 129)));
        QCOMPARE(PreviewCellRect(3, 3), QRect(QPoint(356, 170), QPoint(375, 189)));
    }

    void movesLeaveOnlyTheLeadingEdgeBlanked_data() {
        QTest::addColumn<int>("rot");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("horizontal bar moved right") << 1 << 1 << 0;
        QTest::newRow("horizontal bar moved left") << 1 << -1 << 0;
        QTest::newRow("vertical bar moved down") << 2 << 0 << 1;
    }
    void movesLeaveOnlyTheLeadingEdgeBlanked() {
        QFETCH(int, rot);
        QFETCH(int, dx);
        QFETCH(int, dy);
        Surface s(QSize(736, 512), 1.0, Face);
        game::WellGrid grid;
        WellRenderer renderer(s, grid);
        game::Piece bar = PieceAt(Bar, rot, 5, 5);
        renderer.MovePiece(bar, bar.column, bar.row, false);
        renderer.MovePiece(bar, 5 + dx, 5 + dy, true);
        if (rot == 1) {
            QCOMPARE(RowState(s, 5, 3, 10), dx > 0 ? QString("...xxxx.") : QString(".xxxx..."));
        } else {
            QString column;
            for (int r = 4; r <= 10; ++r) column += QLatin1Char(CellState(s, WellCellRect(5, r)));
            QCOMPARE(column, QString("..xxxx."));
        }
    }

    void rotationDrawsOnlyTheChangedCells_data() {
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const int turns[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
        for (int piece = 0; piece < game::PieceCount; ++piece)
            for (const auto& turn : turns)
                QTest::addRow("%s from view %d to %d", PieceNames[piece], turn[0], turn[1])
                    << piece << turn[0] << turn[1];
    }
    void rotationDrawsOnlyTheChangedCells() {
        QFETCH(int, piece);
        QFETCH(int, from);
        QFETCH(int, to);
        Surface s(QSize(736, 512), 1.0, Face);
        game::WellGrid grid;
        WellRenderer renderer(s, grid);
        game::Piece turned = PieceAt(piece, from, 3, 3, game::Blue);
        renderer.MovePiece(turned, turned.column, turned.row, false);
        turned.rotation = static_cast<std::uint8_t>(to);
        QList<QRegion> touched;
        s.Changed = [&](const QRegion& r) { touched << r; };
        renderer.DrawRotated(turned);
        // The box and the cells around it show the new view and nothing of the old one.
        int drawn = 0, erased = 0;
        QRegion changed;
        for (int r = 2; r <= 7; ++r) {
            QString expected;
            for (int c = 2; c <= 7; ++c) {
                const int i = r - 3, j = c - 3;
                const bool inBox = i >= 0 && i < 4 && j >= 0 && j < 4;
                const bool now = inBox && turned.CellOf(to, i, j);
                const bool before = inBox && turned.CellOf(from, i, j);
                drawn += now && !before;
                erased += before && !now;
                if (now != before) changed += WellCellRect(c, r);
                expected += QLatin1Char(now ? 'x' : '.');
            }
            QCOMPARE(RowState(s, r, 2, 7, Blue), expected);
        }
        // Only the changed cells are touched, and announced once for the whole turn. Between
        // equal views (the square's) nothing is drawn at all.
        QCOMPARE(changed.rectCount() == 0, drawn + erased == 0);
        QCOMPARE(touched, changed.isEmpty() ? QList<QRegion>{} : QList<QRegion>{changed});
    }

    void firstDrawingBlanksNothing() {
        Surface s(QSize(736, 512), 1.0, Face);
        game::WellGrid grid;
        WellRenderer renderer(s, grid);
        game::Piece under = PieceAt(Bar, 1, 3, 3, game::Blue);
        renderer.MovePiece(under, under.column, under.row, false);
        game::Piece square = PieceAt(Square, 1, 3, 3);
        renderer.MovePiece(square, square.column, square.row, false);
        QCOMPARE(s.PixelAt(WellCellRect(3, 3).left() + 5, WellCellRect(3, 3).top() + 5), QColor(0, 0, 255));
    }

    void previewShowsTheNextPieceFromItsCorner_data() {
        QTest::addColumn<int>("piece");
        for (int piece = 0; piece < game::PieceCount; ++piece) QTest::addRow("%s", PieceNames[piece]) << piece;
    }
    void previewShowsTheNextPieceFromItsCorner() {
        QFETCH(int, piece);
        Surface s(QSize(736, 512), 1.0, Face);
        game::WellGrid grid;
        WellRenderer renderer(s, grid);
        // The piece before it was a bar, which reaches the box's right edge.
        renderer.DrawNext(PieceAt(Bar, 1, 0, 0, game::Red));
        // Where the piece will fall makes no difference to the box.
        const game::Piece next = PieceAt(piece, 1, 6, 1, game::Blue);
        renderer.DrawNext(next);
        // Laid out from the box's top-left cell as the view reads, in the colour it will fall
        // in; the rest of the box is blank to the last pixel.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const QRect cell = PreviewCellRect(i, j);
                if (next.Cell(i, j)) {
                    QCOMPARE(CellState(s, cell, Blue), 'x');
                } else {
                    QCOMPARE(PixelsOtherThan(s, cell, Face), 0);
                }
            }
    }

    void blankingEmptiesTheWellAndThePreview() {
        Surface s(QSize(736, 512), 1.0, Face);
        game::WellGrid grid;
        WellRenderer renderer(s, grid);
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 14; ++c) renderer.DrawCell(WellCellRect(c, r), game::Red);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) renderer.DrawCell(PreviewCellRect(i, j), game::Red);
        renderer.BlankWell();
        QCOMPARE(PixelsOtherThan(s, QRect(QPoint(5, 5), QPoint(284, 504)), Face), 0);
        QCOMPARE(PixelsOtherThan(s, QRect(QPoint(296, 110), QPoint(375, 189)), Face), 0);
    }

    void copyLinesDownMovesRowsAndBlanksRowOne_data() {
        QTest::addColumn<int>("r");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("row 2") << 2 << 1.0;
        QTest::newRow("row 25") << 25 << 1.0;
        QTest::newRow("row 13 at one and a half density") << 13 << 1.5;
        QTest::newRow("row 25 at one and a quarter density") << 25 << 1.25;
        QTest::newRow("row 25 at double density") << 25 << 2.0;
    }
    void copyLinesDownMovesRowsAndBlanksRowOne() {
        QFETCH(int, r);
        QFETCH(qreal, dpr);
        Surface s(QSize(736, 512), dpr, Face);
        game::WellGrid grid;
        WellRenderer renderer(s, grid);
        // A cell in every row above r, in the column of the row's number.
        for (int row = 1; row < r; ++row) renderer.DrawCell(WellCellRect(1 + (row % 14), row), game::Red);
        QList<QRegion> touched;
        s.Changed = [&](const QRegion& region) { touched << region; };
        renderer.CopyLinesDown(r);
        // One announcement: the rows carried down and the blanked row 1 above them.
        QCOMPARE(touched, QList<QRegion>{QRect(QPoint(5, 5), QPoint(284, 20 * r + 4))});
        for (int row = 1; row < r; ++row) QCOMPARE(CellState(s, WellCellRect(1 + (row % 14), row + 1)), 'x');
        QCOMPARE(RowState(s, 1, 1, 14), QString(14, QLatin1Char('.')));
        // Device pixel for device pixel, the well shows what drawing every cell one row lower
        // shows: no seam and no smear, also where a cell's edge falls between device pixels.
        Surface lower(QSize(736, 512), dpr, Face);
        WellRenderer lowerRenderer(lower, grid);
        for (int row = 1; row < r; ++row) lowerRenderer.DrawCell(WellCellRect(1 + (row % 14), row + 1), game::Red);
        QVERIFY(s.Image() == lower.Image());
    }

    void repaintOutsideAGameDrawsOnlySettledCells() {
        Surface s(QSize(736, 512), 1.0, Face);
        game::WellGrid grid;
        game::InitWalls(grid);
        // Settled cells out to the well's four corners, each in the colour the grid holds.
        const struct {
            int c, r;
            Colour colour;
        } settled[] = {{4, 20, game::Red},
                       {1, 1, game::Green},
                       {14, 1, game::Yellow},
                       {1, 25, game::Fuchsia},
                       {14, 25, game::White}};
        for (const auto& cell : settled) {
            grid.SetWell(cell.c, cell.r, 1);
            grid.SetWellColour(cell.c, cell.r, cell.colour);
        }
        WellRenderer renderer(s, grid);
        // A cell on the screen that the grid does not hold: the well is not blanked first.
        renderer.DrawCell(WellCellRect(10, 10), game::Red);
        game::Piece current = PieceAt(Bar, 1, 6, 1), next = PieceAt(Square, 1, 0, 0);
        renderer.RepaintWell(false, current, next);
        for (const auto& cell : settled)
            QCOMPARE(CellState(s, WellCellRect(cell.c, cell.r), s.Resolve(cell.colour)), 'x');
        QCOMPARE(CellState(s, WellCellRect(10, 10)), 'x');
        QCOMPARE(RowState(s, 1, 2, 13), QString(12, QLatin1Char('.')));
        QCOMPARE(CellState(s, PreviewCellRect(0, 1)), '.');
        renderer.RepaintWell(true, current, next);
        QCOMPARE(RowState(s, 1, 5, 10), QString(".xxxx."));
        QCOMPARE(CellState(s, PreviewCellRect(0, 1)), 'x');
        QCOMPARE(CellState(s, PreviewCellRect(0, 0)), '.');
        QCOMPARE(int(current.column), 6);
        QCOMPARE(int(current.row), 1);
    }
};

int RunGameFlowTests(int argc, char** argv);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    return testing_support::RunSuites(
        argc, argv, {{"PlayDrawing", testing_support::Run<PlayDrawing>}, {"GameFlow", RunGameFlowTests}});
}

#include "test_play.moc"
