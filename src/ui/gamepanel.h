// The main window's client area: the drawing surface the game draws the well on, and around it
// the game's buttons, read-outs, level slider, sponsor links and the reward picture under its
// cover.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

#include "kit/linkopener.h"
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

class GamePanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int FullWidth = 736;
    // The narrow panel ends where the picture area begins: the controls reach x = 382 at 1x and
    // at 2x (the level read-out "15"), and this keeps two pixels to spare on their right.
    static constexpr int SimpleWidth = 384;
    static constexpr int Height = 512;

    // The sponsor links hand their addresses to openLink (empty: the desktop).
    GamePanel(play::Surface& surface, const kit::LinkOpener& openLink, QWidget* parent = nullptr);

    // The simple mode: no picture, no cover, and the panel as narrow as its controls.
    void SetSimple(bool simple);

    void ShowScore(std::int32_t score);
    void ShowLevel(int level);
    void ShowCover(const QRect& cover);
    // The slider's position, shown without choosing it again.
    void ShowLevelChoice(int level);
    void ShowLevelRange(int maximum);
    void EnableLevelChoice(bool enabled);
    void ShowHalted(bool halted);
    void ShowPicture(const QImage& picture);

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

    play::Surface& surface_;
    QToolButton *startButton_, *pauseButton_, *endButton_;
    QToolButton *rotateButton_, *leftButton_, *dropButton_, *rightButton_;
    QLabel *levelCaption_, *scoreCaption_, *levelChoiceCaption_, *chosenLevel_, *sponsorCaption_;
    QLabel *levelReadout_, *scoreReadout_;
    kit::LinkLabel* sponsorLinks_[4];
    QSlider* levelSlider_;
    kit::Bevel* pictureBevel_;
    rewards::PictureView* pictureView_;
    QFrame* pictureCover_;
};

}  // namespace ui
