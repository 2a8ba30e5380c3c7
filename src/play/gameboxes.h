// What the game flow controller asks of the main window: the boxes it puts before the player (its
// own messages, and the errors it met, worded in the player's language), and the window's menu
// item that opens the pictures viewer.
#pragma once

#include <exception>

namespace play {

// The game's own messages.
enum class GameMessage { NextLevel, GameOver, AllLevelsDone };

class GameBoxes {
public:
    virtual ~GameBoxes() = default;

    // A modal box with an OK button; returns when the player has closed it.
    virtual void ShowMessage(GameMessage message) = 0;
    // The standard error box, with the error in the player's words.
    virtual void ShowError(const std::exception& error) = 0;
    // Whether the player may open the pictures viewer: once a level has been completed.
    virtual void EnablePictures(bool enabled) = 0;
};

}  // namespace play
