// The pictures viewer: the reward pictures of the completed levels, one at a time, with
// previous and next buttons, the arrow keys, Escape and a counter such as "2 of 5".
#pragma once

#include <QDialog>
#include <QString>

#include "kit/guard.h"
#include "kit/screenplace.h"

#include <functional>

class QFrame;
class QLabel;
class QToolButton;

namespace rewards {

class PictureView;

class PicturesWindow : public QDialog {
    Q_OBJECT

public:
    // `maxLevel` gives the highest level reached (16 once all fifteen are completed); it is
    // asked at every showing. An error in a handler goes to `errorBox`.
    PicturesWindow(std::function<int()> maxLevel, kit::ErrorBox errorBox, QWidget* parent = nullptr);

    // How many pictures there are to see, and which one is shown (1..PictureCount()).
    int PictureCount() const { return pictureCount_; }
    int PictureIndex() const { return pictureIndex_; }

    // The laid-out client size, a 345 x 500 picture area (as the main window's) above the bar,
    // and the place of the window's frame on the screen.
    static constexpr QSize LaidOutSize{345, 530};
    static constexpr QPoint LaidOutPlace{208, 106};

protected:
    bool event(QEvent* event) override;
    // A language switch words the window again.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The caption and the names screen readers announce, in the language of the moment. The
    // counter takes the new language at the next showing or turn.
    void Retranslate();
    void StartShowing();
    void ShowPicture(int n);
    // The picture's name for screen readers: which level's picture it is.
    void SpeakPicture();
    void ShowNext();
    void ShowPrevious();
    void SetCounter();
    void RememberNormal();

    std::function<int()> maxLevel_;
    kit::ErrorBox errorBox_;
    PictureView* pictureView_;
    QFrame* buttonBar_;
    QToolButton* previousButton_;
    QLabel* counter_;
    QToolButton* nextButton_;
    QToolButton* closeButton_;
    int pictureCount_ = 0;
    int pictureIndex_ = 0;
    int shownPicture_ = 0;  // the picture in the view; 0 before the first
    // The size and place the viewer had when last closed as a normal window.
    QSize normalSize_ = LaidOutSize;
    QPoint normalPlace_ = LaidOutPlace;
    kit::OpeningPlace opening_;
    bool placing_ = false;  // the showing itself is setting the size and place
};

}  // namespace rewards
