// The tests find a window's controls as a screen reader or a style sheet would: by their object
// names, under the window.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

#include <memory>

namespace testing_support {

// The control named `name` under `window`; a name that is not there stops the test program,
// naming what it looked for.
template <typename T>
T* Child(const QObject* window, const char* name) {
    T* found = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!found) qFatal("no %s named \"%s\" under the window", T::staticMetaObject.className(), name);
    return found;
}

template <typename T>
T* Child(const QObject& window, const char* name) {
    return Child<T>(&window, name);
}

template <typename T, typename W>
T* Child(const std::unique_ptr<W>& window, const char* name) {
    return Child<T>(window.get(), name);
}

}  // namespace testing_support

using testing_support::Child;
