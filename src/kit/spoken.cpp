/*
 * Sends screen readers one accessibility event per real change. The setters compare with the
 * current value before setting anything. SpeakChanges remembers an action's last text, check mark
 * and enabled state, so each QAction::changed signal sends events only for what differs. Events
 * about an action go to each widget that lists it, addressed by the action's index among that
 * widget's actions.
 */
#include "kit/spoken.h"

#include <QAccessible>
#include <QAction>
#include <QWidget>

namespace kit {

namespace {

void Tell(QWidget* widget, QAccessible::Event type) {
    QAccessibleEvent event(widget, type);
    QAccessible::updateAccessibility(&event);
}

// A menu's or a menu bar's items are its accessible children, in the order of its actions.
template <typename MakeEvent>
void TellEveryPlaceOf(QAction* action, MakeEvent makeEvent) {
    for (QObject* shown : action->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(shown);
        if (!widget) continue;
        // Objects that are not widgets, and widgets that do not list the action among their
        // actions, get no event.
        const int index = int(widget->actions().indexOf(action));
        if (index < 0) continue;
        auto event = makeEvent(widget);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

QAccessible::State CheckedState() {
    QAccessible::State state;
    state.checked = true;
    return state;
}

QAccessible::State EnabledState() {
    QAccessible::State state;
    // The flag names which state changed, not its new value, so both enabling and disabling send
    // it.
    state.disabled = true;
    return state;
}

}  // namespace

void SetSpokenName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

void SetSpokenDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
}

void SetToolTip(QWidget* widget, const QString& tip) {
    if (widget->toolTip() == tip) return;
    widget->setToolTip(tip);
    // A control with a description of its own is read by that description, so a new tooltip there
    // goes unheard.
    if (widget->accessibleDescription().isEmpty()) Tell(widget, QAccessible::DescriptionChanged);
}

void SetWindowTitle(QWidget* window, const QString& title) {
    if (window->windowTitle() == title) return;
    window->setWindowTitle(title);
    Tell(window, QAccessible::NameChanged);
}

void SpeakChanges(QAction* action) {
    struct Said {
        QString text;
        bool checked;
        bool enabled;
    };
    QObject::connect(
        action, &QAction::changed, action,
        [action, said = Said{action->text(), action->isChecked(), action->isEnabled()}]() mutable {
            if (action->text() != said.text) {
                said.text = action->text();
                TellEveryPlaceOf(action, [](QWidget* w) { return QAccessibleEvent(w, QAccessible::NameChanged); });
            }
            if (action->isChecked() != said.checked) {
                said.checked = action->isChecked();
                TellEveryPlaceOf(action, [](QWidget* w) { return QAccessibleStateChangeEvent(w, CheckedState()); });
            }
            if (action->isEnabled() != said.enabled) {
                said.enabled = action->isEnabled();
                TellEveryPlaceOf(action, [](QWidget* w) { return QAccessibleStateChangeEvent(w, EnabledState()); });
            }
        });
}

}  // namespace kit
