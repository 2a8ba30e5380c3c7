// What the game flow controller needs of the window it runs in: to show the game's state, and
// the picture, the progress file and the boxes.
#pragma once

#include <QRect>

#include <cstdint>
#include <exception>

namespace play {

// The game's own messages, which the window words in its language.
enum class GameMessage { NextLevel, GameOver, AllLevelsDone };

class GameHost {
public:
    virtual ~GameHost() = default;

    // What to show.
    virtual void ShowScore(std::int32_t score) = 0;
    virtual void ShowLevel(int level) = 0;
    // The cover over the picture, in client coordinates; empty when the picture is uncovered.
    virtual void ShowCover(const QRect& cover) = 0;
    // The level slider: its position (the game has chosen it already; showing it chooses
    // nothing), its upper end, and whether the player may move it.
    virtual void ShowLevelChoice(int level) = 0;
    virtual void ShowLevelRange(int maximum) = 0;
    virtual void EnableLevelChoice(bool enabled) = 0;
    virtual void EnablePictures(bool enabled) = 0;
    // Whether the game waits for the player (a game runs with its gravity off: after the pause
    // command, or once the viewer has been opened); told when it changes.
    virtual void ShowHalted(bool halted) = 0;

    virtual void LoadPicture(int n) = 0;  // may throw
    // Stores the level reached and returns the level the progress file holds afterwards, which
    // is higher where another copy of the game saved more meanwhile. May throw.
    virtual std::int32_t WriteProgress(std::int32_t maxLevel) = 0;

    // A modal box with an OK button; returns when the player has closed it.
    virtual void ShowMessage(GameMessage message) = 0;
    // The standard error box, with the error in the player's words.
    virtual void ShowError(const std::exception& error) = 0;
};

}  // namespace play
