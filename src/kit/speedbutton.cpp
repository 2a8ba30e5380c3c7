#include "kit/speedbutton.h"

#include <QToolButton>

namespace kit {

namespace {

// Checkable for its look and for assistive tools, but a click never checks or unchecks it.
class StateShowingButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void nextCheckState() override {}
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
