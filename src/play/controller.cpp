#include "controller.h"

#include <QScopeGuard>

#include <algorithm>
#include <exception>

namespace play {

int PlayableLevel(std::int32_t maxLevel) { return std::clamp<std::int32_t>(maxLevel, 1, LastLevel); }

int GravityPeriod(std::int32_t maxLevel) { return FirstLevelPeriodMs - PeriodStepMs * (PlayableLevel(maxLevel) - 1); }

GameController::GameController(GameView& view, ProgressStore& store, GameBoxes& boxes, Surface& surface)
    : view_(view),
      store_(store),
      boxes_(boxes),
      renderer_(surface, grid_),
      gravityTimer_(GravityPeriod(1), Qt::PreciseTimer),
      repaintTimer_(RepaintPeriodMs) {
    gravityTimer_.OnTimer = [this] { OnGravityTick(); };
    repaintTimer_.OnTimer = [this] { RepaintWell(); };
}

void GameController::Restore(std::int32_t maxLevel) {
    maxLevel_ = maxLevel;
    view_.ShowLevelRange(PlayableLevel(maxLevel_));
    boxes_.EnablePictures(maxLevel_ >= 2);
}

void GameController::InitGame() {
    game::InitWalls(grid_);
    random_.SeedFromClock();
}

// ---- Start, end, pause ----------------------------------------------------------------

void GameController::StartGame() {
    const auto shown = qScopeGuard([this] { ShowHalted(); });
    view_.EnableLevelChoice(false);
    inGame_ = true;
    // A picture that cannot be shown is reported; the game starts all the same, since a
    // half-started game would have no piece to move.
    Reported([&] { view_.LoadPicture(PlayableLevel(chosenLevel_)); });
    score_ = 0;
    view_.ShowScore(score_);
    view_.ShowLevel(chosenLevel_);
    ClearWell();
    coverHeight_ = FullCoverHeight;
    coverTop_ = FullCoverTop;
    ShowCover();
    piecePlaced_ = false;
    current_ = game::RandomPiece(random_);
    current_.colour = game::RandomColour(random_);
    NewPiece(current_);
    gravityTimer_.SetInterval(GravityPeriod(maxLevel_));
    gravityTimer_.SetEnabled(true);
}

void GameController::EndGame() {
    const auto shown = qScopeGuard([this] { ShowHalted(); });
    inGame_ = false;
    view_.EnableLevelChoice(true);
    ClearWell();
    gravityTimer_.SetEnabled(false);
}

void GameController::TogglePause() {
    const auto shown = qScopeGuard([this] { ShowHalted(); });
    gravityTimer_.SetEnabled(!gravityTimer_.Enabled());
    repaintTimer_.SetEnabled(!repaintTimer_.Enabled());
}

void GameController::HaltForViewer() {
    const auto shown = qScopeGuard([this] { ShowHalted(); });
    if (inGame_) gravityTimer_.SetEnabled(false);
}

void GameController::HoldGravityWhile(const std::function<void()>& window) {
    const bool gravity = gravityTimer_.Enabled();
    gravityTimer_.SetEnabled(false);
    ShowHalted();
    // Given back however the window ends.
    const auto giveBack = qScopeGuard([this, gravity] {
        gravityTimer_.SetEnabled(gravity);
        ShowHalted();
    });
    window();
}

void GameController::Stop() {
    const auto shown = qScopeGuard([this] { ShowHalted(); });
    gravityTimer_.SetEnabled(false);
    repaintTimer_.SetEnabled(false);
}

void GameController::ShowHalted() {
    if (Halted() == haltedShown_) return;
    haltedShown_ = Halted();
    view_.ShowHalted(haltedShown_);
}

void GameController::ShowCover() {
    view_.ShowCover(QRect(PictureArea.left(), coverTop_, PictureArea.width(), std::max(0, coverHeight_)));
}

// ---- Spawn and gravity ----------------------------------------------------------------

void GameController::NewPiece(game::Piece& piece) {
    // A tick must never act on a piece that has not been placed yet.
    WithGravityHeld(gravityTimer_.Enabled(), [this] { CheckLines(); });
    if (!inGame_) return;  // the last level was completed

    next_ = game::RandomPiece(random_);
    next_.colour = game::RandomColour(random_);
    renderer_.DrawNext(next_);
    view_.ShowNextPiece(game::CatalogueIndex(next_));
    piece.row = 1;
    piece.column = 6;
    if (Fits(piece, 0, 0)) {
        renderer_.MovePiece(piece, piece.column, piece.row, false);
        piecePlaced_ = true;
        return;
    }
    EndGame();
    boxes_.ShowMessage(GameMessage::GameOver);
}

void GameController::OnGravityTick() {
    const auto shown = qScopeGuard([this] { ShowHalted(); });
    // A tick with no game running ends what is left of one.
    if (!inGame_) {
        EndGame();
        return;
    }
    if (Fits(current_, 0, 1)) {
        Shift(0, 1);
        return;
    }
    // Once locked, the piece is part of the well: a repaint while the row check shows a box
    // must not draw it again where it stood before its rows were removed.
    piecePlaced_ = false;
    LockPiece(current_, current_.column, current_.row);
    if (!inGame_) return;  // the last level was completed
    current_ = next_;
    NewPiece(current_);
    RepaintWell();
}

// ---- Rules on the grid ----------------------------------------------------------------

bool GameController::Fits(const game::Piece& piece, int dx, int dy) const { return game::Fits(grid_, piece, dx, dy); }

void GameController::LockPiece(const game::Piece& piece, int col, int row) {
    // Enabled again afterwards, its period started afresh.
    WithGravityHeld(true, [&] {
        game::WritePiece(grid_, piece, col, row);
        CheckLines();
    });
}

void GameController::WithGravityHeld(bool after, const std::function<void()>& step) {
    gravityTimer_.SetEnabled(false);
    // The timer comes back whatever the step met, so an error never freezes the game.
    try {
        step();
    } catch (...) {
        gravityTimer_.SetEnabled(after && inGame_);
        throw;
    }
    gravityTimer_.SetEnabled(after && inGame_);
}

void GameController::CheckLines() {
    const int points = game::RemoveFullRows(grid_, current_.row, [this](int r) { renderer_.CopyLinesDown(r); });
    score_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(score_) + static_cast<std::uint32_t>(points));
    view_.ShowScore(score_);
    coverHeight_ -= points;
    coverTop_ += points;
    ShowCover();
    if (coverHeight_ < 1) CompleteLevel();
}

void GameController::SaveLevel(bool raised) {
    // The slider follows MaxLevel even when the write fails: the level was earned in this run,
    // and the next completion writes again.
    const auto raiseSlider = qScopeGuard([this] { view_.ShowLevelRange(PlayableLevel(maxLevel_)); });
    if (!raised && !progressUnsaved_) return;
    progressUnsaved_ = true;
    // Another copy of the game may have saved a higher level: this run takes it too.
    maxLevel_ = std::max(maxLevel_, store_.WriteProgress(maxLevel_));
    progressUnsaved_ = false;
}

void GameController::SaveUnsavedProgress() { SaveLevel(false); }

void GameController::Reported(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        // The box runs its own loop: a game still running must not fall, lock or score
        // behind it.
        WithGravityHeld(gravityTimer_.Enabled(), [&] { boxes_.ShowError(e); });
    }
}

void GameController::CompleteLevel() {
    // The last level is completed by the run that completes a level from MaxLevel 15 on. A higher
    // level that another copy of the game saved meanwhile is taken on below, but this run did not
    // complete it: the ordinary completion tells what it did.
    const bool lastLevel = maxLevel_ >= LastLevel;
    // Past level 15 MaxLevel is not raised any further.
    const bool raised = maxLevel_ < AllLevelsDone;
    if (raised) ++maxLevel_;
    // Saved before the player is told that it was; a save that fails is shown instead of the
    // message, and the rest of the completion runs all the same.
    bool saved = false;
    Reported([&] {
        SaveLevel(raised);
        saved = true;
    });
    if (lastLevel) {
        FinishLastLevel();
        return;
    }
    if (saved) WithGravityHeld(gravityTimer_.Enabled(), [&] { boxes_.ShowMessage(GameMessage::NextLevel); });
    const int level = PlayableLevel(maxLevel_);
    view_.ShowLevel(level);
    // The next game starts at the level reached; the slider shows it.
    chosenLevel_ = level;
    view_.ShowLevelChoice(level);
    ClearWell();
    coverHeight_ = FullCoverHeight;
    coverTop_ = FullCoverTop;
    ShowCover();
    Reported([&] { view_.LoadPicture(level); });
    gravityTimer_.SetInterval(GravityPeriod(maxLevel_));
    boxes_.EnablePictures(true);
}

void GameController::FinishLastLevel() {
    view_.ShowLevel(LastLevel);
    chosenLevel_ = LastLevel;
    view_.ShowLevelChoice(LastLevel);
    // The whole of the last picture is the reward: no cover is put back over it.
    coverHeight_ = 0;
    coverTop_ = FullCoverTop + FullCoverHeight;
    ShowCover();
    Reported([&] { view_.LoadPicture(LastLevel); });
    boxes_.EnablePictures(true);
    EndGame();
    boxes_.ShowMessage(GameMessage::AllLevelsDone);
}

void GameController::ClearWell() {
    game::ClearWellGrid(grid_);
    renderer_.BlankWell();
}

void GameController::RepaintWell() {
    // Between its choice and its placing the piece has no place in the well: a repaint then
    // (a box shown by the spawn's row check) shows the settled cells and the preview only.
    if (inGame_ && !piecePlaced_) {
        renderer_.RepaintWell(false, current_, next_);
        renderer_.DrawNext(next_);
        return;
    }
    renderer_.RepaintWell(inGame_, current_, next_);
}

// ---- Keys and buttons -----------------------------------------------------------------

void GameController::MoveLeft() {
    if (!inGame_) return EndGame();
    if (Fits(current_, -1, 0)) Shift(-1, 0);
}

void GameController::MoveRight() {
    if (!inGame_) return EndGame();
    if (Fits(current_, 1, 0)) Shift(1, 0);
}

void GameController::Rotate() {
    if (!inGame_) return EndGame();
    game::Piece trial = current_;
    trial.rotation = game::NextRotation(trial.rotation);
    if (Fits(trial, 0, 0)) {
        current_.rotation = trial.rotation;
        renderer_.DrawRotated(current_);
    }
}

void GameController::DropPiece() {
    if (!inGame_) return EndGame();
    while (Fits(current_, 0, 1)) Shift(0, 1);
}

void GameController::Shift(int dx, int dy) {
    renderer_.MovePiece(current_, current_.column + dx, current_.row + dy, true);
    current_.column = static_cast<std::uint8_t>(current_.column + dx);
    current_.row = static_cast<std::uint8_t>(current_.row + dy);
}

void GameController::PressKey(Key key) {
    const auto shown = qScopeGuard([this] { ShowHalted(); });
    // Every arrow switches the gravity on first, whether or not the piece can go.
    if (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down) gravityTimer_.SetEnabled(true);
    switch (key) {
    case Key::Left: MoveLeft(); break;
    case Key::Right: MoveRight(); break;
    case Key::Up: Rotate(); break;
    case Key::Down: DropPiece(); break;
    case Key::Space: TogglePause(); break;
    case Key::Other: break;
    }
    if (inGame_) RepaintWell();
}

void GameController::Drop() {
    const auto shown = qScopeGuard([this] { ShowHalted(); });
    gravityTimer_.SetEnabled(false);
    DropPiece();
    gravityTimer_.SetEnabled(true);
}

}  // namespace play
