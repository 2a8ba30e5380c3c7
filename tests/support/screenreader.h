// What a screen reader finds and hears, for the tests: the controls of a window as Qt gives them
// to assistive tools, and the events Qt sends those tools, recorded where a screen reader would
// take them.
#pragma once

#include <QAccessible>
#include <QList>
#include <QMetaEnum>
#include <QPointer>
#include <QString>
#include <QStringList>

#if MORVANE_SCREEN_READER_TESTS
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

namespace testing_support {

// Why the events cannot be recorded here; empty when they can.
inline const char* NoScreenReaderWhy() {
#if MORVANE_SCREEN_READER_TESTS
    return "";
#else
    return "Qt sends accessibility events only once a screen reader has switched them on, and the tests "
           "switch them on through Qt's platform headers (qt6-base-private-dev), missing here";
#endif
}

// A control as a screen reader reads it: its role, name, value and description.
inline QString Reading(QAccessibleInterface* iface) {
    if (!iface) return QStringLiteral("<nothing>");
    QString line = QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role())) +
                   QStringLiteral(" '") + iface->text(QAccessible::Name) + QLatin1Char('\'');
    if (QAccessibleValueInterface* value = iface->valueInterface())
        line += QStringLiteral(" value=") + value->currentValue().toString();
    if (const QString d = iface->text(QAccessible::Description); !d.isEmpty())
        line += QStringLiteral(" desc='") + d + QLatin1Char('\'');
    const QAccessible::State state = iface->state();
    if (state.checked) line += QStringLiteral(" checked");
    if (state.disabled) line += QStringLiteral(" disabled");
    return line;
}

inline QString Reading(QObject* object) { return Reading(QAccessible::queryAccessibleInterface(object)); }

// Every control under `object` that a screen reader finds, one reading a line, indented by depth.
inline QStringList Tree(QAccessibleInterface* iface, int depth = 0) {
    QStringList lines;
    if (!iface || depth > 8) return lines;
    lines << QString(depth * 2, QLatin1Char(' ')) + Reading(iface);
    for (int k = 0; k < iface->childCount(); ++k) lines << Tree(iface->child(k), depth + 1);
    return lines;
}

inline QStringList Tree(QObject* object) { return Tree(QAccessible::queryAccessibleInterface(object)); }

// Switches accessibility on, as a screen reader's arrival does, and records every event Qt sends
// while it lives; one at a time.
class ScreenReader {
public:
    struct Heard {
        QAccessible::Event type;
        QPointer<QObject> object;
        int child;
        QString name;  // as the reader reads it when the event comes
        QAccessible::State changed;
    };
    QList<Heard> heard;

    ScreenReader() {
        current() = this;
        QAccessible::installUpdateHandler(&ScreenReader::Record);
#if MORVANE_SCREEN_READER_TESTS
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
#endif
    }
    ~ScreenReader() {
#if MORVANE_SCREEN_READER_TESTS
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
#endif
        QAccessible::installUpdateHandler(nullptr);
        current() = nullptr;
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // The events of `type` that came for `object` (child: the item of a menu or menu bar).
    QList<Heard> Of(const QObject* object, QAccessible::Event type, int child = -1) const {
        QList<Heard> found;
        for (const Heard& h : heard)
            if (h.object == object && h.type == type && h.child == child) found << h;
        return found;
    }
    int Count(const QObject* object, QAccessible::Event type, int child = -1) const {
        return int(Of(object, type, child).size());
    }

private:
    static ScreenReader*& current() {
        static ScreenReader* reader = nullptr;
        return reader;
    }
    static void Record(QAccessibleEvent* event) {
        if (!current()) return;
        QAccessibleInterface* iface = event->accessibleInterface();
        QAccessible::State changed;
        if (event->type() == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        current()->heard << Heard{event->type(), event->object(), event->child(),
                                  iface ? iface->text(QAccessible::Name) : QString(), changed};
    }
};

}  // namespace testing_support

using testing_support::Reading;
using testing_support::ScreenReader;
using testing_support::Tree;
