#include "kit/speedbutton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include "kit/colour.h"

namespace kit {

QColor DownFace(const QPalette& palette) {
    const QColor face = palette.color(QPalette::Button), text = palette.color(QPalette::ButtonText);
    const QColor highlight = palette.color(QPalette::Highlight);
    // As much highlight as leaves the text readable, up to a little under half.
    for (int tenths = 4; tenths > 0; --tenths) {
        const QColor down = Mix(face, highlight, tenths / 10.0);
        if (ContrastRatio(text, down) >= ReadableContrast) return down;
    }
    return face;
}

namespace {

// Checkable for its look and for assistive tools, but a click never checks or unchecks it.
// Down, its face also takes on some of the scheme's highlight: the style's own down look alone
// (a face a shade darker) is hard to tell from up in a dark scheme.
class StateShowingButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void nextCheckState() override {}

    void paintEvent(QPaintEvent* event) override {
        if (!isChecked()) {
            QToolButton::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.palette.setColor(QPalette::Button, DownFace(option.palette));
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
};

QToolButton* Shaped(QToolButton* button, QRect geometry) {
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}  // namespace

QToolButton* SpeedButton(QWidget* parent, QRect geometry) { return Shaped(new QToolButton(parent), geometry); }

QToolButton* StateButton(QWidget* parent, QRect geometry) {
    QToolButton* button = Shaped(new StateShowingButton(parent), geometry);
    button->setCheckable(true);
    return button;
}

QToolButton* GlyphButton(QWidget* parent, QRect geometry, GlyphKind kind) {
    auto* button = SpeedButton(parent, geometry);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(MakeGlyph(kind));
    button->setIconSize(QSize(16, 16));
    return button;
}

}  // namespace kit
