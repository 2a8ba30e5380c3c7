// The main window: it puts the game panel, the menu and the other two windows together, binds
// the player's commands to the game, keeps the language and the simple mode, and shows the
// game's boxes and errors in the player's words.
#pragma once

#include <QImage>
#include <QMainWindow>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "files/filelayer.h"
#include "files/progressfile.h"
#include "kit/guard.h"
#include "kit/linkopener.h"
#include "kit/screenplace.h"
#include "language/language.h"
#include "play/controller.h"
#include "play/surface.h"
#include "ui/gamepanel.h"
#include "ui/session.h"

class QAction;
class QMenu;

namespace rewards {
class PicturesWindow;
}  // namespace rewards
namespace about {
class AboutWindow;
}  // namespace about

namespace ui {

enum class MessageKind { Information, Error };

// Where the window keeps its files and how it shows its boxes; tests replace these.
struct MainWindowEnv {
    QString progressPath = QString::fromLatin1(files::ProgressFileName);
    QString settingsPath;  // empty: the user's configuration folder
    // Shows a modal box with an OK button; empty: the desktop's message box.
    std::function<void(const QString& text, MessageKind kind)> showMessage;
    // Loads reward picture n; empty: the pictures built into the program.
    std::function<QImage(int n)> loadPicture;
    // Shows a modal window (the viewer, the About window); empty: exec().
    std::function<void(QWidget* window)> showModal;
    // Carries out the reads and writes of both files; empty: the system's own.
    std::shared_ptr<files::FileLayer> files;
    // Hands the links' addresses over; empty: to the desktop.
    kit::LinkOpener openLink;
    // Whether the session is ending the game (a signal came): no one is left to answer a box,
    // so what a box would say goes to standard error instead. Empty: never.
    std::function<bool()> sessionEnding;
};

class MainWindow : public QMainWindow, private play::GameBoxes {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowEnv env = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Where the window's frame opens when the screen has room for it there.
    static constexpr QPoint LaidOutPlace{207, 102};

    play::GameController& Game() { return *game_; }
    play::Surface& WellSurface() { return *surface_; }
    language::Language Language() const { return language_; }
    bool Simple() const { return simple_; }

    // The viewer and the About window, each made at its first need.
    rewards::PicturesWindow* Viewer();
    about::AboutWindow* About();
    GamePanel* Panel() const { return panel_; }

    // What the window says at a level's completion, at a lost game and when every level is done,
    // in the language of the moment.
    static QString MessageText(play::GameMessage message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The game's boxes; the game shows itself on the panel and keeps its progress in the session.
    void ShowMessage(play::GameMessage message) override;
    void ShowError(const std::exception& error) override { ShowErrorBox(&error); }
    void EnablePictures(bool enabled) override { showPicturesAction_->setEnabled(enabled); }

    void BuildMenu();
    void Start();
    // The language the player chose: its item checked, and every window's words.
    void SetLanguage(language::Language chosen);
    // The menus' words in the language of the moment.
    void Retranslate();
    void SetSimple(bool simple);
    void ShowPictures();
    void ShowAbout();
    void FollowPalette();
    // The one error box: the error in the player's words (null: one that says nothing).
    void ShowErrorBox(const std::exception* error);
    // An error in the player's words (null: one that says nothing of itself).
    static QString ErrorText(const std::exception* error);
    void ShowBox(const QString& text, MessageKind kind);
    void ShowModal(QWidget* window);
    // Runs a handler under the guard every window shares.
    template <typename Fn>
    void Guard(Fn&& handler) {
        kit::Guarded(errorBox_, std::forward<Fn>(handler));
    }

    MainWindowEnv env_;
    Session session_;
    kit::ErrorBox errorBox_;
    std::unique_ptr<play::Surface> surface_;
    std::unique_ptr<play::GameController> game_;
    GamePanel* panel_ = nullptr;
    rewards::PicturesWindow* viewer_ = nullptr;
    about::AboutWindow* about_ = nullptr;
    QMenu *gameMenu_ = nullptr, *languageMenu_ = nullptr;
    QAction *simpleModeAction_ = nullptr, *showPicturesAction_ = nullptr, *exitAction_ = nullptr;
    QAction *englishAction_ = nullptr, *russianAction_ = nullptr, *aboutAction_ = nullptr;
    language::Language language_ = language::Language::English;
    bool simple_ = false;
    bool closing_ = false;
    bool shownBefore_ = false;
    kit::OpeningPlace opening_;
};

}  // namespace ui
