#include "kit/titlebar.h"

#include <wayland-client.h>

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cstring>

#include "kit/colour.h"

namespace kit {

namespace {

// Whether the compositor offers to draw its clients' frames (the xdg-decoration protocol). Qt
// asks for that frame wherever it is offered and draws its own only where it is not. The question
// goes over a connection of its own, so that nothing of Qt's connection is touched.
bool CompositorOffersFrames() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return false;
    bool offered = false;
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered && offered;
}

// The bar's face: a shade apart from the window's own colour while the window is active, the
// window's colour while it is not; in a dark scheme lighter, in a light one darker.
QColor BarColour(const QPalette& palette, bool active) {
    const QColor window = palette.color(QPalette::Window);
    if (!active) return window;
    return window.lightness() > 128 ? window.darker(112) : window.lighter(140);
}

// The title and the buttons' marks: the window's text colour while it is active, halfway to the
// bar's colour while it is not.
QColor TitleColour(const QPalette& palette, bool active) {
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    if (active) return text;
    return Mix(text, BarColour(palette, false), 0.5);
}

}  // namespace

bool QtFramesWindows() {
    static const bool answer = [] {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
        if (!qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION")) return false;
        if (!qEnvironmentVariableIsEmpty("QT_WAYLAND_DECORATION")) return false;
        return !CompositorOffersFrames();
    }();
    return answer;
}

FrameButton::FrameButton(Kind kind, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(kind == Kind::Close ? QStringLiteral("Close") : QStringLiteral("Minimise"));
    resize(sizeHint());
}

QSize FrameButton::sizeHint() const { return {24, 24}; }

void FrameButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const bool active = window()->isActiveWindow();
    QColor glyph = TitleColour(pal, active);
    const bool hovered = underMouse();
    if (isDown() || hovered) {
        QColor face;
        if (kind_ == Kind::Close) {
            face = isDown() ? QColor(0xa3, 0x22, 0x17) : QColor(0xc4, 0x2b, 0x1c);
            glyph = Qt::white;
        } else {
            const QColor bar = BarColour(pal, true);
            face = bar.lightness() > 128 ? bar.darker(isDown() ? 130 : 115) : bar.lighter(isDown() ? 160 : 135);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(face);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    QPen pen(glyph, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QPointF c = QRectF(rect()).center();
    if (kind_ == Kind::Close) {
        painter.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
        painter.drawLine(c + QPointF(-4.5, 4.5), c + QPointF(4.5, -4.5));
    } else {
        painter.drawLine(c + QPointF(-5, 4), c + QPointF(5, 4));
    }
}

TitleBar::TitleBar(QWidget* window) : QWidget(window), window_(window) {
    setObjectName(QStringLiteral("TitleBar"));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    if (window->windowFlags() & Qt::WindowMinimizeButtonHint) {
        minimise_ = new FrameButton(FrameButton::Kind::Minimise, this);
        connect(minimise_, &QAbstractButton::clicked, window, &QWidget::showMinimized);
    }
    close_ = new FrameButton(FrameButton::Kind::Close, this);
    connect(close_, &QAbstractButton::clicked, window, &QWidget::close);
    window->installEventFilter(this);
    setGeometry(0, 0, window->width(), BarHeight);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Resize: resize(window_->width(), BarHeight); break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
        case QEvent::PaletteChange: update(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TitleBar::resizeEvent(QResizeEvent*) { PlaceButtons(); }

void TitleBar::PlaceButtons() {
    int right = width() - 4;
    for (FrameButton* button : {close_, minimise_}) {
        if (!button) continue;
        button->move(right - button->width(), (height() - button->height()) / 2);
        right -= button->width() + 4;
    }
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool active = window_->isActiveWindow();
    const QPalette& pal = palette();
    painter.fillRect(rect(), BarColour(pal, active));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);

    // The window's icon at the left, as window managers show it.
    const QIcon icon = window_->windowIcon();
    if (!icon.isNull()) {
        const int side = 16;
        icon.paint(&painter, QRect(8, (height() - side) / 2, side, side));
    }

    // The title in the middle of the bar, clear of the buttons on either side.
    const int buttons = width() - (minimise_ ? minimise_->x() : close_->x());
    QFont font = window_->font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(TitleColour(pal, active));
    const QRect room = rect().adjusted(buttons + 4, 0, -buttons - 4, -1);
    const QString title = painter.fontMetrics().elidedText(window_->windowTitle(), Qt::ElideRight, room.width());
    painter.drawText(room, Qt::AlignCenter, title);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    // A press on the bar moves the window, as on a window manager's title bar; there is nothing
    // to maximise, so a double click does nothing more.
    if (event->button() == Qt::LeftButton && window_->windowHandle()) window_->windowHandle()->startSystemMove();
    event->accept();
}

TitleBar* AddTitleBar(QWidget* window) {
    const int h = TitleBar::BarHeight;
    if (window->layout()) {
        // A laid-out window: its layout works inside the contents, which start below the bar.
        QMargins margins = window->contentsMargins();
        margins.setTop(margins.top() + h);
        window->setContentsMargins(margins);
    } else {
        // Controls at fixed places: each moves down by the bar, and the window grows by it.
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow()) child->move(child->pos() + QPoint(0, h));
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(window->size() + QSize(0, h));
        else
            window->resize(window->size() + QSize(0, h));
    }
    // The bar takes its buttons from the window's hints as they stand; then the window goes
    // without a frame. Qt gives a frame back to a window whose hints are customised, so that
    // mark goes too.
    auto* bar = new TitleBar(window);
    bar->raise();
    window->setWindowFlags((window->windowFlags() & ~Qt::CustomizeWindowHint) | Qt::FramelessWindowHint);
    return bar;
}

TitleBar* TitleBarWhereQtFrames(QWidget* window) { return QtFramesWindows() ? AddTitleBar(window) : nullptr; }

}  // namespace kit
