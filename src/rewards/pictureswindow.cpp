#include "rewards/pictureswindow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QToolButton>

#include <algorithm>

#include "kit/guard.h"
#include "kit/screenplace.h"
#include "kit/speedbutton.h"
#include "kit/typeface.h"
#include "pictures/picturestore.h"
#include "rewards/pictureview.h"

namespace rewards {

namespace {

constexpr int BarHeight = 30;
constexpr int CounterLeft = 144;
constexpr int CounterTop = 8;

QToolButton* MakeButton(QWidget* parent, kit::GlyphKind glyph, const QRect& geometry) {
    auto* button = kit::GlyphButton(parent, geometry, glyph);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

PicturesWindow::PicturesWindow(std::function<int()> maximum, QWidget* parent)
    // A dialog of its owner, as the About window and the message boxes are: the window
    // manager keeps it over the main window and minimises and restores the two together, so a
    // minimised viewer never leaves a main window behind that looks alive and takes no input.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      maxLevel(std::move(maximum)) {
    setObjectName(QStringLiteral("PicturesForm"));
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(kit::WindowFace(11));

    Image1 = new PictureView(this);
    Image1->setFocusPolicy(Qt::NoFocus);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    SpBPrev = MakeButton(Panel1, kit::GlyphKind::Left, QRect(88, 4, 39, 22));
    SpBNext = MakeButton(Panel1, kit::GlyphKind::Right, QRect(208, 4, 39, 22));
    SpBClose = MakeButton(Panel1, kit::GlyphKind::Close, QRect(315, 4, 23, 22));

    LabNum = new QLabel(Panel1);
    LabNum->setTextFormat(Qt::PlainText);
    LabNum->setAlignment(Qt::AlignCenter);
    LabNum->setFont(kit::WindowFace(13));  // 10 points
    LabNum->setGeometry(CounterLeft, CounterTop, 31, 16);

    connect(SpBNext, &QToolButton::clicked, this, [this] { Guarded([this] { SpBNextClick(); }); });
    connect(SpBPrev, &QToolButton::clicked, this, [this] { Guarded([this] { SpBPrevClick(); }); });
    connect(SpBClose, &QToolButton::clicked, this, &QWidget::close);

    resize(normalSize);
}

void PicturesWindow::SetLanguage(const ViewerWords& words) {
    ofWord = words.of;
    setWindowTitle(words.caption);
    SpBPrev->setAccessibleName(words.previous);
    SpBNext->setAccessibleName(words.next);
    SpBClose->setAccessibleName(words.close);
    LabNum->setAccessibleDescription(words.number);
}

void PicturesWindow::Guarded(const std::function<void()>& handler) {
    kit::Guarded(
        [this](const QString& text) { QMessageBox::critical(this, QCoreApplication::applicationName(), text); },
        handler);
}

void PicturesWindow::FormShow() {
    // One picture per completed level, and the store holds no more than PictureCount.
    picCount = std::min(maxLevel() - 1, pictures::PictureCount);
    LabNum->setText(QStringLiteral("1") + ofWord + QString::number(picCount));
    LabNum->adjustSize();
    LabNum->move(CounterLeft, CounterTop);
    picIndex = 1;
    ShowPicture(1);
    SpBPrev->setEnabled(false);
    // Next leads only to a picture that exists; with no completed level there is none.
    SpBNext->setEnabled(picIndex < picCount);
}

void PicturesWindow::ShowPicture(int n) { Image1->SetPicture(pictures::LoadRewardPicture(n)); }

void PicturesWindow::SpBNextClick() {
    ++picIndex;
    SpBPrev->setEnabled(true);
    ShowPicture(picIndex);
    if (picIndex == picCount) SpBNext->setEnabled(false);
    SetCounter();
}

void PicturesWindow::SpBPrevClick() {
    --picIndex;
    SpBNext->setEnabled(true);
    ShowPicture(picIndex);
    if (picIndex == 1) SpBPrev->setEnabled(false);
    SetCounter();
}

void PicturesWindow::SetCounter() {
    LabNum->setText(QString::number(picIndex) + ofWord + QString::number(picCount));
    // The label grows with its text from a fixed left edge.
    LabNum->adjustSize();
    LabNum->move(CounterLeft, CounterTop);
}

void PicturesWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // Every opening is a normal window at its last normal size and place: a viewer
        // closed while maximised would otherwise come back maximised, with the screen's size
        // taken for its normal one.
        const QScopedValueRollback<bool> placingNow(placing, true);
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
        resize(normalSize);
        opening.Showing(this, normalPlace);
    }
    Guarded([this] { FormShow(); });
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
    if (placing || !isVisible() || windowState() != Qt::WindowNoState || opening.FillsScreen(this)) return;
    normalPlace = opening.FrameCorner(this);
    normalSize = size();
}

void PicturesWindow::keyPressEvent(QKeyEvent* event) {
    // Modifiers are not looked at: Shift+Right steps like Right.
    switch (event->key()) {
    case Qt::Key_Left:
        if (SpBPrev->isEnabled()) SpBPrev->click();
        break;
    case Qt::Key_Right:
        if (SpBNext->isEnabled()) SpBNext->click();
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
    Image1->setGeometry(0, 0, s.width(), std::max(0, s.height() - BarHeight));
    Panel1->setGeometry(0, std::max(0, s.height() - BarHeight), s.width(), BarHeight);
    QDialog::resizeEvent(event);
}

}  // namespace rewards
