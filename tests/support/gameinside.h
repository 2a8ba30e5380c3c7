// The tests' one way inside the game controller: its timers, its grid, its piece generator
// and its cover, which the game keeps to itself and the window never touches.
#pragma once

#include "play/controller.h"

namespace play {

struct GameControllerInside {
    GameController& controller;

    GameTimer& GravityTimer() { return controller.gravityTimer_; }
    GameTimer& RepaintTimer() { return controller.repaintTimer_; }
    game::WellGrid& Grid() { return controller.grid_; }
    game::PieceRandom& Random() { return controller.random_; }

    void SetScore(std::int32_t score) {
        controller.score_ = score;
        controller.view_.ShowScore(score);
    }

    int CoverHeight() const { return controller.coverHeight_; }
    int CoverTop() const { return controller.coverTop_; }
    // A shorter cover, so that a few rows complete the level; shown as the game shows it.
    void SetCoverHeight(int height) {
        controller.coverHeight_ = height;
        controller.ShowCover();
    }
    void SetCover(int top, int height) {
        controller.coverTop_ = top;
        SetCoverHeight(height);
    }
};

inline GameControllerInside Inside(GameController& controller) { return {controller}; }

// Both timers tick only when the test calls their handlers.
inline void DriveTimersByHand(GameController& controller) {
    Inside(controller).GravityTimer().SetManual(true);
    Inside(controller).RepaintTimer().SetManual(true);
}

}  // namespace play
