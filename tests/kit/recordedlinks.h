// For tests: an opener that records the addresses a click would have handed to the desktop; no
// browser is started. `opens` is the desktop's answer (false: no program took the address).
// The desktop's own opener replaced by a script of the test's. And the box a window shows when
// an address could not be opened.
#pragma once

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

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

// The desktop's opener, for as long as this lives, is a shell script of the test's, put first on
// PATH; its folder is Folder(). With no script, PATH holds the empty folder alone: there is no
// opener at all.
struct OpenerOnPath {
    QTemporaryDir dir;
    QByteArray path = qgetenv("PATH");

    explicit OpenerOnPath(const QByteArray& script) {
        if (script.isNull()) {
            qputenv("PATH", QFile::encodeName(dir.path()));
            return;
        }
        QFile file(dir.filePath(QString::fromLatin1(kit::DesktopOpener)));
        if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + script + "\n") < 0) return;
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(dir.path()) + ":" + path);
    }
    ~OpenerOnPath() { qputenv("PATH", path); }
    QString Folder() const { return dir.path(); }
};

// The "could not be opened" box as the player met it: found while it is open, read, and closed
// with its OK button. With waitMs, the box is waited for that long after the action.
struct LinkBox {
    bool shown = false;
    QString text;
    bool selectable = false;
    QWidget* owner = nullptr;
};

// `whileOpen` runs while the box is open, before it is closed.
inline LinkBox LinkBoxAfter(const std::function<void()>& action, int waitMs = 0,
                            const std::function<void(QMessageBox*)>& whileOpen = {}) {
    LinkBox seen;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("LinkNotOpened")) return;
        look.stop();
        if (whileOpen) whileOpen(box);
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
    // A box that comes once the desktop's opener has ended, up to waitMs after the action;
    // one that does not come leaves `shown` false, for the test to say so.
    if (waitMs > 0 && !QTest::qWaitFor([&seen] { return seen.shown; }, waitMs)) seen.shown = false;
    look.stop();
    return seen;
}
