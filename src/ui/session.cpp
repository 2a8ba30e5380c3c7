/*
 * Reads and writes the player's settings and progress files through one shared file layer; Load
 * gathers both into a Loaded, while SaveSettings and WriteProgress each write one file on its own.
 */
#include "ui/session.h"

#include <algorithm>

#include "files/progressfile.h"
#include "files/settingsfile.h"

namespace ui {

// A null file layer is replaced by a default one, so files_ is never null when the methods below
// dereference it.
Session::Session(QString progressPath, QString settingsPath, std::shared_ptr<files::FileLayer> files)
    : progressPath_(std::move(progressPath)),
      settingsPath_(std::move(settingsPath)),
      files_(files ? std::move(files) : std::make_shared<files::FileLayer>()) {}

QString Session::SettingsFile() const { return settingsPath_.isEmpty() ? files::SettingsPath() : settingsPath_; }

Loaded Session::Load() const {
    Loaded loaded;
    // A settings FileError is caught and kept here, so the progress read below still happens.
    try {
        const files::Options options = files::LoadSettings(SettingsFile(), *files_);
        loaded.spoken = options.english ? language::Language::English : language::Language::Russian;
        loaded.simple = options.simple;
    } catch (const files::FileError& error) {
        loaded.settingsError = error;
    }
    files::ProgressRead progress = files::ReadProgress(progressPath_, *files_);
    // A missing or too-low level becomes 1: no value gives value_or(1) = 1, and a stored 0 gives
    // max(1, 0) = 1.
    loaded.maxLevel = std::max<std::int32_t>(1, progress.level.value_or(1));
    loaded.progressError = std::move(progress.error);
    return loaded;
}

void Session::SaveSettings(language::Language spoken, bool simple) const {
    files::SaveSettings(SettingsFile(), {spoken == language::Language::English, simple}, *files_);
}

std::int32_t Session::WriteProgress(std::int32_t maxLevel) {
    return files::SaveProgress(progressPath_, maxLevel, *files_);
}

}  // namespace ui
