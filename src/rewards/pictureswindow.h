// The pictures viewer: the reward pictures of the completed levels, one at a time, with
// previous and next buttons, the arrow keys, Escape and a counter such as "2 of 5".
#pragma once

#include <QDialog>
#include <QString>

#include "kit/screenplace.h"

#include <functional>

class QFrame;
class QLabel;
class QToolButton;

namespace rewards {

class PictureView;

// The viewer's words in the language of the moment, handed over by the main window's switch.
struct ViewerWords {
    QString caption;
    QString of = QStringLiteral(" of ");  // the counter's separator
    QString previous, next, close;        // what the buttons are called
    QString number;                       // what the counter is
};

class PicturesWindow : public QDialog {
    Q_OBJECT

public:
    // `maxLevel` gives the highest level reached (MaxLevel: 16 once all fifteen are
    // completed); it is asked at every showing. The caption is the caller's to set.
    explicit PicturesWindow(std::function<int()> maxLevel, QWidget* parent = nullptr);

    // The caption, the counter's separator and the buttons' accessible names; the main
    // window's language switch hands them over. The counter takes the new separator at the
    // next showing or turn.
    void SetLanguage(const ViewerWords& words);

    int PicCount() const { return picCount; }
    int PicIndex() const { return picIndex; }

    // The controls, reachable for the main window and for tests.
    PictureView* Image1;
    QFrame* Panel1;
    QToolButton* SpBPrev;
    QLabel* LabNum;
    QToolButton* SpBNext;
    QToolButton* SpBClose;

    // The laid-out client size, a 345 x 500 picture area (as the main window's) above the bar,
    // and the place of the window's frame on the screen.
    static constexpr QSize LaidOutSize{345, 530};
    static constexpr QPoint LaidOutPlace{208, 106};

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormShow();
    void ShowPicture(int n);
    void SpBNextClick();
    void SpBPrevClick();
    void SetCounter();
    void RememberNormal();
    // Runs a handler; an error it raises is shown in an error box and ends the handler.
    void Guarded(const std::function<void()>& handler);

    std::function<int()> maxLevel;
    QString ofWord = ViewerWords().of;
    int picCount = 0;
    int picIndex = 0;
    // The size and place the viewer had when last closed as a normal window.
    QSize normalSize = LaidOutSize;
    QPoint normalPlace = LaidOutPlace;
    kit::OpeningPlace opening;
    bool placing = false;  // the showing itself is setting the size and place
};

}  // namespace rewards
