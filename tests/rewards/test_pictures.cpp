// The reward pictures: every picture decodes at its size, sits in its area by the centring
// rule, and damaged data or a missing number gives a PictureError, never a crash or noise.
#include "pictures/picturestore.h"
#include "rewards/pictureview.h"
#include "rewards/placement.h"

#include <QTemporaryFile>
#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <random>

using pictures::PictureError;

namespace {

// Captures everything written to the process's stderr (fd 2) while it lives, including what
// a C library would print there behind Qt's back.
class StderrCapture {
public:
    StderrCapture() {
        if (!file.open()) return;
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        dup2(file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { Restore(); }
    QByteArray Text() {
        Restore();
        file.seek(0);
        return file.readAll();
    }

private:
    void Restore() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }
    QTemporaryFile file;
    int saved = -1;
};

// The picture sizes the game is built around, and where each sits in the main window's
// 345 x 500 picture area.
void AddPictureRows() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("offset");
    struct Row {
        int n, w, h, x, y;
    };
    const Row rows[] = {{1, 346, 500, 0, 0},  {2, 345, 500, 0, 0},  {3, 345, 500, 0, 0},  {4, 343, 500, 1, 0},
                        {5, 348, 500, -1, 0}, {6, 343, 502, 1, -1}, {7, 344, 502, 0, -1}, {8, 347, 498, -1, 1},
                        {9, 343, 502, 1, -1}, {10, 343, 500, 1, 0}, {11, 343, 500, 1, 0}, {12, 346, 498, 0, 1},
                        {13, 345, 500, 0, 0}, {14, 345, 500, 0, 0}, {15, 343, 501, 1, 0}};
    for (const Row& r : rows) QTest::addRow("picture %d", r.n) << r.n << QSize(r.w, r.h) << QPoint(r.x, r.y);
}

constexpr QSize MainArea(345, 500);

// Offset of the baseline frame header's height field (the width follows it), found by walking
// the marker segments from the start of the file.
qsizetype FrameSizeField(const QByteArray& jpeg) {
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[i]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (marker == 0xC0) return i + 5;
        const int length = static_cast<unsigned char>(jpeg[i + 2]) << 8 | static_cast<unsigned char>(jpeg[i + 3]);
        i += 2 + length;
    }
    return -1;
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPictureDecodesAtItsSize_data() { AddPictureRows(); }
    void everyPictureDecodesAtItsSize() {
        QFETCH(int, number);
        QFETCH(QSize, size);
        const QImage image = pictures::LoadRewardPicture(number);
        QCOMPARE(image.size(), size);

        // The same bytes through Qt's own JPEG reader, as a second opinion on the pixels: a
        // wrong row pitch or channel order shows up as a large difference.
        QImage reference;
        QVERIFY(reference.loadFromData(pictures::PictureBytes(number), "JPEG"));
        reference = reference.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(reference.size(), size);
        int worst = 0;
        for (int y = 0; y < size.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                  std::abs(qBlue(a[x]) - qBlue(b[x]))});
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("largest channel difference %1").arg(worst)));
    }

    void picturesSitCentredInTheMainArea_data() { AddPictureRows(); }
    void picturesSitCentredInTheMainArea() {
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        QCOMPARE(rewards::PlacementOffset(MainArea, size), offset);
    }

    void placementHalvesTowardZero_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("three wider loses one column on the left, not two")
            << QSize(345, 500) << QSize(348, 500) << QPoint(-1, 0);
        QTest::newRow("one taller keeps its top row") << QSize(345, 500) << QSize(345, 501) << QPoint(0, 0);
        QTest::newRow("five larger both ways") << QSize(10, 10) << QSize(15, 15) << QPoint(-2, -2);
        QTest::newRow("odd gap leaves the extra column on the right")
            << QSize(345, 500) << QSize(342, 497) << QPoint(1, 1);
        QTest::newRow("much larger than the area") << QSize(100, 100) << QSize(345, 500) << QPoint(-122, -200);
    }
    void placementHalvesTowardZero() {
        QFETCH(QSize, area);
        QFETCH(QSize, picture);
        QFETCH(QPoint, offset);
        QCOMPARE(rewards::PlacementOffset(area, picture), offset);
    }

    // The view in the main window's size shows each picture at its offset, clipped, with the
    // window's background wherever the picture does not reach.
    void viewDrawsPictureAtItsOffset_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("picture 4 leaves a background column on each side") << 4 << QPoint(1, 0);
        QTest::newRow("picture 5 loses its first column and last two") << 5 << QPoint(-1, 0);
        QTest::newRow("picture 8 leaves a background row above and below") << 8 << QPoint(-1, 1);
        QTest::newRow("picture 15 loses its bottom row") << 15 << QPoint(1, 0);
    }
    void viewDrawsPictureAtItsOffset() {
        QFETCH(int, number);
        QFETCH(QPoint, offset);
        const QColor background(255, 0, 255);
        const QImage picture = pictures::LoadRewardPicture(number);

        rewards::PictureView view;
        QPalette palette = view.palette();
        palette.setColor(QPalette::Window, background);
        view.setPalette(palette);
        view.resize(MainArea);
        view.SetPicture(picture);
        QCOMPARE(view.Picture(), picture);
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), MainArea);

        int mismatches = 0;
        for (int y = 0; y < MainArea.height(); ++y) {
            for (int x = 0; x < MainArea.width(); ++x) {
                const QPoint source = QPoint(x, y) - offset;
                const QRgb expected = picture.rect().contains(source) ? picture.pixel(source) : background.rgb();
                if (shown.pixel(x, y) != expected) ++mismatches;
            }
        }
        QCOMPARE(mismatches, 0);
    }

    // At a device pixel ratio of 2 every picture pixel becomes a solid 2 x 2 block: drawn at
    // its own logical size, not smoothed, so the picture stays crisp on a high-density screen.
    void viewStaysCrispAtDoubleScale() {
        const QImage picture = pictures::LoadRewardPicture(4);
        rewards::PictureView view;
        view.resize(MainArea);
        view.SetPicture(picture);
        QImage device(MainArea * 2, QImage::Format_RGB32);
        device.setDevicePixelRatio(2);
        device.fill(Qt::black);
        view.render(&device);

        int mismatches = 0;
        for (int y = 0; y < MainArea.height(); ++y) {
            for (int x = 1; x < MainArea.width() - 1; ++x) {
                const QRgb expected = picture.pixel(x - 1, y);
                for (int d = 0; d < 4; ++d)
                    if (device.pixel(2 * x + d % 2, 2 * y + d / 2) != expected) ++mismatches;
            }
        }
        QCOMPARE(mismatches, 0);
    }

    void clearedViewShowsOnlyBackground() {
        rewards::PictureView view;
        QPalette palette = view.palette();
        palette.setColor(QPalette::Window, QColor(10, 200, 30));
        view.setPalette(palette);
        view.resize(MainArea);
        view.SetPicture(pictures::LoadRewardPicture(2));
        view.SetPicture(QImage());  // no picture: the view paints nothing of its own
        QVERIFY(view.Picture().isNull());
        QImage expected(MainArea, QImage::Format_RGB32);
        expected.fill(QColor(10, 200, 30));
        QCOMPARE(view.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
    }

    void badInputRaisesPictureError_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");

        const QByteArray good = pictures::PictureBytes(3);
        QTest::newRow("number 0") << 0 << QByteArray() << "Reward picture 0 does not exist."
                                  << "";
        QTest::newRow("number 16") << 16 << QByteArray() << "Reward picture 16 does not exist."
                                   << "";
        QTest::newRow("number -1") << -1 << QByteArray() << "Reward picture -1 does not exist."
                                   << "";
        QTest::newRow("empty data") << 3 << QByteArray("") << "Reward picture 3 is damaged: "
                                    << "";
        QTest::newRow("cut off halfway") << 3 << good.left(good.size() / 2) << "Reward picture 3 is damaged: "
                                         << "";
        QTest::newRow("last bytes missing") << 3 << good.left(good.size() - 40) << "Reward picture 3 is damaged: "
                                            << "";

        QByteArray huge = good;
        const qsizetype field = FrameSizeField(huge);
        QVERIFY(field > 0);
        // 60000 x 60000: a header like this would ask for 14 GB if believed.
        huge[field] = char(0xEA);
        huge[field + 1] = char(0x60);
        huge[field + 2] = char(0xEA);
        huge[field + 3] = char(0x60);
        QTest::newRow("header claims 60000 x 60000") << 3 << huge << "Reward picture 3 is damaged: "
                                                     << "60000 x 60000";

        std::mt19937 random(7);
        QByteArray garbage(30000, Qt::Uninitialized);
        for (char& c : garbage) c = static_cast<char>(random());
        QTest::newRow("random bytes") << 3 << garbage << "Reward picture 3 is damaged: "
                                      << "";
        QByteArray scrambled = good;
        for (qsizetype i = good.size() / 3; i < good.size() - 2; i += 97) scrambled[i] = static_cast<char>(random());
        QTest::newRow("scrambled scan data") << 3 << scrambled << "Reward picture 3 is damaged: "
                                             << "";
    }
    void badInputRaisesPictureError() {
        QFETCH(int, number);
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        QFETCH(QString, detail);

        QString caught;
        StderrCapture capture;
        try {
            if (data.isNull())
                pictures::LoadRewardPicture(number);
            else
                pictures::DecodeJpeg(data, number);
        } catch (const PictureError& e) {
            caught = QString::fromStdString(e.what());
        }
        const QByteArray printed = capture.Text();
        QVERIFY2(caught.startsWith(message), qPrintable(caught.isEmpty() ? QStringLiteral("nothing thrown") : caught));
        // A damaged picture's message goes on to say what is wrong.
        if (message.endsWith(QLatin1String(": "))) QVERIFY(caught.size() > message.size());
        // An absurd size must be refused from the header, before anything is allocated.
        QVERIFY2(caught.contains(detail), qPrintable(caught));
        QCOMPARE(printed, QByteArray());
    }

    void outOfRangeNumberHasNoBytes() {
        QVERIFY_THROWS_EXCEPTION(PictureError, pictures::PictureBytes(16));
        QVERIFY_THROWS_EXCEPTION(PictureError, pictures::PictureBytes(0));
        QCOMPARE(pictures::PictureBytes(pictures::PictureCount).left(3), QByteArray("\xFF\xD8\xFF"));
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
