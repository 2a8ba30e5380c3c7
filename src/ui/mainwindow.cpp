#include "ui/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include <cstdio>
#include <new>

#include "about/aboutwindow.h"
#include "kit/appicon.h"
#include "kit/spoken.h"
#include "kit/typeface.h"
#include "pictures/picturestore.h"
#include "rewards/pictureswindow.h"
#include "ui/menubar.h"

namespace ui {

namespace {

const char* const Caption = "Morvane v." MORVANE_VERSION;

// The words of a file's or a picture's error, through the translation in force.
QString Translated(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// A button of the panel given to the game as the command it stands for.
void Carry(play::GameController& game, PanelCommand command) {
    switch (command) {
    case PanelCommand::Start: game.StartGame(); break;
    case PanelCommand::Pause: game.TogglePause(); break;
    case PanelCommand::End: game.EndGame(); break;
    case PanelCommand::Rotate: game.Rotate(); break;
    case PanelCommand::Left: game.MoveLeft(); break;
    case PanelCommand::Drop: game.Drop(); break;
    case PanelCommand::Right: game.MoveRight(); break;
    }
}

}  // namespace

MainWindow::MainWindow(MainWindowEnv env, QWidget* parent)
    : QMainWindow(parent),
      env_(std::move(env)),
      session_(env_.progressPath, env_.settingsPath, env_.files),
      errorBox_([this](const std::exception* error) { ShowErrorBox(error); }) {
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowIcon(kit::AppIcon());
    // The menu bar and the panel share the window's face.
    setFont(kit::Typeface(11, false));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    const qreal dpr = screen() ? screen()->devicePixelRatio() : qApp->devicePixelRatio();
    surface_ = std::make_unique<play::Surface>(play::DrawingSize, dpr, palette().color(QPalette::Window));
    panel_ = new GamePanel(*surface_, env_.openLink, env_.loadPicture, this);
    setCentralWidget(panel_);
    surface_->Changed = [this](const QRegion& touched) { panel_->update(touched); };
    // The game shows itself on the panel, keeps the level reached in the session, and brings only
    // its boxes to the window.
    play::GameBoxes& boxes = *this;
    game_ = std::make_unique<play::GameController>(*panel_, session_, boxes, *surface_);
    BuildMenu();
    Retranslate();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(panel_, &GamePanel::Commanded, this,
            [this](PanelCommand command) { Guard([&] { Carry(*game_, command); }); });
    connect(panel_, &GamePanel::LevelChosen, this, [this](int level) { Guard([&] { game_->ChooseLevel(level); }); });
    // The sponsor links say so when the desktop cannot open them; a game does not fall behind
    // that box.
    connect(panel_, &GamePanel::LinkNotOpened, this, [this](const QUrl& url) {
        Guard([&] { game_->HoldGravityWhile([&] { kit::ShowLinkNotOpened(this, url); }); });
    });

    Start();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenu() {
    setMenuBar(new MenuBar(this));
    auto item = [](QMenu* menu, const char* name, bool checkable) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        action->setCheckable(checkable);
        return action;
    };
    gameMenu_ = menuBar()->addMenu(QString());
    gameMenu_->setObjectName(QStringLiteral("gameMenu"));
    simpleModeAction_ = item(gameMenu_, "simpleModeAction", true);
    showPicturesAction_ = item(gameMenu_, "showPicturesAction", false);
    showPicturesAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    gameMenu_->addSeparator();
    exitAction_ = item(gameMenu_, "exitAction", false);
    exitAction_->setShortcut(QKeySequence(Qt::Key_F10));
    languageMenu_ = menuBar()->addMenu(QString());
    languageMenu_->setObjectName(QStringLiteral("languageMenu"));
    englishAction_ = item(languageMenu_, "englishAction", true);
    russianAction_ = item(languageMenu_, "russianAction", true);
    aboutAction_ = menuBar()->addAction(QString());
    aboutAction_->setObjectName(QStringLiteral("aboutAction"));
    // Shortcuts work while the menus are closed, as long as the main window has the input.
    addAction(showPicturesAction_);
    addAction(exitAction_);
    // Screen readers hear of the menus' new words after a switch, and of the check marks.
    for (QAction* action : {gameMenu_->menuAction(), simpleModeAction_, showPicturesAction_, exitAction_,
                            languageMenu_->menuAction(), englishAction_, russianAction_, aboutAction_})
        kit::SpeakChanges(action);

    auto command = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, [this, handler](bool checked) { Guard([&] { handler(checked); }); });
    };
    command(simpleModeAction_, [this](bool checked) { SetSimple(checked); });
    command(showPicturesAction_, [this](bool) { ShowPictures(); });
    command(exitAction_, [this](bool) { close(); });
    command(englishAction_, [this](bool) { SetLanguage(language::Language::English); });
    command(russianAction_, [this](bool) { SetLanguage(language::Language::Russian); });
    command(aboutAction_, [this](bool) { ShowAbout(); });
}

// ---- Start and close ------------------------------------------------------------------

void MainWindow::Start() {
    Guard([this] { game_->InitGame(); });
    Loaded loaded;
    Guard([&] { loaded = session_.Load(); });
    SetLanguage(loaded.spoken);
    SetSimple(loaded.simple);
    game_->Restore(loaded.maxLevel);
    if (loaded.settingsError) ShowErrorBox(&*loaded.settingsError);
    if (loaded.progressError) ShowErrorBox(&*loaded.progressError);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The settings are written once; a failure is reported and the window closes all the same.
    // A level whose save another copy held up is saved now.
    if (!closing_) {
        closing_ = true;
        Guard([this] { session_.SaveSettings(language_, simple_); });
        Guard([this] { game_->SaveUnsavedProgress(); });
    }
    game_->Stop();
    event->accept();
}

// ---- Window events --------------------------------------------------------------------

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that a focused control received and passed on are not the window's.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != this && focus->window() == this) {
        event->ignore();
        return;
    }
    play::Key key = play::Key::Other;
    switch (event->key()) {
    case Qt::Key_Left: key = play::Key::Left; break;
    case Qt::Key_Up: key = play::Key::Up; break;
    case Qt::Key_Right: key = play::Key::Right; break;
    case Qt::Key_Down: key = play::Key::Down; break;
    case Qt::Key_Space: key = play::Key::Space; break;
    default: break;
    }
    Guard([this, key] { game_->PressKey(key); });
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    // The window is shown once; its frame opens at the laid-out place when the screen has
    // room for it there (at 1.5 or 2 times the size it often has not).
    if (!event->spontaneous() && !shownBefore_) {
        shownBefore_ = true;
        opening_.Showing(this, LaidOutPlace);
    }
    QMainWindow::showEvent(event);
    Guard([this] { game_->RepaintWell(); });
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Guard([this] { game_->RepaintWell(); });
    // A new desktop scheme arrives as a palette change; a theme change comes first or alone.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) FollowPalette();
    // The panel and the other windows take the change themselves.
    if (event->type() == QEvent::LanguageChange) Retranslate();
}

// The desktop's colour scheme changed: the well's surface keeps its button face see-through,
// so giving it the new colour and showing it again turns every empty and erased cell, the
// preview box and the client background at once; the cells drawn stay as they are.
void MainWindow::FollowPalette() {
    if (!surface_ || !panel_) return;
    const QColor face = palette().color(QPalette::Window);
    if (face == surface_->ButtonFace()) return;
    surface_->SetButtonFace(face);
    panel_->update();
}

// ---- Commands -------------------------------------------------------------------------

void MainWindow::SetSimple(bool simple) {
    simple_ = simple;
    simpleModeAction_->setChecked(simple);
    panel_->SetSimple(simple);
}

void MainWindow::ShowPictures() {
    game_->HaltForViewer();
    ShowModal(Viewer());
    game_->RepaintWell();
}

void MainWindow::ShowAbout() {
    // Nothing falls behind the window the player reads, and a paused game stays paused.
    game_->HoldGravityWhile([this] { ShowModal(About()); });
}

rewards::PicturesWindow* MainWindow::Viewer() {
    // Made at its first showing, as the About window: a run opens it only once a level is won.
    if (!viewer_) viewer_ = new rewards::PicturesWindow([this] { return game_->MaxLevel(); }, errorBox_, this);
    return viewer_;
}

about::AboutWindow* MainWindow::About() {
    // Made at its first showing: most runs never open it.
    if (!about_) about_ = new about::AboutWindow(this, env_.openLink);
    return about_;
}

void MainWindow::SetLanguage(language::Language chosen) {
    language_ = chosen;
    englishAction_->setChecked(chosen == language::Language::English);
    russianAction_->setChecked(chosen == language::Language::Russian);
    language::Use(chosen);
}

void MainWindow::Retranslate() {
    //: Fixed wording. Title of the first menu on the menu bar (the simple mode, the pictures,
    //: Exit).
    gameMenu_->setTitle(tr("File"));
    //: Fixed wording. Checkable menu item: the game without the picture. "tumbrix" is the name
    //: of the game's kind (Russian "тумбрикс"), not a word to translate; "simple" has a small s.
    simpleModeAction_->setText(tr("Play simple tumbrix"));
    //: Fixed wording. Menu item (Ctrl+S) that opens the viewer of the pictures won so far.
    showPicturesAction_->setText(tr("Show pictures"));
    //: Fixed wording. Menu item (F10) that leaves the game; no accelerator in either language.
    exitAction_->setText(tr("Exit"));
    //: Fixed wording. Title of the menu with the two languages.
    languageMenu_->setTitle(tr("Language"));
    //: Fixed wording. Item of the Language menu: the English language, named in the language
    //: of the moment.
    englishAction_->setText(tr("English"));
    //: Fixed wording. Item of the Language menu: the Russian language, named in the language
    //: of the moment.
    russianAction_->setText(tr("Russian"));
    //: Fixed wording. Command on the menu bar itself (no menu under it) that opens the About
    //: window. No accelerator (&) in Russian: Alt+A works in both languages.
    aboutAction_->setText(tr("&About"));
    // Alt+A, the key of the English caption's underlined letter, chooses About in both
    // languages: the menu bar takes a caption's own letter, and the item takes the key where the
    // caption has none (two holders of one key would leave it to neither).
    aboutAction_->setShortcut(QKeySequence::mnemonic(aboutAction_->text()).isEmpty() ? QKeySequence(Qt::ALT | Qt::Key_A)
                                                                                     : QKeySequence());
}

// ---- Boxes ----------------------------------------------------------------------------

// An error in the player's words: a file's or a picture's from its own texts through the
// translation, running out of memory in fixed words, anything else in its own.
QString MainWindow::ErrorText(const std::exception* error) {
    //: Error box, for an error that says nothing of itself.
    if (!error) return tr("An unexpected error occurred.");
    if (dynamic_cast<const std::bad_alloc*>(error))
        //: Error box, when the memory ran out in the middle of a command.
        return tr("There was not enough memory for the last step; it was not done.");
    if (const auto* file = dynamic_cast<const files::FileError*>(error)) return file->Words(Translated);
    if (const auto* picture = dynamic_cast<const pictures::PictureError*>(error)) return picture->Words(Translated);
    return QString::fromUtf8(error->what());
}

void MainWindow::ShowErrorBox(const std::exception* error) { ShowBox(ErrorText(error), MessageKind::Error); }

QString MainWindow::MessageText(play::GameMessage message) {
    switch (message) {
    case play::GameMessage::NextLevel:
        //: Fixed wording, "proceded" as spelled. Box shown when a level is completed and saved.
        return tr("You proceded to the next level. Game status was saved.");
    case play::GameMessage::GameOver:
        //: Fixed wording. Box shown when a new piece finds no room: the game is lost.
        return tr("Game over! Try again.");
    case play::GameMessage::AllLevelsDone:
        //: Box shown when the fifteenth level is completed. "Show pictures" and "File" as the
        //: menu item and the menu are called.
        return tr(
            "Congratulations! You have completed every level. All fifteen pictures are yours to see again "
            "with \"Show pictures\" in the File menu.");
    }
    return {};
}

void MainWindow::ShowMessage(play::GameMessage message) { ShowBox(MessageText(message), MessageKind::Information); }

void MainWindow::ShowBox(const QString& text, MessageKind kind) {
    if (env_.sessionEnding && env_.sessionEnding()) {
        std::fprintf(stderr, "morvane: %s\n", text.toLocal8Bit().constData());
        return;
    }
    if (env_.showMessage) {
        env_.showMessage(text, kind);
        return;
    }
    if (kind == MessageKind::Error) {
        QMessageBox::critical(this, QStringLiteral("Morvane"), text);
    } else {
        QMessageBox::information(this, QStringLiteral("Morvane"), text);
    }
}

void MainWindow::ShowModal(QWidget* window) {
    if (env_.showModal) {
        env_.showModal(window);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->exec();
}

}  // namespace ui
