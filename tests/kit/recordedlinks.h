// For tests: an opener that records the addresses a click would have handed to the desktop; no
// browser is started. `opens` is the desktop's answer (false: no program took the address).
// And the box a window shows when an address could not be opened.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "kit/linkopener.h"

struct RecordedLinks {
    QList<QUrl> opened;
    bool opens = true;
    // Give this to the label, the window or the About box under test.
    kit::LinkOpener Opener() {
        return [this](const QUrl& url) {
            opened << url;
            return opens;
        };
    }
};

// The "could not be opened" box as the player met it: found while it is open, read, and closed
// with its OK button.
struct LinkBox {
    bool shown = false;
    QString text;
    bool selectable = false;
    QWidget* owner = nullptr;
};

inline LinkBox LinkBoxAfter(const std::function<void()>& action) {
    LinkBox seen;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("LinkNotOpened")) return;
        look.stop();
        seen.shown = true;
        seen.text = box->text();
        seen.owner = box->parentWidget();
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        seen.selectable = label && label->textFormat() == Qt::PlainText &&
                          (label->textInteractionFlags() & Qt::TextSelectableByMouse) &&
                          (label->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        box->button(QMessageBox::Ok)->click();
    });
    look.start();
    action();
    look.stop();
    return seen;
}
