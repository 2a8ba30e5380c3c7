// Helpers for the file tests: whole-file bytes, a file layer that fails on demand, and a small
// tmpfs that can be filled or made read-only, which shows real disk failures even as root.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include "settings/fileerror.h"
#include "settings/filelayer.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

// Runs a call that must succeed; a FileError fails the test with its message instead of ending
// the whole run.
#define VERIFY_NO_FILE_ERROR(call)                               \
    do {                                                         \
        try {                                                    \
            call;                                                \
        } catch (const settings::FileError& fileError) {         \
            QFAIL(fileError.what());                             \
        }                                                        \
    } while (false)

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline QStringList EntriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A file layer with one step made to fail, the way a disk or the system would fail it.
class FaultyFiles : public settings::FileLayer {
public:
    enum class Step { None, OpenForWriting, OpenAny, BeginSave, WriteHalf, Commit };

    FaultyFiles(Step step, const char* kind) : step_(step), kind_(QString::fromLatin1(kind)) {}

    // Every mode the stores asked for, so a test can see what was requested.
    QList<QIODevice::OpenMode> openModes;

    QString Open(QFile& file, QIODevice::OpenMode mode) override {
        openModes.append(mode);
        if (step_ == Step::OpenAny) return kind_;
        // A file that can only be read: asking for write access is refused.
        if (step_ == Step::OpenForWriting && (mode & QIODevice::WriteOnly)) return kind_;
        return FileLayer::Open(file, mode);
    }
    QString BeginSave(QSaveFile& file) override {
        return step_ == Step::BeginSave ? kind_ : FileLayer::BeginSave(file);
    }
    // The disk fills up half-way through the data.
    QString Write(QSaveFile& file, const QByteArray& data) override {
        if (step_ != Step::WriteHalf) return FileLayer::Write(file, data);
        const QString kind = FileLayer::Write(file, data.left(data.size() / 2));
        return kind.isEmpty() ? kind_ : kind;
    }
    // The rename that would put the new file in place is refused.
    QString Commit(QSaveFile& file) override {
        return step_ == Step::Commit ? kind_ : FileLayer::Commit(file);
    }

private:
    Step step_;
    QString kind_;
};

// A tmpfs of a few pages mounted on an empty folder for the life of the object.
class ScratchDisk {
public:
    ScratchDisk(const QString& dir, int kilobytes) : dir_(dir) {
#ifdef Q_OS_LINUX
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tmpfs", QFile::encodeName(dir_).constData(), "tmpfs", 0, options.constData()) == 0)
            mounted_ = true;
        else
            why_ = QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
#else
        Q_UNUSED(kilobytes);
        why_ = QStringLiteral("a scratch tmpfs is only mounted on Linux");
#endif
    }
    ~ScratchDisk() {
#ifdef Q_OS_LINUX
        if (mounted_) ::umount2(QFile::encodeName(dir_).constData(), MNT_DETACH);
#endif
    }
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Why() const { return why_; }

    bool MakeReadOnly() {
#ifdef Q_OS_LINUX
        return ::mount("tmpfs", QFile::encodeName(dir_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
        return false;
#endif
    }

    // Writes a filler file until the disk refuses with "no space"; true when it did.
    bool Fill() {
#ifdef Q_OS_LINUX
        const QByteArray path = QFile::encodeName(dir_ + QStringLiteral("/filler"));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        const QByteArray block(4096, 'x');
        bool full = false;
        for (int i = 0; i < 100000 && !full; ++i)
            if (::write(fd, block.constData(), block.size()) < 0) full = errno == ENOSPC;
        ::close(fd);
        return full;
#else
        return false;
#endif
    }

private:
    QString dir_;
    bool mounted_ = false;
    QString why_;
};
