// The main window for a player at the keyboard alone or with a screen reader, in both languages:
// what a screen reader reads of every control, what it hears when the score, the level, the
// pause and the language change, and the command keys that work whatever the captions say.
#include "mainwindowfixture.h"
#include "screenreader.h"

using namespace window_tests;

namespace {

const QByteArray InRussian = "[Options]\nLanguage=ru\n";

// One thing a screen reader reads: a control, or an item of a menu or of the menu bar.
struct Node {
    QObject* object;
    int child = -1;
    QAccessibleInterface* Interface() const {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        return iface && child >= 0 ? iface->child(child) : iface;
    }
    QString Where() const {
        const QString name = object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                            : object->objectName();
        return child < 0 ? name : QStringLiteral("%1 item %2").arg(name).arg(child);
    }
};

// Every control of the main window, the viewer and the About window, and every menu item.
QList<Node> EveryNode(MainWindow& w) {
    QList<Node> nodes;
    for (QWidget* window : std::initializer_list<QWidget*>{&w, w.Viewer(), w.About()}) {
        nodes << Node{window};
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // A menu is a window of its own, the menu bar's.
            if (widget->window() != window && !qobject_cast<QMenu*>(widget)) continue;
            nodes << Node{widget};
            if (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget))
                for (int k = 0; k < widget->actions().size(); ++k) nodes << Node{widget, k};
        }
    }
    return nodes;
}

struct Said {
    QString name, description;
    bool checked;
};

Said Read(const Node& node) {
    QAccessibleInterface* iface = node.Interface();
    if (!iface) return {};
    return {iface->text(QAccessible::Name), iface->text(QAccessible::Description), bool(iface->state().checked)};
}

QString NameOf(QObject* object) { return Read(Node{object}).name; }
QString DescriptionOf(QObject* object) { return Read(Node{object}).description; }

}  // namespace

class ScreenReaderAndKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // What a screen reader reads of the main window's controls during a game, in each language:
    // each in the player's words, the read-outs with their numbers, the well and the preview box
    // named, the preview box saying which piece comes next.
    void everyControlSaysWhatItIs_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("expected");  // object name = what a screen reader reads
        QTest::newRow("english") << QByteArray()
                                 << QStringList{"startButton=Start game",
                                                "pauseButton=Pause",
                                                "endButton=End game",
                                                "rotateButton=Rotate the piece",
                                                "leftButton=Move the piece left",
                                                "dropButton=Drop the piece",
                                                "rightButton=Move the piece right",
                                                "levelCaption=Level:",
                                                "levelReadout=Level: 1",
                                                "scoreCaption=Score:",
                                                "scoreReadout=Score: 0",
                                                "levelSlider=Choose level",
                                                "wellBevel=Well",
                                                "nextPieceBox=Next piece",
                                                "pictureView=Reward picture",
                                                "pictureCover=Cover over the picture"};
        QTest::newRow("russian") << InRussian
                                 << QStringList{"startButton=Начать игру",
                                                "pauseButton=Пауза",
                                                "endButton=Закончить",
                                                "rotateButton=Повернуть фигуру",
                                                "leftButton=Сдвинуть фигуру влево",
                                                "dropButton=Сбросить фигуру",
                                                "rightButton=Сдвинуть фигуру вправо",
                                                "levelCaption=Уровень:",
                                                "levelReadout=Уровень: 1",
                                                "scoreCaption=Очки:",
                                                "scoreReadout=Очки: 0",
                                                "levelSlider=Выберите уровень",
                                                "wellBevel=Стакан",
                                                "nextPieceBox=Следующая фигура",
                                                "pictureView=Картинка-награда",
                                                "pictureCover=Шторка над картинкой"};
    }

    void everyControlSaysWhatItIs() {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, expected);
        const bool russian = !settings.isEmpty();
        Fixture f(Le32(3), settings);
        MainWindow& w = *f.mainWindow;
        f.Start({T, Red, Z, Blue});
        QStringList read;
        for (const QString& line : expected) {
            const QString name = line.section(QLatin1Char('='), 0, 0);
            read << name + QLatin1Char('=') + NameOf(Child<QWidget>(w, qPrintable(name)));
        }
        QCOMPARE(read, expected);
        // Each caption labels its read-out, which knows its label.
        for (const char* pair : {"levelCaption levelReadout", "scoreCaption scoreReadout"}) {
            const QStringList names = QString::fromLatin1(pair).split(QLatin1Char(' '));
            QLabel* caption = Child<QLabel>(w, qPrintable(names[0]));
            QLabel* readOut = Child<QLabel>(w, qPrintable(names[1]));
            const auto labelled = QAccessible::queryAccessibleInterface(caption)->relations(QAccessible::Labelled);
            QCOMPARE(labelled.size(), 1);
            QCOMPARE(labelled.first().first->object(), readOut);
            const auto label = QAccessible::queryAccessibleInterface(readOut)->relations(QAccessible::Label);
            QCOMPARE(label.size(), 1);
            QCOMPARE(label.first().first->object(), caption);
        }
        QCOMPARE(DescriptionOf(Child<QWidget>(w, "nextPieceBox")), russian ? QString("Фигура Z") : QString("Z shape"));
        QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(Child<QSlider>(w, "levelSlider"));
        QCOMPARE(slider->valueInterface()->currentValue().toInt(), 1);
        // The menu bar's titles, and the language items checked as they are.
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.menuBar());
        QStringList titles;
        for (int k = 0; k < bar->childCount(); ++k) titles << bar->child(k)->text(QAccessible::Name);
        QCOMPARE(titles, russian ? QStringList({"Файл", "Язык", "О программе"})
                                 : QStringList({"File", "Language", "&About"}).replaceInStrings("&", ""));
        QAccessibleInterface* languages = QAccessible::queryAccessibleInterface(Child<QMenu>(w, "languageMenu"));
        QCOMPARE(bool(languages->child(0)->state().checked), !russian);
        QCOMPARE(bool(languages->child(1)->state().checked), russian);
        // The command buttons' keys, which a screen reader names with the button.
        QAccessibleInterface* start = QAccessible::queryAccessibleInterface(Child<QToolButton>(w, "startButton"));
        QAccessibleActionInterface* press = start->actionInterface();
        QVERIFY(press);
        QCOMPARE(press->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{QKeySequence(Qt::ALT | Qt::Key_S).toString()});
        qInfo("%s", qPrintable(Tree(&w).join('\n')));
    }

    // Start, Pause, End and About have the keys of the English captions' underlined letters in
    // both languages; the Russian captions, which underline nothing, stay as they are.
    void theCommandKeysWorkInBothLanguages_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("startCaption");
        QTest::newRow("english") << QByteArray() << "&Start game";
        QTest::newRow("russian") << InRussian << "Начать игру";
    }

    void theCommandKeysWorkInBothLanguages() {
        QFETCH(QByteArray, settings);
        QFETCH(QString, startCaption);
        Fixture f(Le32(3), settings);
        MainWindow& w = *f.mainWindow;
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(Child<QToolButton>(w, "startButton")->text(), startCaption);
        // A key clicks its button as the mouse does, once the button has been seen down a moment.
        f.inside().Random().Feed({T, Red, Z, Blue});
        f.Key(Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY2(f.game().InGame(), "Alt+S did not start a game");
        QVERIFY(f.inside().GravityTimer().Enabled());
        f.Key(Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY2(!f.inside().GravityTimer().Enabled(), "Alt+P did not pause the game");
        QVERIFY(Child<QToolButton>(w, "pauseButton")->isChecked());
        f.Key(Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY2(f.inside().GravityTimer().Enabled(), "Alt+P did not resume the game");
        f.Key(Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY2(!f.game().InGame(), "Alt+E did not end the game");
        // No button took the keyboard: the arrows are the game's again in the next game.
        QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget() == &w);
        f.Key(Qt::Key_A, Qt::AltModifier);
        QCOMPARE(f.modals, QList<QWidget*>{w.About()});
        QVERIFY(f.boxes.isEmpty());
    }

    // The score and the level are heard when they change, once each time, and never when they
    // stay as they were; the pause button's state likewise. A language switch words them again.
    void theReadOutsAreHeardOncePerChange() {
        if (*testing_support::NoScreenReaderWhy()) QSKIP(testing_support::NoScreenReaderWhy());
        Fixture f(Le32(2));
        MainWindow& w = *f.mainWindow;
        ScreenReader reader;
        QLabel* score = Child<QLabel>(w, "scoreReadout");
        QLabel* level = Child<QLabel>(w, "levelReadout");
        QToolButton* pause = Child<QToolButton>(w, "pauseButton");
        auto step = [&](const char* what, const std::function<void()>& act) {
            const QString scoreBefore = NameOf(score), levelBefore = NameOf(level);
            reader.heard.clear();
            act();
            for (QLabel* readOut : {score, level}) {
                const QString before = readOut == score ? scoreBefore : levelBefore;
                const QString now = NameOf(readOut);
                const auto heard = reader.Of(readOut, QAccessible::NameChanged);
                QVERIFY2(heard.size() == (now != before ? 1 : 0),
                         qPrintable(QStringLiteral("%1: '%2' became '%3' with %4 events")
                                        .arg(what, before, now)
                                        .arg(heard.size())));
                if (!heard.isEmpty()) QCOMPARE(heard.first().name, now);
                QCOMPARE(reader.Count(readOut, QAccessible::DescriptionChanged), 0);
            }
        };
        step("start", [&] { f.Start({Bar, Red, Bar, Blue}); });
        QCOMPARE(NameOf(score), QString("Score: 0"));
        step("moves", [&] {
            f.Key(Qt::Key_Left);
            f.Key(Qt::Key_Right);
        });
        step("a bar lands on the floor, no row full", [&] {
            f.inside().Random().Feed({Bar, Red});
            f.Key(Qt::Key_Down);
            f.game().OnGravityTick();
        });
        step("a bar clears four rows", [&] {
            f.inside().Random().Feed({T, Red});
            f.FillRows(22, 25, 1);
            f.DropUprightBarInColumnOne();
        });
        QCOMPARE(NameOf(score), QString("Score: 55"));
        step("the language", [&] { Child<QAction>(w, "russianAction")->trigger(); });
        QCOMPARE(NameOf(score), QString("Очки: 55"));
        step("the level completed", [&] { f.CompleteLevel(); });
        QCOMPARE(f.boxes.size(), 1);
        step("a new game", [&] { f.Start({T, Red, Z, Blue}); });
        QCOMPARE(NameOf(score), QString("Очки: 0"));

        // The pause button's state: one event when it goes down, one when it comes up.
        reader.heard.clear();
        f.Key(Qt::Key_Space);
        QVERIFY(pause->isChecked());
        f.Key(Qt::Key_Space);
        const auto states = reader.Of(pause, QAccessible::StateChanged);
        QCOMPARE(states.size(), 2);
        for (const auto& state : states) QVERIFY(state.changed.checked);
    }

    // The preview box says which piece comes next, and is heard when that changes.
    void thePreviewBoxNamesTheNextPiece() {
        if (*testing_support::NoScreenReaderWhy()) QSKIP(testing_support::NoScreenReaderWhy());
        Fixture f(Le32(2));
        QWidget* box = Child<QWidget>(f.mainWindow, "nextPieceBox");
        QCOMPARE(DescriptionOf(box), QString());  // nothing shown before the first game
        ScreenReader reader;
        f.Start({T, Red, Z, Blue});
        QCOMPARE(DescriptionOf(box), QString("Z shape"));
        f.inside().Random().Feed({Square, Red, Square, Blue, L, Red});
        f.Key(Qt::Key_Down);
        f.game().OnGravityTick();  // the T locks, the Z comes, the square is next
        QCOMPARE(DescriptionOf(box), QString("Square"));
        f.Key(Qt::Key_Down);
        f.game().OnGravityTick();  // the Z locks, a square comes, a square is next again
        QCOMPARE(DescriptionOf(box), QString("Square"));
        QCOMPARE(reader.Count(box, QAccessible::DescriptionChanged), 2);
    }

    // "Show pictures" opens with the first level completed; a screen reader that read it
    // disabled hears that it now may be chosen.
    void theViewerItemIsHeardWhenItOpens() {
        if (*testing_support::NoScreenReaderWhy()) QSKIP(testing_support::NoScreenReaderWhy());
        Fixture f;
        QMenu* menu = Child<QMenu>(f.mainWindow, "gameMenu");
        const int item = int(menu->actions().indexOf(Child<QAction>(f.mainWindow, "showPicturesAction")));
        QVERIFY(QAccessible::queryAccessibleInterface(menu)->child(item)->state().disabled);
        ScreenReader reader;
        f.Start({Bar, Red, T, Blue});
        QCOMPARE(reader.Count(menu, QAccessible::StateChanged, item), 0);
        f.CompleteLevel();
        const auto heard = reader.Of(menu, QAccessible::StateChanged, item);
        QCOMPARE(heard.size(), 1);
        QVERIFY(heard.first().changed.disabled);
        QVERIFY(!QAccessible::queryAccessibleInterface(menu)->child(item)->state().disabled);
    }

    // After a switch, a screen reader that read the windows before hears of every text that
    // changed, in the main window, its menus, the viewer and the About window, and of nothing
    // else; the language items' check marks are heard as they change.
    void aSwitchIsHeardWhereverTheWordsChanged_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("switchTo");
        QTest::newRow("english to russian") << QByteArray() << "russianAction";
        QTest::newRow("russian to english") << InRussian << "englishAction";
    }

    void aSwitchIsHeardWhereverTheWordsChanged() {
        if (*testing_support::NoScreenReaderWhy()) QSKIP(testing_support::NoScreenReaderWhy());
        QFETCH(QByteArray, settings);
        QFETCH(QString, switchTo);
        Fixture f(Le32(3), settings);
        MainWindow& w = *f.mainWindow;
        f.Start({T, Red, Z, Blue});
        const QList<Node> nodes = EveryNode(w);
        QList<Said> before;
        for (const Node& node : nodes) before << Read(node);
        ScreenReader reader;
        Child<QAction>(w, qPrintable(switchTo))->trigger();
        QStringList wrong;
        int names = 0;
        for (qsizetype k = 0; k < nodes.size(); ++k) {
            const Node& node = nodes[k];
            const Said now = Read(node);
            const int named = reader.Count(node.object, QAccessible::NameChanged, node.child);
            const int described = reader.Count(node.object, QAccessible::DescriptionChanged, node.child);
            int checked = 0;
            for (const auto& h : reader.Of(node.object, QAccessible::StateChanged, node.child))
                checked += h.changed.checked;
            auto expect = [&](const char* what, bool changed, int events) {
                if ((changed && events == 0) || (!changed && events > 0))
                    wrong << QStringLiteral("%1: %2 %3, %4 events")
                                 .arg(node.Where(), QLatin1String(what), changed ? "changed" : "kept")
                                 .arg(events);
            };
            expect("name", now.name != before[k].name, named);
            expect("description", now.description != before[k].description, described);
            expect("check mark", now.checked != before[k].checked, checked);
            names += now.name != before[k].name;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QVERIFY2(names > 30, qPrintable(QString::number(names)));  // the switch changed the words
    }
};

int RunScreenReaderAndKeyboard(int argc, char** argv) {
    return testing_support::Run<ScreenReaderAndKeyboard>(argc, argv);
}

#include "test_screenreader.moc"
