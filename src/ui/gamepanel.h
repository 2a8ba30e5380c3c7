// The main window's client area: the drawing surface the game draws the well on, and around it
// the game's buttons, read-outs, level slider, sponsor links and the reward picture under its
// cover. It is the view the game shows itself on.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "kit/linkopener.h"
#include "play/gameview.h"
#include "play/surface.h"

class QFrame;
class QLabel;
class QSlider;
class QToolButton;
class QUrl;

namespace kit {
class Bevel;
class LinkLabel;
}  // namespace kit
namespace rewards {
class PictureView;
}  // namespace rewards

namespace ui {

// What the player asks of the game with the panel's buttons.
enum class PanelCommand { Start, Pause, End, Rotate, Left, Drop, Right };

class GamePanel : public QWidget, public play::GameView {
    Q_OBJECT

public:
    static constexpr int FullWidth = 736;
    // The narrow panel ends where the picture area begins: the controls reach x = 382 at 1x and
    // at 2x (the level read-out "15"), and this keeps two pixels to spare on their right.
    static constexpr int SimpleWidth = 384;
    static constexpr int Height = 512;

    // The sponsor links hand their addresses to openLink (empty: the desktop); reward picture n
    // comes from loadPicture(n) (empty: the pictures built into the program).
    GamePanel(play::Surface& surface, const kit::LinkOpener& openLink, std::function<QImage(int n)> loadPicture = {},
              QWidget* parent = nullptr);

    // The simple mode: no picture, no cover, and the panel as narrow as its controls.
    void SetSimple(bool simple);

    void ShowScore(std::int32_t score) override;
    void ShowLevel(int level) override;
    void ShowCover(const QRect& cover) override;
    // The slider's position, shown without choosing it again.
    void ShowLevelChoice(int level) override;
    void ShowLevelRange(int maximum) override;
    void EnableLevelChoice(bool enabled) override;
    // The viewer is opened from the window's menu: the panel passes the word on.
    void ShowHalted(bool halted) override;
    void ShowNextPiece(int catalogueIndex) override;
    void LoadPicture(int n) override;

Q_SIGNALS:
    void Commanded(ui::PanelCommand command);
    // The player moved the level slider.
    void LevelChosen(int level);
    // The desktop could not open a sponsor link's address.
    void LinkNotOpened(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A language switch words the panel again.
    void changeEvent(QEvent* event) override;

private:
    void BuildControls(const kit::LinkOpener& openLink);
    // The captions, the buttons and the names screen readers announce, in the language of the
    // moment.
    void Retranslate();
    void ShowChosenLevelNumber();
    // What screen readers read for the two read-outs and the preview box, in the language of the
    // moment: the number with its caption, the kind of the next piece.
    void SpeakReadOuts();
    void SpeakNextPiece();

    play::Surface& surface_;
    std::function<QImage(int n)> loadPicture_;
    QToolButton *startButton_, *pauseButton_, *endButton_;
    QToolButton *rotateButton_, *leftButton_, *dropButton_, *rightButton_;
    QLabel *levelCaption_, *scoreCaption_, *levelChoiceCaption_, *chosenLevel_, *sponsorCaption_;
    QLabel *levelReadout_, *scoreReadout_;
    kit::Bevel *wellBevel_, *nextPieceBox_;
    std::int32_t score_ = 0;
    int level_ = 1;
    int nextPiece_ = -1;  // none shown yet
    kit::LinkLabel* sponsorLinks_[4];
    QSlider* levelSlider_;
    kit::Bevel* pictureBevel_;
    rewards::PictureView* pictureView_;
    QFrame* pictureCover_;
};

}  // namespace ui
