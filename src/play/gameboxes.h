// The boxes the game flow controller puts before the player: its own messages, and the errors
// it met. The main window words them in the player's language.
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
};

}  // namespace play
