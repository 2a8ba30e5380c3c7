// What the game flow controller needs of the window it runs in: its buttons, read-outs,
// level slider, picture cover, message boxes and the progress file.
#pragma once

#include <QString>
#include <cstdint>
#include <exception>

namespace play {

class GameHost {
public:
    virtual ~GameHost() = default;

    // Clicks the button as the player would, so its bound handler runs.
    virtual void ClickEndButton() = 0;
    virtual void ClickPauseButton() = 0;

    virtual void SetSliderEnabled(bool enabled) = 0;
    virtual int SliderMaximum() const = 0;
    virtual void SetSliderMaximum(int maximum) = 0;
    virtual void SetSliderPosition(int position) = 0;
    virtual QString LevelChoiceText() const = 0;  // the slider's read-out

    virtual QString ScoreText() const = 0;
    virtual void SetScoreText(const QString& text) = 0;
    virtual void SetLevelText(const QString& text) = 0;

    virtual int CoverHeight() const = 0;
    virtual int CoverTop() const = 0;
    virtual void SetCoverHeight(int height) = 0;
    virtual void SetCoverTop(int top) = 0;

    virtual void LoadPicture(int n) = 0;                     // may throw
    // Stores the level reached and returns the level the progress file holds afterwards, which
    // is higher where another copy of the game saved more meanwhile. May throw.
    virtual std::int32_t WriteProgress(std::int32_t maxLevel) = 0;
    virtual void SetShowPicturesEnabled(bool enabled) = 0;

    virtual QString MsgNextLevel() const = 0;
    virtual QString MsgGameOver() const = 0;
    virtual QString MsgAllLevelsDone() const = 0;
    // A modal box with an OK button; returns when the player has closed it.
    virtual void ShowMessage(const QString& text) = 0;
    // The standard error box, with the error in the player's words.
    virtual void ShowError(const std::exception& error) = 0;
};

}  // namespace play
