// A main window kept to a folder of its own, for the tests, the benchmarks and the screenshot:
// its progress and settings files there, and its message boxes recorded instead of shown.
#pragma once

#include <QFile>
#include <QString>
#include <QtEndian>

#include <functional>

#include "ui/mainwindow.h"

// The window's files in folder; boxes go to onBox, or to the desktop when it is empty.
inline ui::MainWindowEnv FolderEnv(const QString& folder,
                                   std::function<void(const QString&, ui::MessageKind)> onBox = {}) {
    ui::MainWindowEnv env;
    env.progressPath = folder + QStringLiteral("/tumbrix.sav");
    env.settingsPath = folder + QStringLiteral("/Morvane.INI");
    env.showMessage = std::move(onBox);
    return env;
}

// A progress file holding level, as the game writes it.
inline bool WriteProgressFile(const QString& path, qint32 level) {
    const qint32 stored = qToLittleEndian(level);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(&stored), sizeof stored) == sizeof stored;
}
