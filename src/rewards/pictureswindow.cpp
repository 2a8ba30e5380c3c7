#include "rewards/pictureswindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QToolButton>

#include <algorithm>

#include "kit/guard.h"
#include "kit/screenplace.h"
#include "kit/speedbutton.h"
#include "kit/spoken.h"
#include "kit/typeface.h"
#include "pictures/picturestore.h"
#include "rewards/pictureview.h"

namespace rewards {

namespace {

constexpr int BarHeight = 30;
constexpr int CounterLeft = 144;
constexpr int CounterTop = 8;

QToolButton* MakeButton(QWidget* parent, const char* name, kit::GlyphKind glyph, const QRect& geometry) {
    auto* button = kit::GlyphButton(parent, geometry, glyph);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    return button;
}

}  // namespace

PicturesWindow::PicturesWindow(std::function<int()> maxLevel, kit::ErrorBox errorBox, QWidget* parent)
    // A dialog of its owner, as the About window and the message boxes are: the window
    // manager keeps it over the main window and minimises and restores the two together, so a
    // minimised viewer never leaves a main window behind that looks alive and takes no input.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      maxLevel_(std::move(maxLevel)),
      errorBox_(std::move(errorBox)) {
    setObjectName(QStringLiteral("picturesWindow"));
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(kit::Typeface(11));

    pictureView_ = new PictureView(this);
    pictureView_->setObjectName(QStringLiteral("pictureView"));
    pictureView_->setFocusPolicy(Qt::NoFocus);

    buttonBar_ = new QFrame(this);
    buttonBar_->setObjectName(QStringLiteral("buttonBar"));
    buttonBar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buttonBar_->setLineWidth(1);

    previousButton_ = MakeButton(buttonBar_, "previousButton", kit::GlyphKind::Left, QRect(88, 4, 39, 22));
    nextButton_ = MakeButton(buttonBar_, "nextButton", kit::GlyphKind::Right, QRect(208, 4, 39, 22));
    closeButton_ = MakeButton(buttonBar_, "closeButton", kit::GlyphKind::Close, QRect(315, 4, 23, 22));

    counter_ = new QLabel(buttonBar_);
    counter_->setObjectName(QStringLiteral("counter"));
    counter_->setTextFormat(Qt::PlainText);
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setFont(kit::Typeface(13));  // 10 points
    counter_->setGeometry(CounterLeft, CounterTop, 31, 16);

    connect(nextButton_, &QToolButton::clicked, this, [this] { kit::Guarded(errorBox_, [this] { ShowNext(); }); });
    connect(previousButton_, &QToolButton::clicked, this,
            [this] { kit::Guarded(errorBox_, [this] { ShowPrevious(); }); });
    connect(closeButton_, &QToolButton::clicked, this, &QWidget::close);

    resize(normalSize_);
    Retranslate();
}

void PicturesWindow::Retranslate() {
    //: Fixed wording. Title of the window that shows the reward pictures of the levels won.
    kit::SetWindowTitle(this, tr("Opened girls"));
    //: Name of the button with the left arrow: shows the picture before this one.
    kit::SetSpokenName(previousButton_, tr("Previous picture"));
    //: Name of the button with the right arrow: shows the picture after this one.
    kit::SetSpokenName(nextButton_, tr("Next picture"));
    //: Name of the button that closes the pictures viewer.
    kit::SetSpokenName(closeButton_, tr("Close the viewer"));
    //: What a screen reader says of the counter "2 of 5" below the picture.
    kit::SetSpokenDescription(counter_, tr("Picture number"));
    SpeakPicture();
}

void PicturesWindow::SpeakPicture() {
    // Picture n is the one level n uncovered.
    //: What a screen reader calls the picture shown; %1 is the level whose picture it is.
    const QString name = tr("Picture of level %1").arg(shownPicture_);
    kit::SetSpokenName(pictureView_, shownPicture_ > 0 ? name : QString());
}

void PicturesWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) Retranslate();
}

void PicturesWindow::StartShowing() {
    // One picture per completed level, and the store holds no more than PictureCount.
    pictureCount_ = std::min(maxLevel_() - 1, pictures::PictureCount);
    pictureIndex_ = 1;
    SetCounter();
    ShowPicture(1);
    previousButton_->setEnabled(false);
    // Next leads only to a picture that exists; with no completed level there is none.
    nextButton_->setEnabled(pictureIndex_ < pictureCount_);
}

void PicturesWindow::ShowPicture(int n) {
    pictureView_->SetPicture(pictures::LoadRewardPicture(n));
    shownPicture_ = n;
    SpeakPicture();
}

void PicturesWindow::ShowNext() {
    ++pictureIndex_;
    previousButton_->setEnabled(true);
    ShowPicture(pictureIndex_);
    if (pictureIndex_ == pictureCount_) nextButton_->setEnabled(false);
    SetCounter();
}

void PicturesWindow::ShowPrevious() {
    --pictureIndex_;
    nextButton_->setEnabled(true);
    ShowPicture(pictureIndex_);
    if (pictureIndex_ == 1) previousButton_->setEnabled(false);
    SetCounter();
}

void PicturesWindow::SetCounter() {
    //: Fixed wording. The counter below the picture: %1 is the picture shown, %2 how many there
    //: are, "2 of 5" (Russian "2 из 5"), with a space on each side of the word.
    counter_->setText(tr("%1 of %2").arg(pictureIndex_).arg(pictureCount_));
    // The label grows with its text from a fixed left edge.
    counter_->adjustSize();
    counter_->move(CounterLeft, CounterTop);
}

void PicturesWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // Every opening_ is a normal window at its last normal size and place: a viewer
        // closed while maximised would otherwise come back maximised, with the screen's size
        // taken for its normal one.
        const QScopedValueRollback<bool> placingNow(placing_, true);
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
        resize(normalSize_);
        opening_.Showing(this, normalPlace_);
    }
    kit::Guarded(errorBox_, [this] { StartShowing(); });
    QDialog::showEvent(event);
}

void PicturesWindow::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) RememberNormal();
    QDialog::hideEvent(event);
}

bool PicturesWindow::event(QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) RememberNormal();
    return QDialog::event(event);
}

// The size and place of a normal window only. A window manager may resize the window to the
// whole screen before it tells Qt that the window is maximised; such a size is not taken.
void PicturesWindow::RememberNormal() {
    if (placing_ || !isVisible() || windowState() != Qt::WindowNoState || opening_.FillsScreen(this)) return;
    normalPlace_ = opening_.FrameCorner(this);
    normalSize_ = size();
}

void PicturesWindow::keyPressEvent(QKeyEvent* event) {
    // Modifiers are not looked at: Shift+Right steps like Right.
    switch (event->key()) {
    case Qt::Key_Left:
        if (previousButton_->isEnabled()) previousButton_->click();
        break;
    case Qt::Key_Right:
        if (nextButton_->isEnabled()) nextButton_->click();
        break;
    case Qt::Key_Escape: close(); break;
    default: break;
    }
    event->accept();
}

void PicturesWindow::resizeEvent(QResizeEvent* event) {
    // The picture area takes everything above the bar; the bar keeps its height and spans
    // the full width, and its controls keep their places from its left edge.
    const QSize s = event->size();
    pictureView_->setGeometry(0, 0, s.width(), std::max(0, s.height() - BarHeight));
    buttonBar_->setGeometry(0, std::max(0, s.height() - BarHeight), s.width(), BarHeight);
    QDialog::resizeEvent(event);
}

}  // namespace rewards
