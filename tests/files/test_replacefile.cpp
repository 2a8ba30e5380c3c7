// Saving the progress file and the settings file where the folder will not take a new file:
// written in place when the file itself can be written, kept as it was when it cannot, and a
// failure part-way through the write in place undone or said. Both files go through every case.
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "files/progressfile.h"
#include "files/settingsfile.h"
#include "testfiles.h"

using files::FileError;
using files::FileFault;

namespace {

enum class Store { Progress, Settings };

QString FileName(Store store) {
    return QString::fromLatin1(store == Store::Progress ? files::ProgressFileName : files::SettingsFileName);
}

// The progress file is longer than a saved one, so a save must also cut it; the settings file is
// shorter than its saved form and holds a comment and a section that a save must keep.
QByteArray OldContent(Store store) {
    return store == Store::Progress ? QByteArray("\x05\x00\x00\x00\xAA\xBB", 6)
                                    : QByteArray("; mine\n[Options]\nLanguage=en\nSimple=0\n[Other]\nKey=value\n");
}

// Level 6 in the progress file; Russian and the simple mode in the settings file.
void Save(Store store, const QString& path, files::FileLayer& files) {
    if (store == Store::Progress)
        files::SaveProgress(path, 6, files);
    else
        files::SaveSettings(path, {false, true}, files);
}

// The lines of a file that carry something, blank ones left out.
QList<QByteArray> FilledLines(const QByteArray& text) {
    QList<QByteArray> lines;
    for (const QByteArray& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    return lines;
}

// What Save leaves in a file that held OldContent.
void VerifySaved(Store store, const QByteArray& content) {
    if (store == Store::Progress) {
        QCOMPARE(content, QByteArray("\x06\x00\x00\x00", 4));
    } else {
        QCOMPARE(FilledLines(content),
                 (QList<QByteArray>{"; mine", "[Options]", "Language=ru", "Simple=1", "[Other]", "Key=value"}));
    }
}

template <typename Add>
void ForBothFiles(Add add) {
    add(Store::Progress, "progress");
    add(Store::Settings, "settings");
}

// Where the file lies when it is saved.
enum class Place {
    WritableFolder,
    FolderWithoutWriteAccess,  // no permission to add files; the file itself open to all
    ReadOnlyDiskFileMounted,   // a read-only disk; the file is a writable file mounted over it
    ReadOnlyDisk,              // a read-only disk, the file on it
    MountedInWritableFolder,   // a writable folder, the file mounted over a file in it: no rename
};

}  // namespace

class FileReplacementTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void savedInPlaceOnlyWhereTheFolderRefuses_data() {
        QTest::addColumn<int>("store");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("kind");   // empty when the save succeeds
        QTest::addColumn<bool>("sameFile");  // written into the old file rather than replacing it
        ForBothFiles([](Store store, const char* name) {
            QTest::addRow("%s: a writable folder gets a new file in one step", name)
                << int(store) << int(Place::WritableFolder) << QString() << false;
            QTest::addRow("%s: a folder the player may not add files to", name)
                << int(store) << int(Place::FolderWithoutWriteAccess) << QString() << true;
            QTest::addRow("%s: a read-only disk under a file mounted writable", name)
                << int(store) << int(Place::ReadOnlyDiskFileMounted) << QString() << true;
            QTest::addRow("%s: a read-only disk keeps the old file", name)
                << int(store) << int(Place::ReadOnlyDisk) << Words(FileFault::ReadOnlyFileSystem) << true;
            QTest::addRow("%s: a file mounted over another in a writable folder", name)
                << int(store) << int(Place::MountedInWritableFolder) << QString() << true;
        });
    }
    void savedInPlaceOnlyWhereTheFolderRefuses() {
        QFETCH(int, store);
        QFETCH(int, place);
        QFETCH(QString, kind);
        QFETCH(bool, sameFile);
        const Store which = Store(store);
        const QByteArray old = OldContent(which);
        const QString folder = dir_->filePath(QStringLiteral("folder"));
        const QString path = folder + QLatin1Char('/') + FileName(which);
        QVERIFY(QDir().mkpath(folder));
        // Where the bytes really are: the file itself, or the file mounted over it.
        QString home = path;

        std::unique_ptr<ScratchDisk> disk;
        std::unique_ptr<BindMount> mounted;
        // So that the temporary folder can be removed by a user who is not root.
        const auto openFolderAgain = qScopeGuard([&] { QFile::setPermissions(folder, QFile::Permissions(0x7755)); });
        switch (Place(place)) {
        case Place::WritableFolder: QVERIFY(WriteBytes(path, old)); break;
        case Place::FolderWithoutWriteAccess:
            QVERIFY(WriteBytes(path, old));
            // The player's own file: one of another user's is never written in place. Root acts
            // as "nobody" below, so the file becomes nobody's; anyone else owns it already.
            if (::geteuid() == 0)
                QCOMPARE(
                    ::chown(QFile::encodeName(path).constData(), OrdinaryUserFiles::Nobody, OrdinaryUserFiles::Nobody),
                    0);
            // rw-rw-rw- for the file, r-xr-xr-x for the folder and rwxr-xr-x for the test's own
            // folder above it, which another user must be able to pass through.
            QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6666)));
            QVERIFY(QFile::setPermissions(folder, QFile::Permissions(0x5555)));
            QVERIFY(QFile::setPermissions(dir_->path(), QFile::Permissions(0x7755)));
            break;
        case Place::ReadOnlyDiskFileMounted:
            disk = std::make_unique<ScratchDisk>(folder, 64);
            if (!disk->Mounted()) QSKIP(qPrintable(disk->Why()));
            home = dir_->filePath(QStringLiteral("elsewhere/") + FileName(which));
            QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("elsewhere"))));
            QVERIFY(WriteBytes(home, old));
            QVERIFY(WriteBytes(path, QByteArray()));  // the place the file is mounted on
            QVERIFY(disk->MakeReadOnly());
            mounted = std::make_unique<BindMount>(home, path);
            if (!mounted->Mounted()) QSKIP(qPrintable(mounted->Why()));
            break;
        case Place::MountedInWritableFolder:
            home = dir_->filePath(QStringLiteral("elsewhere/") + FileName(which));
            QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("elsewhere"))));
            QVERIFY(WriteBytes(home, old));
            QVERIFY(WriteBytes(path, QByteArray()));
            mounted = std::make_unique<BindMount>(home, path);
            if (!mounted->Mounted()) QSKIP(qPrintable(mounted->Why()));
            break;
        case Place::ReadOnlyDisk:
            disk = std::make_unique<ScratchDisk>(folder, 64);
            if (!disk->Mounted()) QSKIP(qPrintable(disk->Why()));
            QVERIFY(WriteBytes(path, old));
            QVERIFY(disk->MakeReadOnly());
            break;
        }
        const QString identityBefore = FileIdentity(path);

        QString failure;
        {
            std::unique_ptr<OrdinaryUserFiles> user;
            if (Place(place) == Place::FolderWithoutWriteAccess) {
                user = std::make_unique<OrdinaryUserFiles>();
                if (!user->Stopped()) QSKIP(qPrintable(user->Why()));
                QVERIFY2(QFileInfo(path).isReadable(), "another user cannot reach the test's folder");
            }
            try {
                files::FileLayer files;
                Save(which, path, files);
            } catch (const FileError& e) {
                failure = e.Message();
            }
        }

        if (kind.isEmpty()) {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            VerifySaved(which, ReadBytes(path));
            QCOMPARE(ReadBytes(home), ReadBytes(path));
        } else {
            QCOMPARE(failure, QStringLiteral("Cannot write \"%1\": %2.").arg(path, kind));
            QCOMPARE(ReadBytes(path), old);
        }
        QCOMPARE(FileIdentity(path) == identityBefore, sameFile);
        QCOMPARE(EntriesOf(folder), QStringList{FileName(which)});
    }

    // The system's failures are stood in for by the file layer: the folder is writable, the
    // refusal of the temporary file is the layer's, and so is the fault that follows it.
    void failureInPlaceUndoneOrSaid_data() {
        QTest::addColumn<int>("store");
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<int>("fault");
        QTest::addColumn<FileFault>("faultKind");
        QTest::addColumn<QString>("kind");  // the kind the save reports; empty when it succeeds
        QTest::addColumn<bool>("kept");     // the old content still there after a failure
        using Step = FaultyFiles::Step;
        const QString accessDenied = Words(FileFault::AccessDenied);
        const QString noSpace = Words(FileFault::NoSpace);
        const QString deviceError = Words(FileFault::DeviceError);
        const FileFault none = FileFault::None;
        ForBothFiles([&](Store store, const char* name) {
            QTest::addRow("%s: the folder refuses, the file takes the content in place", name)
                << int(store) << true << int(Step::None) << none << QString() << false;
            QTest::addRow("%s: the folder refuses and the file can only be read", name)
                << int(store) << true << int(Step::OpenForWriting) << FileFault::AccessDenied << accessDenied << true;
            QTest::addRow("%s: the folder refuses and there is no file to write in place", name)
                << int(store) << false << int(Step::None) << none << accessDenied << false;
            QTest::addRow("%s: the disk fills half-way through, the old bytes are put back", name)
                << int(store) << true << int(Step::OverwriteHalf) << FileFault::NoSpace << noSpace << true;
            QTest::addRow("%s: cutting to length fails, the old bytes are put back", name)
                << int(store) << true << int(Step::ResizeOnce) << FileFault::DeviceError << deviceError << true;
            QTest::addRow("%s: the disk reports an error as the content goes onto it, the old bytes are put back", name)
                << int(store) << true << int(Step::SyncOnce) << FileFault::DeviceError << deviceError << true;
            QTest::addRow("%s: the old bytes cannot be put back either, and the message says so", name)
                << int(store) << true << int(Step::OverwriteHalfThenNone) << FileFault::DeviceError
                << deviceError + QStringLiteral("; the old content could not be put back") << false;
        });
    }
    void failureInPlaceUndoneOrSaid() {
        QFETCH(int, store);
        QFETCH(bool, oldFile);
        QFETCH(int, fault);
        QFETCH(FileFault, faultKind);
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        const Store which = Store(store);
        const QByteArray old = OldContent(which);
        const QString path = dir_->filePath(FileName(which));
        if (oldFile) QVERIFY(WriteBytes(path, old));

        FaultyFiles files(
            {{FaultyFiles::Step::BeginSave, FileFault::AccessDenied}, {FaultyFiles::Step(fault), faultKind}});
        QString failure;
        try {
            Save(which, path, files);
        } catch (const FileError& e) {
            failure = e.Message();
        }

        if (kind.isEmpty()) {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            VerifySaved(which, ReadBytes(path));
        } else {
            QCOMPARE(failure, QStringLiteral("Cannot write \"%1\": %2.").arg(path, kind));
            // A message that says the old content is gone must be telling the truth. Of the
            // progress file only the first four bytes are read, and only they are put back.
            const QByteArray now = ReadBytes(path);
            const bool same = which == Store::Progress ? now.left(4) == old.left(4) : now == old;
            if (oldFile) QCOMPARE(same, kept);
        }
        QCOMPARE(EntriesOf(dir_->path()), oldFile ? QStringList{FileName(which)} : QStringList{});
    }

    // Only a folder's refusal leads to a write in place: a temporary file that fails for any other
    // reason leaves the old file alone, without it ever being opened for writing.
    void otherFailuresNeverWriteInPlace_data() {
        QTest::addColumn<int>("store");
        QTest::addColumn<FileFault>("fault");
        ForBothFiles([](Store store, const char* name) {
            for (FileFault fault : {FileFault::NoSpace, FileFault::TooManyOpenFiles, FileFault::DeviceError})
                QTest::addRow("%s: %s", name, qPrintable(Words(fault))) << int(store) << fault;
        });
    }
    void otherFailuresNeverWriteInPlace() {
        QFETCH(int, store);
        QFETCH(FileFault, fault);
        const Store which = Store(store);
        const QByteArray old = OldContent(which);
        const QString path = dir_->filePath(FileName(which));
        QVERIFY(WriteBytes(path, old));
        FaultyFiles files(FaultyFiles::Step::BeginSave, fault);
        try {
            Save(which, path, files);
            QFAIL("a refused temporary file was not reported");
        } catch (const FileError& e) {
            QCOMPARE(e.Fault(), fault);
        }
        QCOMPARE(ReadBytes(path), old);
        for (QIODevice::OpenMode mode : files.openModes) QVERIFY(!(mode & QIODevice::WriteOnly));
    }
    // A pipe, or a link to one, under the file's name is left as it is and the save refused;
    // following the link would put a regular file in the place of whatever it leads to.
    void notARegularFileIsLeftAlone_data() {
        QTest::addColumn<int>("store");
        QTest::addColumn<bool>("linked");
        ForBothFiles([](Store store, const char* name) {
            QTest::addRow("%s: a pipe", name) << int(store) << false;
            QTest::addRow("%s: a link to a pipe", name) << int(store) << true;
        });
    }
    void notARegularFileIsLeftAlone() {
        QFETCH(int, store);
        QFETCH(bool, linked);
        const Store which = Store(store);
        const QString path = dir_->filePath(FileName(which));
        const QString pipe = linked ? dir_->filePath(QStringLiteral("pipe")) : path;
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        if (linked) QVERIFY(QFile::link(pipe, path));
        files::FileLayer files;
        try {
            Save(which, path, files);
            QFAIL("a save replaced a pipe");
        } catch (const FileError& e) {
            // The file named is the one that is no regular file: the pipe, at the link's end.
            QCOMPARE(e.Message(), QStringLiteral("Cannot write \"%1\": it is not a regular file.").arg(pipe));
        }
        QCOMPARE(QFileInfo(path).isSymLink(), linked);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        // Nothing beside them: no temporary file was left.
        QCOMPARE(
            QDir(dir_->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
            linked ? 2 : 1);
    }

    // A relative link leads on from its own folder, not from the working folder, where a file of
    // the same name stands too: the file beside the link is read and saved, the other left alone.
    // A file made where there was none gets the mode any program's new file gets under the
    // player's umask; its temporary file stayed the player's alone until then.
    void aFileMadeAnewFollowsTheUmask_data() {
        QTest::addColumn<int>("store");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        ForBothFiles([](Store store, const char* name) {
            QTest::addRow("%s, umask 022", name) << int(store) << 022 << 0644;
            QTest::addRow("%s, umask 002", name) << int(store) << 002 << 0664;
            QTest::addRow("%s, umask 077", name) << int(store) << 077 << 0600;
        });
    }
    void aFileMadeAnewFollowsTheUmask() {
        QFETCH(int, store);
        QFETCH(int, mask);
        QFETCH(int, mode);
        const QString path = dir_->filePath(FileName(Store(store)));
        const mode_t before = ::umask(mode_t(mask));
        const auto back = qScopeGuard([&] { ::umask(before); });
        QString failure;
        try {
            files::FileLayer files;
            Save(Store(store), path, files);
        } catch (const FileError& e) {
            failure = e.Message();
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        struct stat made {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &made), 0);
        QCOMPARE(int(made.st_mode & 07777), mode);
    }

    void aRelativeLinkLeadsFromItsOwnFolder_data() {
        QTest::addColumn<int>("store");
        ForBothFiles([](Store store, const char* name) { QTest::addRow("%s", name) << int(store); });
    }
    void aRelativeLinkLeadsFromItsOwnFolder() {
        QFETCH(int, store);
        const Store which = Store(store);
        const QString game = dir_->filePath(QStringLiteral("game"));
        const QString working = dir_->filePath(QStringLiteral("working"));
        QVERIFY(QDir().mkpath(game) && QDir().mkpath(working));
        const QString path = game + QLatin1Char('/') + FileName(which);
        QVERIFY(QFile::link(QStringLiteral("real"), path));
        QVERIFY(WriteBytes(game + QStringLiteral("/real"), OldContent(which)));
        // Level 9, or English and the full mode: what the file beside the link does not hold.
        const QByteArray decoy =
            which == Store::Progress ? QByteArray("\x09\x00\x00\x00", 4) : QByteArray("[Options]\nLanguage=ru\n");
        QVERIFY(WriteBytes(working + QStringLiteral("/real"), decoy));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working));
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });

        if (which == Store::Progress)
            QCOMPARE(files::ReadProgress(path).level, 5);
        else
            QCOMPARE(files::LoadSettings(path).english, true);
        QString failure;
        try {
            files::FileLayer files;
            Save(which, path, files);
        } catch (const FileError& e) {
            failure = e.Message();
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        VerifySaved(which, ReadBytes(game + QStringLiteral("/real")));
        QCOMPARE(ReadBytes(working + QStringLiteral("/real")), decoy);
        QVERIFY(QFileInfo(path).isSymLink());
    }

    // The folder the walk ended in, swapped for a link to another folder before the first open,
    // redirects nothing: the save goes into the folder walked to, wherever it now is.
    void aFolderSwappedAfterTheWalkRedirectsNothing_data() {
        QTest::addColumn<int>("store");
        ForBothFiles([](Store store, const char* name) { QTest::addRow("%s", name) << int(store); });
    }
    void aFolderSwappedAfterTheWalkRedirectsNothing() {
        QFETCH(int, store);
        const Store which = Store(store);
        const QString game = dir_->filePath(QStringLiteral("game"));
        const QString elsewhere = dir_->filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(game) && QDir().mkpath(elsewhere));
        QVERIFY(WriteBytes(game + QLatin1Char('/') + FileName(which), OldContent(which)));
        FaultyFiles files(FaultyFiles::Step::SwapFolder, FileFault::Unknown);
        files.swapTo = elsewhere;
        QString failure;
        try {
            Save(which, game + QLatin1Char('/') + FileName(which), files);
        } catch (const FileError& e) {
            failure = e.Message();
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(QFileInfo(game).isSymLink());
        VerifySaved(which, ReadBytes(game + QStringLiteral(".moved/") + FileName(which)));
        QCOMPARE(EntriesOf(game + QStringLiteral(".moved")), QStringList{FileName(which)});
        QCOMPARE(EntriesOf(elsewhere), QStringList{});
    }

    // The player's link stays a link: one that leads nowhere yet gets its file made where it
    // leads, and a circle of links is said and left as it is.
    void linksStayLinks_data() {
        QTest::addColumn<int>("store");
        QTest::addColumn<bool>("circle");
        ForBothFiles([](Store store, const char* name) {
            QTest::addRow("%s: a link to a file still to be made", name) << int(store) << false;
            QTest::addRow("%s: two links that lead to each other", name) << int(store) << true;
        });
    }
    void linksStayLinks() {
        QFETCH(int, store);
        QFETCH(bool, circle);
        const Store which = Store(store);
        const QString path = dir_->filePath(FileName(which));
        const QString other =
            dir_->filePath(circle ? QStringLiteral("back") : QStringLiteral("kept/") + FileName(which));
        QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("kept"))));
        QVERIFY(QFile::link(other, path));
        if (circle) QVERIFY(QFile::link(path, other));
        QString failure;
        try {
            files::FileLayer files;
            Save(which, path, files);
        } catch (const FileError& e) {
            failure = e.Message();
        }
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).symLinkTarget(), other);
        if (circle) {
            QCOMPARE(failure, QStringLiteral("Cannot write \"%1\": its links lead round in a circle.").arg(path));
            QVERIFY(QFileInfo(other).isSymLink());
            // Nothing else was made: links that lead nowhere are listed among the system's entries.
            QStringList entries = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
            entries.sort();
            QStringList expected{QStringLiteral("back"), FileName(which), QStringLiteral("kept")};
            expected.sort();
            QCOMPARE(entries, expected);
        } else {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY(QFileInfo(other).isFile() && !QFileInfo(other).isSymLink());
            const QByteArray saved = ReadBytes(other);
            QVERIFY2(which == Store::Progress
                         ? saved == QByteArray("\x06\x00\x00\x00", 4)
                         : FilledLines(saved) == (QList<QByteArray>{"[Options]", "Language=ru", "Simple=1"}),
                     saved.constData());
        }
    }
};

int RunFileReplacementTests(int argc, char** argv) {
    FileReplacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_replacefile.moc"
