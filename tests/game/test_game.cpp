// The rules: the piece catalogue, the generator, collision, locking and row removal.
#include <QtTest>

#include <cmath>
#include <set>

#include "game/pieces.h"
#include "game/well.h"
#include "wellfixture.h"

using namespace game;

namespace {

// Cells of a view as a set of (row, column).
std::set<std::pair<int, int>> CellsOf(const Piece& f, int rot) {
    // The whole 4 by 4 box is scanned, so a view with extra or missing cells gives a set of
    // another size, and std::set orders pairs by row and then column, so two views compare equal
    // whatever order their cells were found in.
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (f.CellOf(rot, i, j)) cells.insert({i, j});
    return cells;
}

// A quarter turn clockwise, pushed back against the box's top-left corner.
std::set<std::pair<int, int>> TurnClockwise(const std::set<std::pair<int, int>>& cells) {
    std::set<std::pair<int, int>> turned;
    // Cell (i, j) goes to (j, 3 - i). For example, a bar along row 0 becomes column 3, rows 0 to
    // 3, and the shift below moves it back to column 0.
    for (auto [i, j] : cells) turned.insert({j, 3 - i});
    // The minimums start at 4, above any index in the box, so the first cell sets them; an empty
    // set gives an empty result.
    int minI = 4, minJ = 4;
    for (auto [i, j] : turned) {
        minI = std::min(minI, i);
        minJ = std::min(minJ, j);
    }
    std::set<std::pair<int, int>> placed;
    for (auto [i, j] : turned) placed.insert({i - minI, j - minJ});
    return placed;
}

// Copies the catalogue entry and places it; the casts to std::uint8_t wrap negative or over-255
// values rather than rejecting them.
Piece PieceAt(int index, int rot, int x, int y) {
    Piece f = Catalogue[index];
    f.rotation = static_cast<std::uint8_t>(rot);
    f.column = static_cast<std::uint8_t>(x);
    f.row = static_cast<std::uint8_t>(y);
    return f;
}

// Catalogue indices as these tests assume them.
enum { Square = 0, Bar = 1, T = 2, Z = 3, S = 4, L = 5, J = 6 };

// Sum of (observed - expected)^2 / expected. For example, counts {8, 6} against 7 give 1/7 + 1/7,
// about 0.286.
double ChiSquare(const std::vector<int>& counts, double expected) {
    double chi = 0;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

}  // namespace

// Each private slot is one QtTest test function, and a slot ending in _data supplies the rows for
// the test of the same name.
class GameRules : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Every entry must start at rotation 1 with box (0, 0) and colour 0, and each view must hold
    // exactly four cells written as '0' or '1'.
    void catalogueViewsHoldFourCellsInUnbrokenRuns() {
        for (int n = 0; n < PieceCount; ++n) {
            const Piece& f = Catalogue[n];
            QCOMPARE(f.rotation, 1);
            QCOMPARE(f.column, 0);
            QCOMPARE(f.row, 0);
            QCOMPARE(f.colour, 0u);
            for (int rot = 1; rot <= 4; ++rot) {
                const auto cells = CellsOf(f, rot);
                QCOMPARE(int(cells.size()), 4);
                // views is indexed from 0, so rotation rot is stored at rot - 1.
                for (char ch : f.views[rot - 1]) QVERIFY(ch == '0' || ch == '1');
                for (int i = 0; i < 4; ++i) {
                    int first = -1, last = -1, count = 0;
                    for (int j = 0; j < 4; ++j)
                        if (f.CellOf(rot, i, j)) {
                            if (first < 0) first = j;
                            last = j;
                            ++count;
                        }
                    // A row's cells are unbroken when their span equals their count. For example,
                    // cells at 0, 1 and 3 span 4 but count 3.
                    if (count) QCOMPARE(last - first + 1, count);
                }
                bool row0 = false, col0 = false;
                for (auto [i, j] : cells) {
                    row0 |= i == 0;
                    col0 |= j == 0;
                }
                // The square sits in columns 1 and 2 of its box, so it is held to its exact cells
                // instead of the touch-row-0-and-column-0 rule.
                if (n == Square) {
                    QCOMPARE(cells, (std::set<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 1}, {1, 2}}));
                } else {
                    QVERIFY2(row0 && col0, qPrintable(QString("piece %1 view %2").arg(n).arg(rot)));
                }
            }
        }
    }

    void eachRotationStepIsAQuarterTurnClockwise() {
        // Starts at 1 to skip the square, whose cells begin at column 1; TurnClockwise would shift
        // its turned cells to column 0, so they would not match.
        for (int n = 1; n < PieceCount; ++n)
            for (int rot = 1; rot <= 4; ++rot) {
                const std::uint8_t next = NextRotation(rot);
                QCOMPARE(CellsOf(Catalogue[n], next), TurnClockwise(CellsOf(Catalogue[n], rot)));
            }
        // The bar, Z and S alternate between two shapes; the square never changes.
        for (int n : {Bar, Z, S}) {
            QCOMPARE(CellsOf(Catalogue[n], 1), CellsOf(Catalogue[n], 3));
            QCOMPARE(CellsOf(Catalogue[n], 2), CellsOf(Catalogue[n], 4));
            QVERIFY(CellsOf(Catalogue[n], 1) != CellsOf(Catalogue[n], 2));
        }
        for (int rot = 2; rot <= 4; ++rot) QCOMPARE(CellsOf(Catalogue[Square], rot), CellsOf(Catalogue[Square], 1));
    }

    void nextRotationStepsOneToFourAndBack() {
        // Rotations 1 to 4 cycle, and the out-of-range values 5 and 0 both give 1.
        const int expected[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 1}, {0, 1}};
        for (auto [value, result] : expected) QCOMPARE(int(NextRotation(value)), result);
        std::uint8_t rot = 1;
        // Four steps from 1 must land back on 1.
        for (int k = 0; k < 4; ++k) rot = NextRotation(rot);
        QCOMPARE(int(rot), 1);
    }

    // 70000 draws each; the chi-square bounds are the 0.1 % points, so a fair generator
    // fails about once in a thousand seeds and a biased or constant one fails at once.
    void drawsAreUniformAndShapeAndColourIndependent() {
        // A fixed seed makes the result the same on every run.
        PieceRandom random;
        random.Seed(20261215);
        // 49000 is 7 × 7000, so each shape and each colour expects 7000 and each of the 49
        // shape-colour pairs expects 1000.
        const int pairs = 49000;
        std::vector<int> shapes(7), colours(7), joint(49);
        for (int k = 0; k < pairs; ++k) {
            const Piece f = RandomPiece(random);
            const std::uint32_t colour = RandomColour(random);
            int s = -1, c = -1;
            for (int n = 0; n < 7; ++n) {
                // A draw counts as shape n only if both its rotation-1 cells and its whole view
                // text match the catalogue; the colour must equal one of PieceColours.
                if (CellsOf(f, 1) == CellsOf(Catalogue[n], 1) && f.views == Catalogue[n].views) s = n;
                if (PieceColours[n] == colour) c = n;
            }
            // An unmatched shape or colour leaves -1 and fails here, before it could be used as an
            // index.
            QVERIFY(s >= 0 && c >= 0);
            ++shapes[s];
            ++colours[c];
            // Pair index is shape × 7 + colour. For example, shape 2 with colour 5 lands in cell
            // 19.
            ++joint[s * 7 + c];
        }
        QVERIFY2(ChiSquare(shapes, pairs / 7.0) < 22.46, "shapes not uniform");
        QVERIFY2(ChiSquare(colours, pairs / 7.0) < 22.46, "colours not uniform");
        QVERIFY2(ChiSquare(joint, pairs / 49.0) < 67.99, "colour depends on shape");
    }

    // A seed replays its draws; two games seeded from the clock, as every start is, do not
    // share theirs.
    void seedsReplayAndClockSeedsDiffer() {
        auto draws = [](PieceRandom& random) {
            std::vector<int> sequence;
            for (int k = 0; k < 20; ++k) sequence.push_back(random.Draw());
            return sequence;
        };
        // Two generators with the same seed must produce identical 20-draw sequences.
        PieceRandom a, b;
        a.Seed(1);
        b.Seed(1);
        QCOMPARE(draws(a), draws(b));
        PieceRandom first, second;
        first.SeedFromClock();
        second.SeedFromClock();
        // Relies on two back-to-back clock seeds differing.
        QVERIFY(draws(first) != draws(second));
    }

    void wallsAndFloorAfterInitWallsAndClearing() {
        // With two strings these are rows 24 and 25; row 25 fills columns 1, 3, ..., 13. Pass 0
        // checks the walls on a filled grid and pass 1 checks them after ClearWellGrid.
        WellGrid grid = WellFromRows({"##############", "#.#.#.#.#.#.#."});
        for (int pass = 0; pass < 2; ++pass) {
            for (int r = 1; r <= 26; ++r) {
                // Side walls are columns 0 and 15, rows 1 to 26.
                QCOMPARE(grid.Well(0, r), 1);
                QCOMPARE(grid.Well(15, r), 1);
            }
            // The floor is row 26 across all 16 columns, corners included.
            for (int c = 0; c <= 15; ++c) QCOMPARE(grid.Well(c, 26), 1);
            if (pass == 1)
                for (int c = 1; c <= 14; ++c)
                    for (int r = 1; r <= 25; ++r) QCOMPARE(grid.Well(c, r), 0);
            // The clear at the end of pass 0 is what pass 1 inspects; the second clear only leaves
            // an empty grid for the out-of-range checks.
            ClearWellGrid(grid);
        }
        // Outside the grid counts as occupied and is never read from memory.
        for (auto [c, r] : {std::pair{-1, 5}, {16, 5}, {5, 0}, {5, 27}, {-300, -300}}) QCOMPARE(grid.Well(c, r), 1);
    }

    // Each row places a piece's box at column x, row y and asks whether it fits after moving by
    // (dx, dy). Rotation cases give the piece its new rotation and use offset (0, 0).
    void collision_data() {
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("rot");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("fits");
        // The square's cells sit at box columns 1 and 2. Box 1 moved to 0 keeps them at columns 1
        // and 2, but box 0 moved to -1 puts one on wall column 0, and box 12 moved to 13 puts one
        // on wall column 15.
        QTest::newRow("square reaches the wall with its box at column 0")
            << int(Square) << 1 << 1 << 10 << -1 << 0 << true;
        QTest::newRow("square cannot go past the left wall") << int(Square) << 1 << 0 << 10 << -1 << 0 << false;
        QTest::newRow("square stands at column 13 against the right wall")
            << int(Square) << 1 << 12 << 10 << 1 << 0 << false;
        QTest::newRow("vertical bar in column 14 cannot turn horizontal")
            << int(Bar) << 1 << 14 << 10 << 0 << 0 << false;
        QTest::newRow("vertical bar in column 11 can turn horizontal") << int(Bar) << 1 << 11 << 10 << 0 << 0 << true;
        QTest::newRow("horizontal bar on row 25 cannot turn vertical") << int(Bar) << 2 << 5 << 25 << 0 << 0 << false;
        QTest::newRow("horizontal bar on row 25 cannot move down") << int(Bar) << 1 << 5 << 25 << 0 << 1 << false;
        QTest::newRow("horizontal bar on row 24 moves down") << int(Bar) << 1 << 5 << 24 << 0 << 1 << true;
        QTest::newRow("T resting on a locked cell cannot move down") << int(T) << 1 << 3 << 21 << 0 << 1 << false;
        QTest::newRow("T in open space moves right") << int(T) << 1 << 4 << 18 << 1 << 0 << true;
        QTest::newRow("rotation into a locked cell is refused") << int(L) << 2 << 3 << 21 << 0 << 0 << false;
        QTest::newRow("spawn place free") << int(Square) << 1 << 6 << 1 << 0 << 0 << true;
    }

    void collision() {
        QFETCH(int, piece);
        QFETCH(int, rot);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, fits);
        // A locked cell at column 4, row 23.
        const WellGrid grid = WellFromRows({"...#..........", "..............", ".............."});
        // Fits receives the box position and the move separately, so the same placed piece serves
        // every offset.
        const Piece f = PieceAt(piece, rot, x, y);
        QCOMPARE(Fits(grid, f, dx, dy), fits);
    }

    void lockingWritesExactlyTheFourCells() {
        // The 'a' is a locked cell at column 1, row 24, which must survive the write.
        WellGrid grid = WellFromRows({"a.............", ".............."});
        const WellGrid before = grid;
        Piece f = PieceAt(J, 2, 6, 22);  // .#.. / .#.. / ##..
        f.colour = 'J';
        // The position is passed explicitly rather than read from the piece.
        WritePiece(grid, f, f.column, f.row);
        // Every cell is compared, walls and floor included, so writing anything beyond the four
        // cells, or changing the 'a', fails.
        for (int c = 0; c <= 15; ++c)
            for (int r = 1; r <= 26; ++r) {
                // Rotation 2 at box (6, 22) covers column 7, rows 22 to 24, plus column 6, row 24.
                const bool mine = (c == 7 && r >= 22 && r <= 24) || (c == 6 && r == 24);
                QCOMPARE(grid.Well(c, r), mine ? 1 : before.Well(c, r));
                QCOMPARE(grid.WellColour(c, r), mine ? std::uint32_t('J') : before.WellColour(c, r));
            }
    }

    void pointsTable() {
        // Clearing one to four rows scores 10, 25, 40 and 55, and zero rows score nothing.
        const int table[][2] = {{0, 0}, {10, 10}, {20, 25}, {30, 40}, {40, 55}};
        for (auto [raw, points] : table) QCOMPARE(LinePoints(raw), points);
    }

    // The six strings are rows 20 to 25. y is the box's top row; the data shows that rows y + 1 to
    // y + 4 are tested, cut off at row 25. removed lists the rows reported to the callback in
    // ascending order, and after is rows 20 to 25 afterwards.
    void rowRemoval_data() {
        QTest::addColumn<std::vector<std::string>>("well");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("points");
        QTest::addColumn<std::vector<int>>("removed");
        QTest::addColumn<std::vector<std::string>>("after");
        using V = std::vector<std::string>;
        // Rows 20..25 in each case.
        QTest::newRow("no full row changes nothing")
            << V{"..............", "..............", "..............",
                 "..............", "aaaaaaaaaaaaa.", "bbbbbbb.bbbbbb"}
            << 21 << 0 << std::vector<int>{} << V{"..............", "..............", "..............",
                                                  "..............", "aaaaaaaaaaaaa.", "bbbbbbb.bbbbbb"};
        // With y 21, rows 22 to 25 are removed and the 'c' on row 20 drops four rows, to 24.
        QTest::newRow("four rows at once give 55")
            << V{"c.............", "..............", "aaaaaaaaaaaaaa",
                 "bbbbbbbbbbbbbb", "cccccccccccccc", "dddddddddddddd"}
            << 21 << 55 << std::vector<int>{22, 23, 24, 25} << V{"..............", "..............", "..............",
                                                                 "..............", "c.............", ".............."};
        // The x row lies between the two removed rows, so only the removal of row 22 moves it
        // down, from 21 to 22. The y row below both stays on 23.
        QTest::newRow("rows 20 and 22 apart give 25 and keep the row between")
            << V{"aaaaaaaaaaaaaa", "x.x.x.x.......", "bbbbbbbbbbbbbb",
                 "..y...........", "..............", ".............."}
            << 19 << 25 << std::vector<int>{20, 22} << V{"..............", "..............", "x.x.x.x.......",
                                                         "..y...........", "..............", ".............."};
        QTest::newRow("band from y 22 reaches row 25")
            << V{"..............", "..............", "..............",
                 "..............", "..............", "aaaaaaaaaaaaaa"}
            << 22 << 10 << std::vector<int>{25} << V{"..............", "..............", "..............",
                                                     "..............", "..............", ".............."};
        QTest::newRow("row above the band is not tested")
            << V{"..............", "aaaaaaaaaaaaaa", "..............",
                 "..............", "..............", ".............."}
            << 22 << 0 << std::vector<int>{} << V{"..............", "aaaaaaaaaaaaaa", "..............",
                                                  "..............", "..............", ".............."};
        QTest::newRow("row five below the box's top is not tested")
            << V{"..............", "..............", "..............",
                 "..............", "aaaaaaaaaaaaaa", ".............."}
            << 19 << 0 << std::vector<int>{} << V{"..............", "..............", "..............",
                                                  "..............", "aaaaaaaaaaaaaa", ".............."};
        QTest::newRow("y beyond 25 scans nothing")
            << V{"..............", "..............", "..............",
                 "..............", "..............", "aaaaaaaaaaaaaa"}
            << 26 << 0 << std::vector<int>{} << V{"..............", "..............", "..............",
                                                  "..............", "..............", "aaaaaaaaaaaaaa"};
    }

    void rowRemoval() {
        QFETCH(std::vector<std::string>, well);
        QFETCH(int, y);
        QFETCH(int, points);
        QFETCH(std::vector<int>, removed);
        QFETCH(std::vector<std::string>, after);
        // WellFromRows takes const char pointers; they stay valid because `well` outlives the
        // call.
        WellGrid grid = WellFromRows(
            {well[0].c_str(), well[1].c_str(), well[2].c_str(), well[3].c_str(), well[4].c_str(), well[5].c_str()});
        std::vector<int> seen;
        // The return value is the points for the rows removed; the lambda records each row number
        // the call reports.
        QCOMPARE(RemoveFullRows(grid, y, [&](int r) { seen.push_back(r); }), points);
        QCOMPARE(seen, removed);
        QCOMPARE(RowsOf(grid, 20), after);
        // Rows pulled down from the top must leave the interior of rows 1 to 19 empty.
        for (int r = 1; r < 20; ++r)
            for (int c = 1; c <= 14; ++c) QCOMPARE(grid.Well(c, r), 0);
        // Removing rows must not shift the right wall.
        for (int r = 1; r <= 26; ++r) QCOMPARE(grid.Well(15, r), 1);
    }

    // The call made as a piece spawns (y 0) scans rows 2 to 4; row 1 is never removed.
    void topRowsAtSpawn() {
        WellGrid grid;
        InitWalls(grid);
        // Rows 1, 4 and 5 are filled; the y-0 band covers only row 4 of these.
        for (int r : {1, 4, 5})
            for (int c = 1; c <= 14; ++c) grid.SetWell(c, r, 1);
        std::vector<int> seen;
        // One row gives 10 points.
        QCOMPARE(RemoveFullRows(grid, 0, [&](int r) { seen.push_back(r); }), 10);
        QCOMPARE(seen, std::vector<int>{4});
        // Row 1 moved down to row 2, row 1 is empty, row 5 was outside the band.
        for (int c = 1; c <= 14; ++c) {
            QCOMPARE(grid.Well(c, 1), 0);
            QCOMPARE(grid.Well(c, 2), 1);
            QCOMPARE(grid.Well(c, 3), 0);
            QCOMPARE(grid.Well(c, 4), 0);
            QCOMPARE(grid.Well(c, 5), 1);
        }
        // A full row 1 alone earns nothing whatever the band.
        for (int y : {0, 1}) {
            WellGrid top;
            InitWalls(top);
            for (int c = 1; c <= 14; ++c) top.SetWell(c, 1, 1);
            // An empty callback is passed; no row is removed here, so it is never called.
            QCOMPARE(RemoveFullRows(top, y, {}), 0);
            // Row 1 stays set whichever band is used.
            QCOMPARE(top.Well(5, 1), 1);
        }
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating an application object, since none of these
// checks need widgets.
QTEST_APPLESS_MAIN(GameRules)
#include "test_game.moc"
