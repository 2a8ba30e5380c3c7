// The drawing surface, the timer rules and the renderer's pixels.
#include <QtTest>

#include "play/gametimer.h"
#include "play/renderer.h"
#include "play/surface.h"

using namespace play;

namespace {

const QColor Face(0xEF, 0xEF, 0xEF);
const QColor Black(0, 0, 0);
const QColor Red(0xFF, 0, 0);

enum { Square = 0, Bar = 1, T = 2 };

game::TFigure Piece(int index, int rot, int x, int y, TColor color = game::clRed) {
    game::TFigure f = game::Figures[index];
    f.Rot = static_cast<std::uint8_t>(rot);
    f.X = static_cast<std::uint8_t>(x);
    f.Y = static_cast<std::uint8_t>(y);
    f.Color = color;
    return f;
}

// What a cell shows: 'x' a drawn cell (red fill, black ring), '.' blank, '?' anything else.
char CellState(const Surface& s, const QRect& cell) {
    const QColor corner = s.PixelAt(cell.left(), cell.top());
    const QColor inner = s.PixelAt(cell.left() + 1, cell.top() + 1);
    const QColor far = s.PixelAt(cell.right(), cell.bottom());
    if (corner == Black && far == Black && inner == Red && s.PixelAt(cell.right() - 1, cell.bottom() - 1) == Red) return 'x';
    if (corner == Face && inner == Face && far == Face) return '.';
    return '?';
}

QString RowState(const Surface& s, int r, int fromColumn, int toColumn) {
    QString out;
    for (int c = fromColumn; c <= toColumn; ++c) out += QLatin1Char(CellState(s, WellCellRect(c, r)));
    return out;
}

}  // namespace

class PlayDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { game::InitFigures(); }

    void fillAndFrameKeepToTheirRectangle_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("normal density") << 1.0;
        QTest::newRow("double density") << 2.0;
    }
    void fillAndFrameKeepToTheirRectangle() {
        QFETCH(qreal, dpr);
        Surface s(QSize(40, 40), dpr, Face);
        QList<QRect> touched;
        s.Changed = [&](const QRect& r) { touched << r; };
        s.SetBrushColor(game::clRed);
        s.FillRect(5, 5, 25, 25);
        s.SetBrushColor(game::clBlack);
        s.FrameRect(5, 5, 25, 25);
        // Right and bottom edges are exclusive: pixel 25 is untouched, 24 is the frame.
        QCOMPARE(s.PixelAt(24, 24), Black);
        QCOMPARE(s.PixelAt(25, 24), Face);
        QCOMPARE(s.PixelAt(24, 25), Face);
        QCOMPARE(s.PixelAt(5, 5), Black);
        QCOMPARE(s.PixelAt(6, 6), Red);
        QCOMPARE(s.PixelAt(23, 23), Red);
        QCOMPARE(s.PixelAt(4, 4), Face);
        QCOMPARE(touched, (QList<QRect>{QRect(5, 5, 20, 20), QRect(5, 5, 20, 20)}));
        // At double density every logical pixel is two device pixels: the frame stays crisp.
        if (dpr == 2.0) {
            QCOMPARE(QColor(s.Image().pixel(49, 49)), Black);
            QCOMPARE(QColor(s.Image().pixel(48, 48)), Black);
            QCOMPARE(QColor(s.Image().pixel(47, 47)), Red);
        }
    }

    void overlappingCopyReadsTheWholeSourceFirst() {
        Surface s(QSize(10, 40), 1.0, Face);
        // Stripes of four colours, 10 rows each; copy rows 0..29 down by 10.
        const TColor colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
        for (int k = 0; k < 4; ++k) {
            s.SetBrushColor(colours[k]);
            s.FillRect(0, 10 * k, 10, 10 * k + 10);
        }
        s.CopyRect(QRect(0, 10, 10, 30), QRect(0, 0, 10, 30));
        for (int k = 1; k < 4; ++k) QCOMPARE(s.PixelAt(5, 10 * k + 5), s.Resolve(colours[k - 1]));
        QCOMPARE(s.PixelAt(5, 5), s.Resolve(colours[0]));
    }

    // The button face is the desktop's colour of the moment: a change of scheme turns every
    // pixel that shows it, whether never drawn, erased, or carried down by a copy, and leaves
    // the drawn colours alone.
    void buttonFaceFollowsTheDesktop_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("normal density") << 1.0;
        QTest::newRow("double density") << 2.0;
    }
    void buttonFaceFollowsTheDesktop() {
        QFETCH(qreal, dpr);
        Surface s(QSize(40, 60), dpr, Face);
        s.SetBrushColor(game::clRed);
        s.FillRect(0, 0, 40, 20);
        s.SetBrushColor(clBtnFace);
        s.FillRect(10, 0, 20, 20);   // erased inside the red band
        s.CopyRect(QRect(0, 20, 40, 20), QRect(0, 0, 40, 20));  // the band, hole and all, one row down
        const QColor dark(0x35, 0x35, 0x35);
        s.SetButtonFace(dark);
        s.SetBrushColor(clBtnFace);
        s.FillRect(30, 0, 40, 20);   // erased after the change
        for (int y : {5, 25}) {
            QCOMPARE(s.PixelAt(5, y), Red);
            QCOMPARE(s.PixelAt(15, y), dark);
        }
        QCOMPARE(s.PixelAt(35, 5), dark);
        QCOMPARE(s.PixelAt(35, 25), Red);
        QCOMPARE(s.PixelAt(20, 50), dark);  // never drawn
        QCOMPARE(s.Resolve(clBtnFace), dark);
    }

    void timerRestartsOnlyOnRealChanges() {
        GameTimer t(930);
        QVERIFY(!t.Active());
        t.SetEnabled(true);
        QCOMPARE(t.Starts(), 1);
        t.SetEnabled(true);    // enabling an enabled timer keeps its period running
        t.SetInterval(930);    // the same period too
        QCOMPARE(t.Starts(), 1);
        t.SetInterval(868);
        QCOMPARE(t.Starts(), 2);
        t.SetInterval(0);      // never ticks
        QVERIFY(t.Enabled());
        QVERIFY(!t.Active());
        t.SetInterval(-62);
        QVERIFY(!t.Active());
        t.SetInterval(62);
        QVERIFY(t.Active());
        t.SetEnabled(false);
        QVERIFY(!t.Active());
        t.SetInterval(100);    // a disabled timer does not start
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
        game::TFigure bar = Piece(Bar, rot, 5, 5);
        renderer.MoveFigure(bar, 0, 0, false);
        if (dx < 0) {
            renderer.MoveFigureLeft(bar, dx, dy, true);
        } else {
            renderer.MoveFigure(bar, dx, dy, true);
        }
        QCOMPARE(int(bar.X), 5 + dx);
        QCOMPARE(int(bar.Y), 5 + dy);
        if (rot == 1) {
            QCOMPARE(RowState(s, 5, 3, 10), dx > 0 ? QString("...xxxx.") : QString(".xxxx..."));
        } else {
            QString column;
            for (int r = 4; r <= 10; ++r) column += QLatin1Char(CellState(s, WellCellRect(5, r)));
            QCOMPARE(column, QString("..xxxx."));
        }
        QCOMPARE(s.BrushColor(), game::clBlack);
    }

    void rotationDrawsOnlyTheChangedCells() {
        Surface s(QSize(736, 512), 1.0, Face);
        game::WellGrid grid;
        WellRenderer renderer(s, grid);
        // A square turns between equal views: nothing is drawn at all.
        game::TFigure square = Piece(Square, 2, 3, 3);
        int touched = 0;
        s.Changed = [&](const QRect&) { ++touched; };
        renderer.DrawRotated(square);
        QCOMPARE(touched, 0);
        QCOMPARE(s.BrushColor(), game::clBlack);
        // A T from view 1 (.#../###.) to view 2 (#.../##../#...): two cells go, two come.
        game::TFigure t = Piece(T, 1, 3, 3);
        renderer.MoveFigure(t, 0, 0, false);
        t.Rot = 2;
        touched = 0;
        renderer.DrawRotated(t);
        QCOMPARE(RowState(s, 3, 3, 5), QString("x.."));
        QCOMPARE(RowState(s, 4, 3, 5), QString("xx."));
        QCOMPARE(RowState(s, 5, 3, 5), QString("x.."));
        QCOMPARE(touched, 2 * 2 + 2 * 1);  // two cells drawn (fill and frame), two erased (fill)
        QCOMPARE(s.BrushColor(), game::clBlack);
    }

    void firstDrawingBlanksNothing() {
        Surface s(QSize(736, 512), 1.0, Face);
        game::WellGrid grid;
        WellRenderer renderer(s, grid);
        game::TFigure under = Piece(Bar, 1, 3, 3, game::clBlue);
        renderer.MoveFigure(under, 0, 0, false);
        game::TFigure square = Piece(Square, 1, 3, 3);
        renderer.MoveFigure(square, 0, 0, false);
        QCOMPARE(s.PixelAt(WellCellRect(3, 3).left() + 5, WellCellRect(3, 3).top() + 5), QColor(0, 0, 255));
    }

    void copyLinesDownMovesRowsAndBlanksRowOne_data() {
        QTest::addColumn<int>("r");
        QTest::newRow("row 2") << 2;
        QTest::newRow("row 25") << 25;
    }
    void copyLinesDownMovesRowsAndBlanksRowOne() {
        QFETCH(int, r);
        Surface s(QSize(736, 512), 1.0, Face);
        game::WellGrid grid;
        WellRenderer renderer(s, grid);
        // A cell in every row above r, in the column of the row's number.
        for (int row = 1; row < r; ++row) renderer.DrawCell(WellCellRect(1 + (row % 14), row), game::clRed);
        QList<QRect> touched;
        s.Changed = [&](const QRect& rect) { touched << rect; };
        renderer.CopyLinesDown(r);
        QCOMPARE(touched.first(), QRect(QPoint(5, 25), QPoint(284, 20 * r + 4)));
        for (int row = 1; row < r; ++row) QCOMPARE(CellState(s, WellCellRect(1 + (row % 14), row + 1)), 'x');
        QCOMPARE(RowState(s, 1, 1, 14), QString(14, QLatin1Char('.')));
        QCOMPARE(s.BrushColor(), game::clBlack);
    }

    void repaintOutsideAGameDrawsOnlySettledCells() {
        Surface s(QSize(736, 512), 1.0, Face);
        game::WellGrid grid;
        game::InitWalls(grid);
        grid.SetWell(4, 20, 1);
        grid.SetWellColor(4, 20, game::clRed);
        WellRenderer renderer(s, grid);
        game::TFigure current = Piece(Bar, 1, 6, 1), next = Piece(Square, 1, 0, 0);
        renderer.RepaintWell(false, current, next);
        QCOMPARE(CellState(s, WellCellRect(4, 20)), 'x');
        QCOMPARE(RowState(s, 1, 1, 14), QString(14, QLatin1Char('.')));
        QCOMPARE(CellState(s, PreviewCellRect(0, 1)), '.');
        renderer.RepaintWell(true, current, next);
        QCOMPARE(RowState(s, 1, 5, 10), QString(".xxxx."));
        QCOMPARE(CellState(s, PreviewCellRect(0, 1)), 'x');
        QCOMPARE(CellState(s, PreviewCellRect(0, 0)), '.');
        QCOMPARE(int(current.X), 6);
    }
};

QTEST_MAIN(PlayDrawing)
#include "test_play.moc"
