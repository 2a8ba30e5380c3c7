// The game flow: start, spawn, gravity, keys and buttons, pause and end, locking, row
// removal with scoring, and level completion. Owns the game state and the two timers.
#pragma once

#include <cstdint>
#include <functional>

#include "game/levels.h"
#include "game/pieces.h"
#include "game/well.h"
#include "gameboxes.h"
#include "gametimer.h"
#include "gameview.h"
#include "progressstore.h"
#include "renderer.h"

namespace play {

using game::AllLevelsDone;
using game::LastLevel;
// The picture area in client pixels; a level's cover starts over the whole of it.
constexpr QRect PictureArea(384, 4, 345, 500);
constexpr int FullCoverHeight = PictureArea.height();
constexpr int FullCoverTop = PictureArea.top();
// The gravity period for a level: 930 ms at level 1, 62 ms less per level, 62 ms at 15.
constexpr int FirstLevelPeriodMs = 930;
constexpr int PeriodStepMs = 62;
int GravityPeriod(std::int32_t maxLevel);
// The repaint timer's period.
constexpr int RepaintPeriodMs = 1000;
// The highest level that can be played, shown and chosen for a given MaxLevel.
int PlayableLevel(std::int32_t maxLevel);

// The keys the game answers; any other key only repaints the well during a game.
enum class Key { Left, Up, Right, Down, Space, Other };

class GameController {
public:
    // Shows the game on view, keeps the level reached in store, puts its messages and errors in
    // boxes, and draws the well on surface.
    GameController(GameView& view, ProgressStore& store, GameBoxes& boxes, Surface& surface);

    // Start-up share of the game: walls and seed. The rest of start-up is the window's.
    void InitGame();

    // The game's commands, the same whether a button, a key or another window gives them.
    void StartGame();
    // Inverts the running state of both timers: the gravity and the repaint.
    void TogglePause();
    // Ends the game: the well empties, the gravity stops, the level can be chosen again. Also
    // what a move or a tick comes to when no game is running.
    void EndGame();
    // The level the next game starts at, as the player chose it on the slider.
    void ChooseLevel(int level) { chosenLevel_ = level; }
    int ChosenLevel() const { return chosenLevel_; }

    // The gravity's tick: the piece falls a row, or locks where it stands.
    void OnGravityTick();
    // A key the window received; every arrow also switches the gravity on.
    void PressKey(Key key);
    // The four move buttons. A move with no game running ends what is left of one.
    void MoveLeft();
    void MoveRight();
    void Rotate();
    // The drop button: the piece falls as far as it goes, and the gravity runs on.
    void Drop();

    // The opening of the pictures viewer: a running game halts.
    void HaltForViewer();
    // Runs `window` (a modal window the player reads) with the gravity held, and gives the
    // gravity back as it found it: a paused game stays paused, a running one runs again.
    void HoldGravityWhile(const std::function<void()>& window);
    // The window closes: no timer ticks any more.
    void Stop();

    // Draws the well, the falling piece and the next one again; also the repaint timer's tick.
    void RepaintWell();
    void ClearWell();

    // A level reached whose save failed (another copy held the file, a full disk) is saved at
    // the next completion, or by this when the game closes; nothing is written when there is
    // none. May throw, as WriteProgress.
    void SaveUnsavedProgress();

    // The progress read at start-up (at least 1), and what it allows: the levels the slider
    // reaches, and the viewer once a level has been completed.
    void Restore(std::int32_t maxLevel);

    // The game's state, for the window to read.
    const game::WellGrid& Grid() const { return grid_; }
    const game::Piece& CurrentPiece() const { return current_; }
    const game::Piece& NextPiece() const { return next_; }
    bool InGame() const { return inGame_; }
    // A game runs and waits for the player: its gravity is off.
    bool Halted() const { return inGame_ && !gravityTimer_.Enabled(); }
    std::int32_t MaxLevel() const { return maxLevel_; }
    std::int32_t Score() const { return score_; }

private:
    // The tests' one way inside: the timers, the grid, the generator and the cover.
    friend struct GameControllerInside;

    void ShowCover();
    // Tells the view whether the game is halted, where that changed. Each operation the window
    // calls tells it once it is over, so a hold inside an operation (a lock) never shows.
    void ShowHalted();
    // Whether piece fits dx columns and dy rows on; a question, nothing more.
    bool Fits(const game::Piece& piece, int dx, int dy) const;
    void LockPiece(const game::Piece& piece, int col, int row);
    void CheckLines();
    void CompleteLevel();
    // Every level is done: the last picture stays uncovered and the game ends.
    void FinishLastLevel();
    void SaveLevel(bool raised);
    // Runs step with the gravity timer off, and leaves the timer as `after` says while a game
    // runs (the step may have ended it).
    void WithGravityHeld(bool after, const std::function<void()>& step);
    // Runs a step whose error is shown in the error box, with the gravity held while the box
    // is open, instead of ending the handler.
    void Reported(const std::function<void()>& step);
    void NewPiece(game::Piece& piece);
    void DropPiece();
    // Draws the falling piece dx columns and dy rows on, and moves it there.
    void Shift(int dx, int dy);

    GameView& view_;
    ProgressStore& store_;
    GameBoxes& boxes_;
    game::WellGrid grid_;
    WellRenderer renderer_;
    game::PieceRandom random_;
    GameTimer gravityTimer_;
    GameTimer repaintTimer_;

    game::Piece current_{};
    game::Piece next_{};
    bool inGame_ = false;
    bool piecePlaced_ = false;  // current_ stands at its place in the well and is drawn
    std::int32_t maxLevel_ = 0;
    std::int32_t score_ = 0;  // runs on across levels; wraps round as a signed 32-bit number
    int coverTop_ = FullCoverTop;
    int coverHeight_ = FullCoverHeight;  // below 1: the level is complete
    int chosenLevel_ = 1;                // the slider's position: where the next game starts
    bool progressUnsaved_ = false;       // a failed write is tried again at the next completion
    bool haltedShown_ = false;           // what the view was last told
};

}  // namespace play
