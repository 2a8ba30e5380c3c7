// What the main window looks like: the picture over its bevel, the cover's edges, the Pause
// button while a game is halted, and the desktop's colours.
#include "mainwindowfixture.h"

using namespace window_tests;

namespace {

// A dark desktop scheme as a platform theme hands it over; its link colour is too dark to
// read on its window colour.
QPalette DarkScheme() {
    QPalette p;
    const QColor face(0x35, 0x35, 0x35), light(0xF0, 0xF0, 0xF0);
    for (auto role : {QPalette::Window, QPalette::Button}) p.setColor(role, face);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) p.setColor(role, light);
    p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::Light, QColor(0x55, 0x55, 0x55));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x2C, 0x2C, 0x2C));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::Link, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    return p;
}

// A colour as a pixel on the screen holds it: eight bits a channel, no alpha.
QColor Shown(QColor c) { return QColor(c.rgb()); }

// The client area as the player sees it, children included, read in logical pixels.
struct Shot {
    QImage image;
    explicit Shot(MainWindow& w) : image(w.Panel()->grab().toImage().convertToFormat(QImage::Format_RGB32)) {}
    QColor At(int x, int y) const {
        const qreal dpr = image.devicePixelRatio();
        return QColor(image.pixel(int(x * dpr), int(y * dpr)));
    }
    // 'x' a cell drawn in `fill` inside its black ring, '.' a cell all in `face`, '?' else.
    char Cell(const QRect& cell, QColor fill, QColor face) const {
        const QColor corner = At(cell.left(), cell.top()), far = At(cell.right(), cell.bottom());
        const QColor inner = At(cell.left() + 1, cell.top() + 1), middle = At(cell.center().x(), cell.center().y());
        if (corner == Qt::black && far == Qt::black && inner == fill && middle == fill) return 'x';
        if (corner == face && far == face && inner == face && middle == face) return '.';
        return '?';
    }
};

}  // namespace

// What the window looks like: the bevels, the cover's edges and the desktop's colours.
class WindowLooks : public QObject {
    Q_OBJECT
    QPalette desktop;

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        desktop = QApplication::palette();
    }
    void cleanup() {
        QApplication::setPalette(desktop);
        QApplication::processEvents();
    }

    // The picture is drawn over its lowered bevel: where a picture is smaller than the area
    // the bevel shows, dark on the top and left, light on the bottom and right.
    void pictureOverItsBevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("edges");  // left, top, right, bottom: bevel Dark, Light or Picture
        QTest::newRow("picture 1, a column wider, hides the bevel") << 1 << "PPPP";
        QTest::newRow("picture 4, two columns narrower, shows it left and right") << 4 << "DPLP";
        QTest::newRow("picture 8, two rows shorter, shows it at the top and bottom") << 8 << "PDPL";
        QTest::newRow("picture 12, two rows shorter, shows it at the top and bottom") << 12 << "PDPL";
        QTest::newRow("picture 15, narrower and a row taller, shows it left and right") << 15 << "DPLP";
    }
    void pictureOverItsBevel() {
        QFETCH(int, level);
        QFETCH(QString, edges);
        Fixture f(Le32(16));
        MainWindow& w = *f.mainWindow;
        Child<QSlider>(w, "levelSlider")->setValue(level);
        f.Start({Bar, Red, Square, Blue});
        // Every point taken off the cover: the whole picture area shows.
        f.inside().SetCover(504, 0);
        const QImage picture = Child<rewards::PictureView>(w, "pictureView")->Picture();
        const QPoint offset((345 - picture.width()) / 2, (500 - picture.height()) / 2);
        const Shot shot(w);
        const QPoint probes[4] = {{384, 250}, {556, 4}, {728, 250}, {556, 503}};
        for (int k = 0; k < 4; ++k) {
            const QPoint at = probes[k];
            QColor expected;
            switch (edges[k].toLatin1()) {
            case 'D': expected = Shown(w.palette().color(QPalette::Dark)); break;
            case 'L': expected = Shown(w.palette().color(QPalette::Light)); break;
            default: expected = QColor(picture.pixel(at - QPoint(384, 4) - offset)); break;
            }
            QVERIFY2(shot.At(at.x(), at.y()) == expected,
                     qPrintable(QString("at (%1, %2): %3, expected %4")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(shot.At(at.x(), at.y()).name(), expected.name())));
        }
        // Just inside the bevel the picture is drawn.
        const QPoint inside(386, 6);
        QCOMPARE(shot.At(inside.x(), inside.y()), QColor(picture.pixel(inside - QPoint(384, 4) - offset)));
    }

    // The cover: a single line around a lowered outer and a raised inner bevel, the face
    // inside; it shrinks from the top and keeps its edges at its new top.
    void coverEdgesAsItShrinks() {
        Fixture f;
        MainWindow& w = *f.mainWindow;
        const QPalette pal = w.palette();
        const QColor line = Shown(pal.color(QPalette::Shadow)), dark = Shown(pal.color(QPalette::Dark));
        const QColor light = Shown(pal.color(QPalette::Light)), face = Shown(pal.color(QPalette::Window));
        // From the outside in, on each side, then the face.
        auto checkEdges = [&](const Shot& shot, int top) {
            const struct {
                const char* side;
                QPoint start, step;
                QColor colours[4];
            } sides[] = {
                {"left", {384, 300}, {1, 0}, {line, dark, light, face}},
                {"top", {556, top}, {0, 1}, {line, dark, light, face}},
                {"right", {728, 300}, {-1, 0}, {line, light, dark, face}},
                {"bottom", {556, 503}, {0, -1}, {line, light, dark, face}},
            };
            for (const auto& s : sides)
                for (int k = 0; k < 4; ++k) {
                    const QPoint at = s.start + k * s.step;
                    QVERIFY2(shot.At(at.x(), at.y()) == s.colours[k],
                             qPrintable(QString("%1 edge, pixel %2 from outside: %3, expected %4")
                                            .arg(s.side)
                                            .arg(k)
                                            .arg(shot.At(at.x(), at.y()).name(), s.colours[k].name())));
                }
        };
        checkEdges(Shot(w), 4);
        if (QTest::currentTestFailed()) return;
        QVERIFY(line != dark && dark != light && light != face);

        f.Start({Bar, Red, Square, Blue});
        f.FillRows(25, 25, 1);
        f.DropUprightBarInColumnOne();
        QCOMPARE(Child<QLabel>(w, "scoreReadout")->text(), QString("10"));
        QCOMPARE(Child<QFrame>(w, "pictureCover")->geometry(), QRect(384, 14, 345, 490));
        const Shot shot(w);
        checkEdges(shot, 14);
        // Above the cover the picture shows, exactly as far as the points took the cover.
        const QImage picture = Child<rewards::PictureView>(w, "pictureView")->Picture();
        for (int y = 4; y < 14; ++y) QCOMPARE(shot.At(556, y), QColor(picture.pixel(172, y - 4)));
    }

    // A halted game shows on its Pause button: it stays down while the gravity is off, as a
    // checked toggle, its face taking on some of the scheme's highlight under text that still
    // reads, and comes up again, exactly as it was, when the gravity runs.
    void thePauseButtonIsDownWhileHalted_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("russian");
        QTest::newRow("light scheme, in English") << false << false;
        QTest::newRow("light scheme, in Russian") << false << true;
        QTest::newRow("dark scheme, in English") << true << false;
        QTest::newRow("dark scheme, in Russian") << true << true;
    }
    void thePauseButtonIsDownWhileHalted() {
        QFETCH(bool, dark);
        QFETCH(bool, russian);
        if (dark) QApplication::setPalette(DarkScheme());
        Fixture f(Le32(3), russian ? QByteArray("[Options]\nLanguage=ru\n") : QByteArray());
        MainWindow& w = *f.mainWindow;
        QCOMPARE(Child<QToolButton>(w, "pauseButton")->text(), russian ? QString("Пауза") : QString("&Pause"));
        auto look = [&] {
            return Child<QToolButton>(w, "pauseButton")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QString shots = qEnvironmentVariable("MORVANE_SHOTS");
        auto keep = [&](const QString& state) {
            if (shots.isEmpty()) return;
            const QString name = QString("pause-%1-%2-%3").arg(state, dark ? "dark" : "light", russian ? "ru" : "en");
            w.grab().save(QDir(shots).filePath(name + ".png"));
        };
        f.Start({T, Red, Square, Blue});
        const QImage running = look();
        keep("up");
        f.Key(Qt::Key_Space);
        const QImage halted = look();
        keep("down");
        QVERIFY(Child<QToolButton>(w, "pauseButton")->isChecked());
        // The face beside the text (its left end, in logical pixels) and the text on it.
        const qreal dpr = running.devicePixelRatio();
        auto face = [dpr](const QImage& image) {
            double r = 0, g = 0, b = 0;
            int n = 0;
            for (int y = int(5 * dpr); y < int(20 * dpr); ++y)
                for (int x = int(3 * dpr); x < int(10 * dpr); ++x, ++n) {
                    const QColor c(image.pixel(x, y));
                    r += c.red(), g += c.green(), b += c.blue();
                }
            return QColor(qRound(r / n), qRound(g / n), qRound(b / n));
        };
        auto strongestText = [dpr](const QImage& image, QColor ground) {
            double best = 1;
            for (int y = int(4 * dpr); y < int(21 * dpr); ++y)
                for (int x = int(12 * dpr); x < int(68 * dpr); ++x)
                    best = std::max(best, Contrast(QColor(image.pixel(x, y)), ground));
            return best;
        };
        auto distance = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        const QColor up = face(running), down = face(halted);
        const QColor highlight = w.palette().color(QPalette::Highlight);
        // Plainly another face, taken toward the scheme's highlight, under text that reads.
        QVERIFY2(distance(up, down) >= 60, qPrintable(up.name() + " up, " + down.name() + " down"));
        QVERIFY2(distance(down, highlight) + 60 <= distance(up, highlight),
                 qPrintable(up.name() + " up, " + down.name() + " down, highlight " + highlight.name()));
        QVERIFY2(strongestText(halted, down) >= 4.5, qPrintable(QString::number(strongestText(halted, down))));
        QVERIFY2(strongestText(running, up) >= 4.5, qPrintable(QString::number(strongestText(running, up))));
        // Up again when the game runs: by the pause command, and after the viewer by an arrow.
        f.Key(Qt::Key_Space);
        QCOMPARE(look(), running);
        Child<QAction>(w, "showPicturesAction")->trigger();
        QCOMPARE(look(), halted);
        f.Key(Qt::Key_Left);
        QCOMPARE(look(), running);
    }

    // The desktop's colours: the window takes them at start, and when the scheme changes
    // during a game, every part of the client area that shows the button face follows at
    // once, including cells erased before the change; what is drawn stays drawn.
    void desktopColours_data() {
        QTest::addColumn<bool>("darkAtStart");
        QTest::addColumn<bool>("darkDuringTheGame");
        QTest::newRow("dark scheme chosen while a game runs") << false << true;
        QTest::newRow("dark scheme in force before the window opens") << true << true;
        QTest::newRow("light scheme again while a game runs") << true << false;
    }
    void desktopColours() {
        QFETCH(bool, darkAtStart);
        QFETCH(bool, darkDuringTheGame);
        if (darkAtStart) QApplication::setPalette(DarkScheme());
        Fixture f;
        MainWindow& w = *f.mainWindow;
        f.Start({Bar, Red, Square, Blue, T, Green});
        // The bar settles on the floor; the square follows and moves left, from columns 7-8
        // to 6-7, leaving column 8 erased in the scheme of the start.
        f.Key(Qt::Key_Down);
        f.game().OnGravityTick();
        f.Key(Qt::Key_Left);
        // The application hands the new palette on to its windows as posted events.
        QApplication::setPalette(darkDuringTheGame ? DarkScheme() : desktop);
        QApplication::processEvents();

        const QColor face = Shown((darkDuringTheGame ? DarkScheme() : desktop).color(QPalette::Window));
        QCOMPARE(Shown(w.palette().color(QPalette::Window)), face);
        const QColor red(Qt::red), blue(Qt::blue), green(0, 0x80, 0);
        auto row = [&](const Shot& shot, int r, QColor fill) {
            QString cells;
            for (int c = 4; c <= 10; ++c) cells += QLatin1Char(shot.Cell(play::WellCellRect(c, r), fill, face));
            return cells;
        };
        // Right after the change, before anything else is drawn.
        const Shot shot(w);
        const QPoint background[] = {{1, 1}, {290, 250}, {380, 508}, {733, 2}, {556, 250}};
        for (QPoint at : background)
            QVERIFY2(shot.At(at.x(), at.y()) == face,
                     qPrintable(QString("(%1, %2) shows %3, not the button face %4")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(shot.At(at.x(), at.y()).name(), face.name())));
        // Columns 4 to 10: the square in 6 and 7, its old place in 8 erased, the rest empty.
        QCOMPARE(row(shot, 1, blue), QString("..xx..."));
        QCOMPARE(row(shot, 2, blue), QString("..xx..."));
        QCOMPARE(shot.Cell(play::WellCellRect(12, 12), blue, face), '.');
        // The settled bar in columns 6 to 9.
        QCOMPARE(row(shot, 25, red), QString("..xxxx."));
        // The preview box: the T in green, its empty cells in the face.
        QCOMPARE(shot.Cell(play::PreviewCellRect(0, 1), green, face), 'x');
        QCOMPARE(shot.Cell(play::PreviewCellRect(0, 0), green, face), '.');
        QCOMPARE(shot.Cell(play::PreviewCellRect(3, 3), green, face), '.');
        // The sponsor links stay readable on the face: blue where blue is, else the scheme's.
        for (kit::LinkLabel* link :
             {Child<kit::LinkLabel>(w, "sponsorLink1"), Child<kit::LinkLabel>(w, "sponsorLink2"),
              Child<kit::LinkLabel>(w, "sponsorLink3"), Child<kit::LinkLabel>(w, "sponsorLink4")}) {
            const QColor ink = link->palette().color(QPalette::WindowText);
            QVERIFY2(Contrast(ink, face) >= 4.5, qPrintable(ink.name() + " on " + face.name()));
            QCOMPARE(ink == blue, !darkDuringTheGame);
        }

        // A cell erased after the change takes the face of the day too.
        f.Key(Qt::Key_Left);
        const Shot later(w);
        QCOMPARE(row(later, 1, blue), QString(".xx...."));
        QCOMPARE(row(later, 25, red), QString("..xxxx."));
    }
};

int RunWindowLooks(int argc, char** argv) { return testing_support::Run<WindowLooks>(argc, argv); }

#include "test_looks.moc"
