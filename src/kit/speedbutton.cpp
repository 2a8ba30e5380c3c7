#include "kit/speedbutton.h"

#include <QToolButton>

namespace kit {

QToolButton* SpeedButton(QWidget* parent, QRect geometry) {
    auto* button = new QToolButton(parent);
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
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
