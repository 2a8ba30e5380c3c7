// The main window: its layout, menu and commands, the start-up and shut-down of the
// program, and the binding of every window event to the game's handlers.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "kit/linkopener.h"
#include "kit/screenplace.h"
#include "play/controller.h"
#include "play/surface.h"
#include "settings/filelayer.h"
#include "settings/languages.h"
#include "settings/progressfile.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QSlider;
class QToolButton;

namespace rewards {
class PictureView;
class PicturesWindow;
struct ViewerWords;
}  // namespace rewards
namespace about {
class AboutWindow;
}  // namespace about
namespace kit {
class Bevel;
class LinkLabel;
}  // namespace kit

namespace ui {

class Canvas;

enum class MessageKind { Information, Error };

// Where the window keeps its files and how it shows its boxes; tests replace these.
struct MainWindowEnv {
    QString progressPath = QString::fromLatin1(settings::ProgressFileName);
    QString settingsPath;  // empty: the user's configuration folder
    // Shows a modal box with an OK button; empty: the desktop's message box.
    std::function<void(const QString& text, MessageKind kind)> showMessage;
    // Loads reward picture n; empty: the pictures built into the program.
    std::function<QImage(int n)> loadPicture;
    // Shows a modal window (the viewer, the About window); empty: exec().
    std::function<void(QWidget* window)> showModal;
    // Carries out the reads and writes of both files; empty: the system's own.
    std::shared_ptr<settings::FileLayer> files;
    // Hands the links' addresses over; empty: to the desktop.
    kit::LinkOpener openLink;
    // Whether the session is ending the game (a signal came): no one is left to answer a box,
    // so what a box would say goes to standard error instead. Empty: never.
    std::function<bool()> sessionEnding;
};

class MainWindow : public QMainWindow, public play::GameHost {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowEnv env = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    static constexpr int ClientWidth = 736;
    // The narrow window ends where the picture area begins: the controls reach x = 382 at 1x and
    // at 2x (the level read-out "15"), and this keeps two pixels to spare on their right.
    static constexpr int SimpleClientWidth = 384;
    static constexpr int ClientHeight = 512;
    // A client area wider than this is the full layout, which the simple mode narrows: the
    // switch goes by the window's width, 700 pixels with its 4-pixel frame on each side.
    static constexpr int FullLayoutOver = 700 - 2 * 4;
    // Where the window's frame opens when the screen has room for it there.
    static constexpr QPoint LaidOutPlace{207, 102};

    play::GameController& Game() { return *game_; }
    play::Surface& WellSurface() { return *surface_; }
    bool EnglishChecked() const;
    settings::Language CurrentLanguage() const;

    // Controls, named as the player knows them from the window.
    QToolButton *SpButStart, *SpButPause, *SpButEnd;
    QToolButton *SpButRotate, *SpButLeft, *SpButDown, *SpButRight;
    QLabel *LabLevel, *LabScore, *LabChLev, *LabLevNum, *LabSponsor;
    QLabel *STextLevel, *STextScore;
    kit::LinkLabel *LabSpons1, *LabSpons2, *LabSpons3, *LabSpons4;
    QSlider* TrackBar1;
    kit::Bevel *Bevel1, *Bevel2, *Bevel3;
    rewards::PictureView* Image1;
    QFrame* PanelHide;
    QMenu *File1, *Language1;
    QAction *PlaySimpletumbrix1, *Showpictures1, *Exit1, *English1, *Russian1, *About1;
    QString MsgNextLevel_, MsgGameOver_, MsgAllLevelsDone_;

    rewards::PicturesWindow* PicturesForm() const { return picturesForm_; }
    about::AboutWindow* AboutBox() const { return aboutBox_; }
    Canvas* Client() const { return canvas_; }

    // Commands of the window.
    void PlaySimpletumbrix1Click();
    void Showpictures1Click();
    void About1Click();
    void Exit1Click();
    void English1Click();
    void Russian1Click();
    void TrackBar1Change();

public:
    // What the game asks of the window.
    void ShowScore(std::int32_t score) override;
    void ShowLevel(int level) override;
    void ShowCover(const QRect& cover) override;
    void ShowLevelChoice(int level) override;
    void ShowLevelRange(int maximum) override;
    void EnableLevelChoice(bool enabled) override;
    void EnablePictures(bool enabled) override;
    void ShowHalted(bool halted) override;
    void LoadPicture(int n) override;
    std::int32_t WriteProgress(std::int32_t maxLevel) override;
    void ShowMessage(play::GameMessage message) override;
    void ShowError(const std::exception& error) override;

    // The game's messages in the language of the moment.
    QString MsgNextLevel() const { return MsgNextLevel_; }
    QString MsgGameOver() const { return MsgGameOver_; }
    QString MsgAllLevelsDone() const { return MsgAllLevelsDone_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowChosenLevelNumber();
    void BuildLayout();
    void BuildMenu();
    void BindEvents();
    void FormCreate();
    QString SettingsFile() const;
    void LoadSettings();
    void LoadProgress();
    void SaveSettings();
    void ApplyLanguage(bool english);
    void SetAccessibleTexts(bool english);
    rewards::ViewerWords WordsForViewer() const;
    void FollowPalette();
    void ShowBox(const QString& text, MessageKind kind);
    void ShowModal(QWidget* window);
    void Guard(const std::function<void()>& handler);

    MainWindowEnv env_;
    std::unique_ptr<play::Surface> surface_;
    std::unique_ptr<play::GameController> game_;
    Canvas* canvas_ = nullptr;
    rewards::PicturesWindow* picturesForm_ = nullptr;
    about::AboutWindow* aboutBox_ = nullptr;
    QString picturesCaption_;
    QString ofWord_;
    bool closing_ = false;
    bool shownBefore_ = false;
    kit::OpeningPlace opening_;
};

}  // namespace ui
