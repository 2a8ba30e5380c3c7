// The player's two files as the game reads them at start and writes them back: the settings
// (language, simple mode) and the progress (the level reached).
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "files/fileerror.h"
#include "files/filelayer.h"
#include "language/language.h"
#include "play/progressstore.h"

namespace ui {

// What the start found in the two files. Each file's failure is kept on its own: settings that
// could not be read must not keep the progress from being read, or the next completion would
// store a lower level.
struct Loaded {
    language::Language spoken = language::Language::English;
    bool simple = false;
    std::int32_t maxLevel = 1;  // at least 1
    std::optional<files::FileError> settingsError;
    std::optional<files::FileError> progressError;
};

// The game keeps the level reached here.
class Session : public play::ProgressStore {
public:
    // progressPath: the progress file; settingsPath: the settings file, empty for the one in the
    // user's configuration folder; files: the reads and writes, empty for the system's own.
    Session(QString progressPath, QString settingsPath, std::shared_ptr<files::FileLayer> files);

    // Reads both files. Missing files give the defaults: English, the full layout, level 1.
    Loaded Load() const;
    // Throws files::FileError, the file left as it was.
    void SaveSettings(language::Language spoken, bool simple) const;
    // Stores the level reached and returns the level the file holds afterwards (see
    // files::SaveProgress). Throws files::FileError.
    std::int32_t WriteProgress(std::int32_t maxLevel) override;

private:
    QString SettingsFile() const;

    QString progressPath_;
    QString settingsPath_;
    std::shared_ptr<files::FileLayer> files_;
};

}  // namespace ui
