// What the game flow controller shows the player: the game's state, the level slider and the
// reward picture. The game panel is the view.
#pragma once

#include <QRect>

#include <cstdint>

namespace play {

class GameView {
public:
    virtual ~GameView() = default;

    virtual void ShowScore(std::int32_t score) = 0;
    virtual void ShowLevel(int level) = 0;
    // The cover over the picture, in client coordinates; empty when the picture is uncovered.
    virtual void ShowCover(const QRect& cover) = 0;
    // The level slider: its position (the game has chosen it already; showing it chooses
    // nothing), its upper end, and whether the player may move it.
    virtual void ShowLevelChoice(int level) = 0;
    virtual void ShowLevelRange(int maximum) = 0;
    virtual void EnableLevelChoice(bool enabled) = 0;
    // Whether the game waits for the player (a game runs with its gravity off: after the pause
    // command, or once the viewer has been opened); told when it changes.
    virtual void ShowHalted(bool halted) = 0;
    // The kind of the next piece the preview box shows, as its place in the catalogue; told at
    // every spawn.
    virtual void ShowNextPiece(int catalogueIndex) = 0;
    // Shows reward picture n. May throw.
    virtual void LoadPicture(int n) = 0;
};

}  // namespace play
