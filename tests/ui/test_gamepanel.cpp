// The game panel on its own, as the view the game shows itself on: the reward picture it loads,
// the word it passes on that the viewer may open, and the level slider the game sets.
#include <QtTest>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSlider>

#include <stdexcept>

#include "controls.h"
#include "pictures/picturestore.h"
#include "play/gameview.h"
#include "rewards/pictureview.h"
#include "ui/gamepanel.h"

using testing_support::Child;

namespace {

// A picture of its own for each number, told apart by its size.
QImage NumberedPicture(int n) {
    QImage picture(10 + n, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture;
}

struct Panel {
    play::Surface surface{QSize(736, 512), 1.0, QColor(0xEF, 0xEF, 0xEF)};
    ui::GamePanel panel;
    explicit Panel(std::function<QImage(int)> loadPicture) : panel(surface, {}, std::move(loadPicture)) {}
    // What the game sees of it.
    play::GameView& view() { return panel; }
    QImage Shown() { return Child<rewards::PictureView>(panel, "pictureView")->Picture(); }
    QSlider* Slider() { return Child<QSlider>(panel, "levelSlider"); }
};

}  // namespace

class GamePanelAsView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The picture comes from the loader the window gives, or from the pictures built into the
    // program where it gives none.
    void thePictureComesFromTheLoaderGiven_data() {
        QTest::addColumn<bool>("loaderGiven");
        QTest::addColumn<int>("n");
        QTest::newRow("the loader, the first") << true << 1;
        QTest::newRow("the loader, the last") << true << 15;
        QTest::newRow("built in, the first") << false << 1;
        QTest::newRow("built in, the fourth") << false << 4;
    }
    void thePictureComesFromTheLoaderGiven() {
        QFETCH(bool, loaderGiven);
        QFETCH(int, n);
        Panel p(loaderGiven ? std::function<QImage(int)>(NumberedPicture) : std::function<QImage(int)>());
        QVERIFY(p.Shown().isNull());
        p.view().LoadPicture(n);
        QCOMPARE(p.Shown(), loaderGiven ? NumberedPicture(n) : pictures::LoadRewardPicture(n));
    }

    // A picture that cannot be loaded is the game's to report: the panel lets the error through
    // and keeps the picture it showed.
    void aPictureThatCannotBeLoadedLeavesTheShownOne() {
        Panel p([](int n) {
            if (n == 3) throw std::runtime_error("unreadable");
            return NumberedPicture(n);
        });
        p.view().LoadPicture(2);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, p.view().LoadPicture(3));
        QCOMPARE(p.Shown(), NumberedPicture(2));
    }

    // The game setting the slider chooses nothing: only the player's move is told back.
    void theGameSetsTheSliderWithoutChoosing_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("level");
        QTest::newRow("the first level") << 1 << 1;
        QTest::newRow("within the range") << 6 << 4;
        QTest::newRow("the last level") << 15 << 15;
    }
    void theGameSetsTheSliderWithoutChoosing() {
        QFETCH(int, range);
        QFETCH(int, level);
        Panel p({});
        QSignalSpy chosen(&p.panel, &ui::GamePanel::LevelChosen);
        p.view().ShowLevelRange(range);
        p.view().ShowLevelChoice(level);
        QCOMPARE(p.Slider()->maximum(), range);
        QCOMPARE(p.Slider()->value(), level);
        QCOMPARE(Child<QLabel>(p.panel, "chosenLevel")->text(), QString::number(level));
        QCOMPARE(chosen.size(), 0);
        // The player's own move is a choice.
        p.Slider()->setValue(level == 1 ? 1 : level - 1);
        QCOMPARE(chosen.size(), level == 1 ? 0 : 1);
        if (level > 1) QCOMPARE(chosen.at(0).at(0).toInt(), level - 1);
    }
};

QTEST_MAIN(GamePanelAsView)

#include "test_gamepanel.moc"
