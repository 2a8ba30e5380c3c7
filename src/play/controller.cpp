#include "controller.h"

#include <algorithm>
#include <exception>

namespace play {

int PlayableLevel(std::int32_t maxLevel) { return std::clamp<std::int32_t>(maxLevel, 1, LastLevel); }

int GravityPeriod(std::int32_t maxLevel) { return FirstLevelPeriodMs - PeriodStepMs * (PlayableLevel(maxLevel) - 1); }

GameController::GameController(GameHost& host, Surface& surface)
    : host_(host), renderer_(surface, grid_), timer1_(GravityPeriod(1), Qt::PreciseTimer), timer2_(RepaintPeriodMs) {
    timer1_.OnTimer = [this] { Timer1Timer(); };
    timer2_.OnTimer = [this] { Timer2Timer(); };
}

struct GameController::HaltedShownAfter {
    GameController& game;
    ~HaltedShownAfter() { game.ShowHalted(); }
};

void GameController::InitGame() {
    game::InitWalls(grid_);
    random_.SeedFromClock();
}

// ---- Start, end, pause ----------------------------------------------------------------

void GameController::BitBtnNewClick() {
    const HaltedShownAfter shown{*this};
    host_.EnableLevelChoice(false);
    InGame_ = true;
    // A picture that cannot be shown is reported; the game starts all the same, since a
    // half-started game would have no piece to move.
    Reported([&] { host_.LoadPicture(PlayableLevel(chosenLevel_)); });
    score_ = 0;
    host_.ShowScore(score_);
    host_.ShowLevel(chosenLevel_);
    ClearWell();
    coverHeight_ = FullCoverHeight;
    coverTop_ = FullCoverTop;
    ShowCover();
    piecePlaced_ = false;
    CurFigure_ = game::RandomFigure(random_);
    CurFigure_.Color = game::RandomColor(random_);
    NewFigure(CurFigure_);
    timer1_.SetInterval(GravityPeriod(MaxLevel_));
    timer1_.SetEnabled(true);
}

void GameController::EndGame() {
    const HaltedShownAfter shown{*this};
    InGame_ = false;
    host_.EnableLevelChoice(true);
    ClearWell();
    timer1_.SetEnabled(false);
}

void GameController::TogglePause() {
    const HaltedShownAfter shown{*this};
    timer1_.SetEnabled(!timer1_.Enabled());
    timer2_.SetEnabled(!timer2_.Enabled());
}

void GameController::HaltForViewer() {
    const HaltedShownAfter shown{*this};
    if (InGame_) timer1_.SetEnabled(false);
}

void GameController::HoldGravityWhile(const std::function<void()>& window) {
    const bool gravity = timer1_.Enabled();
    timer1_.SetEnabled(false);
    ShowHalted();
    // Given back however the window ends.
    struct GiveBack {
        GameController& game;
        bool gravity;
        ~GiveBack() {
            game.timer1_.SetEnabled(gravity);
            game.ShowHalted();
        }
    } giveBack{*this, gravity};
    window();
}

void GameController::Stop() {
    const HaltedShownAfter shown{*this};
    timer1_.SetEnabled(false);
    timer2_.SetEnabled(false);
}

void GameController::ShowHalted() {
    if (Halted() == haltedShown_) return;
    haltedShown_ = Halted();
    host_.ShowHalted(haltedShown_);
}

void GameController::ShowCover() {
    host_.ShowCover(QRect(PictureArea.left(), coverTop_, PictureArea.width(), std::max(0, coverHeight_)));
}

// ---- Spawn and gravity ----------------------------------------------------------------

void GameController::NewFigure(game::TFigure& fig) {
    // A tick must never act on a piece that has not been placed yet.
    WithGravityHeld(timer1_.Enabled(), [this] { CheckLines(); });
    if (!InGame_) return;  // the last level was completed

    NextFigure_ = game::RandomFigure(random_);
    NextFigure_.Color = game::RandomColor(random_);
    renderer_.DrawNext(NextFigure_);
    fig.Y = 1;
    fig.X = 6;
    if (Fits(fig, 0, 0)) {
        renderer_.MoveFigure(fig, fig.X, fig.Y, false);
        piecePlaced_ = true;
        return;
    }
    EndGame();
    host_.ShowMessage(GameMessage::GameOver);
}

void GameController::Timer1Timer() {
    const HaltedShownAfter shown{*this};
    // A tick with no game running ends what is left of one.
    if (!InGame_) {
        EndGame();
        return;
    }
    if (Fits(CurFigure_, 0, 1)) {
        Shift(0, 1);
        return;
    }
    // Once locked, the piece is part of the well: a repaint while the row check shows a box
    // must not draw it again where it stood before its rows were removed.
    piecePlaced_ = false;
    FixFigure(CurFigure_, CurFigure_.X, CurFigure_.Y);
    if (!InGame_) return;  // the last level was completed
    CurFigure_ = NextFigure_;
    NewFigure(CurFigure_);
    RepaintWell();
}

// ---- Rules on the grid ----------------------------------------------------------------

bool GameController::Fits(const game::TFigure& fig, int dx, int dy) const { return game::Fits(grid_, fig, dx, dy); }

void GameController::FixFigure(const game::TFigure& fig, int col, int row) {
    // Enabled again afterwards, its period started afresh.
    WithGravityHeld(true, [&] {
        game::WriteFigure(grid_, fig, col, row);
        CheckLines();
    });
}

void GameController::WithGravityHeld(bool after, const std::function<void()>& step) {
    timer1_.SetEnabled(false);
    // The timer comes back whatever the step met, so an error never freezes the game.
    try {
        step();
    } catch (...) {
        timer1_.SetEnabled(after && InGame_);
        throw;
    }
    timer1_.SetEnabled(after && InGame_);
}

void GameController::CheckLines() {
    const int points = game::RemoveFullRows(grid_, CurFigure_.Y, [this](int r) { renderer_.CopyLinesDown(r); });
    score_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(score_) + static_cast<std::uint32_t>(points));
    host_.ShowScore(score_);
    coverHeight_ -= points;
    coverTop_ += points;
    ShowCover();
    if (coverHeight_ < 1) CompleteLevel();
}

void GameController::SaveLevel(bool raised) {
    // The slider follows MaxLevel even when the write fails: the level was earned in this run,
    // and the next completion writes again.
    struct RaiseSlider {
        GameController& self;
        ~RaiseSlider() { self.host_.ShowLevelRange(PlayableLevel(self.MaxLevel_)); }
    } raiseSlider{*this};
    if (!raised && !progressUnsaved_) return;
    progressUnsaved_ = true;
    // Another copy of the game may have saved a higher level: this run takes it too.
    MaxLevel_ = std::max(MaxLevel_, host_.WriteProgress(MaxLevel_));
    progressUnsaved_ = false;
}

void GameController::SaveUnsavedProgress() { SaveLevel(false); }

void GameController::Reported(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        // The box runs its own loop: a game still running must not fall, lock or score
        // behind it.
        WithGravityHeld(timer1_.Enabled(), [&] { host_.ShowError(e); });
    }
}

void GameController::CompleteLevel() {
    // The last level is completed by the run that completes a level from MaxLevel 15 on. A higher
    // level that another copy of the game saved meanwhile is taken on below, but this run did not
    // complete it: the ordinary completion tells what it did.
    const bool lastLevel = MaxLevel_ >= LastLevel;
    // Past level 15 MaxLevel is not raised any further.
    const bool raised = MaxLevel_ < AllLevelsDone;
    if (raised) ++MaxLevel_;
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
    if (saved) WithGravityHeld(timer1_.Enabled(), [&] { host_.ShowMessage(GameMessage::NextLevel); });
    const int level = PlayableLevel(MaxLevel_);
    host_.ShowLevel(level);
    // The next game starts at the level reached; the slider shows it.
    chosenLevel_ = level;
    host_.ShowLevelChoice(level);
    ClearWell();
    coverHeight_ = FullCoverHeight;
    coverTop_ = FullCoverTop;
    ShowCover();
    Reported([&] { host_.LoadPicture(level); });
    timer1_.SetInterval(GravityPeriod(MaxLevel_));
    host_.EnablePictures(true);
}

void GameController::FinishLastLevel() {
    host_.ShowLevel(LastLevel);
    chosenLevel_ = LastLevel;
    host_.ShowLevelChoice(LastLevel);
    // The whole of the last picture is the reward: no cover is put back over it.
    coverHeight_ = 0;
    coverTop_ = FullCoverTop + FullCoverHeight;
    ShowCover();
    Reported([&] { host_.LoadPicture(LastLevel); });
    host_.EnablePictures(true);
    EndGame();
    host_.ShowMessage(GameMessage::AllLevelsDone);
}

void GameController::ClearWell() {
    game::ClearWellGrid(grid_);
    renderer_.BlankWell();
}

void GameController::RepaintWell() {
    // Between its choice and its placing the piece has no place in the well: a repaint then
    // (a box shown by the spawn's row check) shows the settled cells and the preview only.
    if (InGame_ && !piecePlaced_) {
        renderer_.RepaintWell(false, CurFigure_, NextFigure_);
        renderer_.DrawNext(NextFigure_);
        return;
    }
    renderer_.RepaintWell(InGame_, CurFigure_, NextFigure_);
}

// ---- Keys and buttons -----------------------------------------------------------------

void GameController::MoveLeft() {
    if (!InGame_) return EndGame();
    if (Fits(CurFigure_, -1, 0)) Shift(-1, 0);
}

void GameController::MoveRight() {
    if (!InGame_) return EndGame();
    if (Fits(CurFigure_, 1, 0)) Shift(1, 0);
}

void GameController::Rotate() {
    if (!InGame_) return EndGame();
    game::TFigure trial = CurFigure_;
    game::NextRot(trial.Rot, trial.Rot);
    if (Fits(trial, 0, 0)) {
        game::NextRot(CurFigure_.Rot, CurFigure_.Rot);
        renderer_.DrawRotated(CurFigure_);
    }
}

void GameController::HardDrop() {
    if (!InGame_) return EndGame();
    while (Fits(CurFigure_, 0, 1)) Shift(0, 1);
}

void GameController::Shift(int dx, int dy) {
    renderer_.MoveFigure(CurFigure_, CurFigure_.X + dx, CurFigure_.Y + dy, true);
    CurFigure_.X = static_cast<std::uint8_t>(CurFigure_.X + dx);
    CurFigure_.Y = static_cast<std::uint8_t>(CurFigure_.Y + dy);
}

void GameController::FormKeyDown(Key key) {
    const HaltedShownAfter shown{*this};
    // Every arrow switches the gravity on first, whether or not the piece can go.
    if (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down) timer1_.SetEnabled(true);
    switch (key) {
    case Key::Left: MoveLeft(); break;
    case Key::Right: MoveRight(); break;
    case Key::Up: Rotate(); break;
    case Key::Down: HardDrop(); break;
    case Key::Space: TogglePause(); break;
    case Key::Other: break;
    }
    if (InGame_) RepaintWell();
}

void GameController::SpButDownClick() {
    const HaltedShownAfter shown{*this};
    timer1_.SetEnabled(false);
    HardDrop();
    timer1_.SetEnabled(true);
}

}  // namespace play
