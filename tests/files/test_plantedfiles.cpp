// What another user, or the system, can put beside the game's files: links and files planted at
// the progress file's and the settings file's names and at their temporary files' names, a pipe
// swapped in between a look at a name and its open, and copies of the game that save at once in
// a folder that takes no lock file. A save never writes through what it did not make, never
// waits for good, and leaves every other file as it was.
//
// The player here is an ordinary user (file access as "nobody", taken by root), and the other
// user one more account, so that the system's own rules for shared folders apply: root passes
// over them. Without root the cases that need both users are skipped.
#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "files/progressfile.h"
#include "files/settingsfile.h"
#include "testfiles.h"

using files::FileError;
using files::FileFault;

namespace {

constexpr unsigned Player = OrdinaryUserFiles::Nobody;
constexpr unsigned OtherUser = 4242;

enum class Store { Progress, Settings };

QString FileName(Store store) {
    return QString::fromLatin1(store == Store::Progress ? files::ProgressFileName : files::SettingsFileName);
}

// The player's own file that a planted link leads to: its first bytes read as level 1.
const QByteArray Photo("\x01\x00\x00\x00\xFF\xD8\xFF\xE0 a photo of the player's", 32);

// Level 6, or Russian and the simple mode.
void Save(Store store, const QString& path) {
    if (store == Store::Progress)
        files::SaveProgress(path, 6);
    else
        files::SaveSettings(path, {false, true});
}

bool Saved(Store store, const QByteArray& content) {
    if (store == Store::Progress) return content == QByteArray("\x06\x00\x00\x00", 4);
    return content.contains("Language=ru") && content.contains("Simple=1");
}

// What reading the file as the player says; empty when nothing.
QString LoadFailure(Store store, const QString& path) {
    OrdinaryUserFiles player;
    if (store == Store::Progress) {
        const files::ProgressRead read = files::ReadProgress(path);
        return read.error ? read.error->Message() : QString();
    }
    try {
        files::LoadSettings(path);
    } catch (const FileError& e) {
        return e.Message();
    }
    return {};
}

// Level 6, or Russian and the simple mode, through the layer given.
void SaveWith(Store store, const QString& path, files::FileLayer& files) {
    if (store == Store::Progress)
        files::SaveProgress(path, 6, files);
    else
        files::SaveSettings(path, {false, true}, files);
}

bool Own(const QString& path, unsigned user) { return ::lchown(QFile::encodeName(path).constData(), user, user) == 0; }

// Every file and link below a folder: a file's bytes, a link's target.
std::map<QString, QByteArray> Snapshot(const QString& root) {
    std::map<QString, QByteArray> all;
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isSymLink())
            all[path] = "link to " + QFile::encodeName(info.symLinkTarget());
        else if (info.isFile())
            all[path] = ReadBytes(path);
    }
    return all;
}

// Where the player's files lie.
enum class Folder {
    Sticky,       // open to all, with the sticky bit, as /tmp: no one removes another's entries
    Open,         // open to all, without it
    OthersFolder  // another user's, that the player may read but not add files to
};

// What is planted, and where.
enum class Plant {
    OthersLinkToPhoto,      // another user's symbolic link to the player's photo, at the file's name
    OwnLinkToFile,          // the player's own link to a file of the player's kept elsewhere
    HardLinkToPhotoAtTemp,  // a second name of the player's photo at the temporary file's name
    OthersLinkAtTemp,       // another user's symbolic link to the photo at the temporary file's name
    OwnLinkAtTemp,          // the player's own such link
    OthersFileAtTemp,       // another user's file, writable by all, at the temporary file's name
    HardLinkToPhoto,        // a second name of the player's photo at the file's name
    OthersFile,             // another user's file, writable by all, at the file's name
    OthersLinkOnTheWay,     // another user's link to the player's home as a folder on the file's path
    OwnersLinkOnTheWay,     // the same link of the shared folder's owner
};

// Runs read with a file layer that swaps a pipe in for the file at path as it opens it, and
// tells whether read was over within five seconds. A read stuck on the pipe is let go by a
// writer, so that the test can end either way.
bool ReadsWithoutWaiting(const QString& path, const std::function<void(files::FileLayer&)>& read) {
    std::atomic<bool> done = false;
    std::thread reader([&] {
        FaultyFiles files(FaultyFiles::Step::SwapInPipe, FileFault::Unknown);
        read(files);
        done = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool inTime = done;
    if (!inTime) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    reader.join();
    return inTime;
}

// A file's access list as the system keeps it: a version, then (tag, permissions, id) entries.
QByteArray AccessList(std::initializer_list<std::tuple<quint16, quint16, quint32>> entries) {
    QByteArray list;
    auto add = [&list](auto value) { list.append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(quint32(2));
    for (const auto& [tag, permissions, id] : entries) {
        add(tag);
        add(permissions);
        add(id);
    }
    return list;
}

QByteArray AccessListOf(const QString& path) {
    QByteArray list(1024, Qt::Uninitialized);
    const ssize_t size =
        ::getxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", list.data(), size_t(list.size()));
    list.truncate(std::max<ssize_t>(size, 0));
    return list;
}

}  // namespace

class PlantedFilesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QFile::setPermissions(dir_->path(), QFile::Permissions(0x7755)));
    }

    void plantedLinksAndFiles_data() {
        QTest::addColumn<int>("store");
        QTest::addColumn<int>("folder");
        QTest::addColumn<int>("plant");
        QTest::addColumn<QString>("words");   // empty: saved
        QTest::addColumn<bool>("namesTemp");  // the message names the temporary file
        const QString othersLink = QStringLiteral("it is a link that belongs to another user, and is not followed");
        const QString othersFile = QStringLiteral("it belongs to another user");
        const QString secondName = QStringLiteral("it has another name too (a hard link), and is not written in place");
        for (const Store store : {Store::Progress, Store::Settings}) {
            const char* name = store == Store::Progress ? "progress" : "settings";
            auto row = [&](const char* what, Folder folder, Plant plant, const QString& words, bool namesTemp) {
                QTest::addRow("%s: %s", name, what) << int(store) << int(folder) << int(plant) << words << namesTemp;
            };
            row("another user's link at the file is not followed", Folder::Sticky, Plant::OthersLinkToPhoto, othersLink,
                false);
            row("the player's own link is followed", Folder::Sticky, Plant::OwnLinkToFile, {}, false);
            row("a second name of the photo at the temporary file is made anew", Folder::Sticky,
                Plant::HardLinkToPhotoAtTemp, {}, false);
            row("another user's link at the temporary file, in a sticky folder, is said", Folder::Sticky,
                Plant::OthersLinkAtTemp, othersFile, true);
            row("another user's link at the temporary file, in an open folder, is removed", Folder::Open,
                Plant::OthersLinkAtTemp, {}, false);
            row("the player's own link at the temporary file is removed", Folder::Sticky, Plant::OwnLinkAtTemp, {},
                false);
            row("another user's file at the temporary file, in a sticky folder, is said", Folder::Sticky,
                Plant::OthersFileAtTemp, othersFile, true);
            row("a second name of the photo is not written in place", Folder::OthersFolder, Plant::HardLinkToPhoto,
                secondName, false);
            row("another user's file is not written in place", Folder::OthersFolder, Plant::OthersFile, othersFile,
                false);
            row("another user's link on the way, in a sticky folder, is not followed", Folder::Sticky,
                Plant::OthersLinkOnTheWay, othersLink, false);
            row("the sticky folder's owner's link on the way is followed", Folder::Sticky, Plant::OwnersLinkOnTheWay,
                {}, false);
        }
    }
    void plantedLinksAndFiles() {
        if (const QString why = WhyNotTwoUsers(); !why.isEmpty()) QSKIP(qPrintable(why));
        QFETCH(int, store);
        QFETCH(int, folder);
        QFETCH(int, plant);
        QFETCH(QString, words);
        QFETCH(bool, namesTemp);
        const Store which = Store(store);

        // The player's home, with the photo and a file of the game's kept there.
        const QString home = dir_->filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        const QString photo = home + QStringLiteral("/photo.jpg");
        const QString kept = home + QLatin1Char('/') + FileName(which);
        QVERIFY(WriteBytes(photo, Photo));
        QVERIFY(WriteBytes(kept, which == Store::Progress ? QByteArray("\x02\x00\x00\x00", 4)
                                                          : QByteArray("[Options]\nLanguage=en\nSimple=0\n")));
        for (const QString& path : {home, photo, kept}) QVERIFY(Own(path, Player));

        const QString shared = dir_->filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        const bool onTheWay = Plant(plant) == Plant::OthersLinkOnTheWay || Plant(plant) == Plant::OwnersLinkOnTheWay;
        const QString link = shared + QStringLiteral("/config");
        const QString path = (onTheWay ? link : shared) + QLatin1Char('/') + FileName(which);
        const QString temp = path + QStringLiteral(".new");
        switch (Plant(plant)) {
        case Plant::OthersLinkToPhoto:
            QVERIFY(QFile::link(photo, path));
            QVERIFY(Own(path, OtherUser));
            break;
        case Plant::OwnLinkToFile:
            QVERIFY(QFile::link(kept, path));
            QVERIFY(Own(path, Player));
            break;
        case Plant::HardLinkToPhotoAtTemp:
            QCOMPARE(::link(QFile::encodeName(photo).constData(), QFile::encodeName(temp).constData()), 0);
            break;
        case Plant::OthersLinkAtTemp:
        case Plant::OwnLinkAtTemp:
            QVERIFY(QFile::link(photo, temp));
            QVERIFY(Own(temp, Plant(plant) == Plant::OthersLinkAtTemp ? OtherUser : Player));
            break;
        case Plant::OthersFileAtTemp:
            QVERIFY(WriteBytes(temp, "another user's"));
            QVERIFY(QFile::setPermissions(temp, QFile::Permissions(0x6666)));
            QVERIFY(Own(temp, OtherUser));
            break;
        case Plant::HardLinkToPhoto:
            QCOMPARE(::link(QFile::encodeName(photo).constData(), QFile::encodeName(path).constData()), 0);
            break;
        case Plant::OthersFile:
            QVERIFY(WriteBytes(path, which == Store::Progress ? QByteArray("\x01\x00\x00\x00", 4) : "; theirs\n"));
            QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6666)));
            QVERIFY(Own(path, OtherUser));
            break;
        case Plant::OthersLinkOnTheWay:
        case Plant::OwnersLinkOnTheWay:
            QVERIFY(QFile::link(home, link));
            QVERIFY(Own(link, Plant(plant) == Plant::OthersLinkOnTheWay ? OtherUser : 0));
            break;
        }
        switch (Folder(folder)) {
        case Folder::Sticky: QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0); break;
        case Folder::Open: QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0); break;
        case Folder::OthersFolder:
            QVERIFY(Own(shared, OtherUser));
            QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0755), 0);
            break;
        }
        // Whatever the save writes, it writes here: at the name, or at the end of the player's link.
        const QString written = Plant(plant) == Plant::OwnLinkToFile || onTheWay ? kept : path;
        std::map<QString, QByteArray> before = Snapshot(dir_->path());

        QString failure;
        {
            OrdinaryUserFiles player;
            if (!player.Stopped()) QSKIP(qPrintable(player.Why()));
            try {
                Save(which, path);
            } catch (const FileError& e) {
                failure = e.Message();
            }
        }

        std::map<QString, QByteArray> after = Snapshot(dir_->path());
        if (words.isEmpty()) {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY2(Saved(which, ReadBytes(written)), ReadBytes(written).constData());
            // What the save made and removed: the file itself, and its temporary file.
            for (const QString& made : {written, temp}) {
                before.erase(made);
                after.erase(made);
            }
            if (Plant(plant) == Plant::OwnLinkToFile) QVERIFY(QFileInfo(path).isSymLink());
            QVERIFY(!QFileInfo::exists(temp) && !QFileInfo(temp).isSymLink());
            QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
        } else {
            const QString named = namesTemp ? temp : onTheWay ? link : path;
            QCOMPARE(failure, QStringLiteral("Cannot write \"%1\": %2.").arg(named, words));
            // A link refused on the way is said when the file is read too.
            if (onTheWay)
                QCOMPARE(LoadFailure(which, path), QStringLiteral("Cannot read \"%1\": %2.").arg(named, words));
        }
        // The photo, the planted entries and every other file: as they were.
        QCOMPARE(ReadBytes(photo), Photo);
        QCOMPARE(after, before);
    }

    // Another user who opens the temporary file of a private file once its content is written,
    // and keeps the descriptor, gets no byte of it: only the player may open it until it is
    // complete. The saved file stays private.
    void theTemporaryFileOfAPrivateFileIsReadByNoOneElse_data() {
        QTest::addColumn<int>("store");
        QTest::newRow("progress") << int(Store::Progress);
        QTest::newRow("settings") << int(Store::Settings);
    }
    void theTemporaryFileOfAPrivateFileIsReadByNoOneElse() {
        if (const QString why = WhyNotTwoUsers(); !why.isEmpty()) QSKIP(qPrintable(why));
        QFETCH(int, store);
        const Store which = Store(store);
        const QString folder = dir_->filePath(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(Own(folder, Player));
        const QString path = folder + QLatin1Char('/') + FileName(which);
        QVERIFY(WriteBytes(path, which == Store::Progress ? QByteArray("\x02\x00\x00\x00", 4)
                                                          : QByteArray("[Options]\nLanguage=en\n; a secret\n")));
        QVERIFY(Own(path, Player));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        // The most common umask, which would let anyone read a file made with the usual mode.
        const mode_t umask = ::umask(022);
        const auto restore = qScopeGuard([umask] { ::umask(umask); });

        FaultyFiles files(FaultyFiles::Step::PeekAtTemp, FileFault::None);
        files.peeker = OtherUser;
        QString failure;
        {
            OrdinaryUserFiles player;
            try {
                SaveWith(which, path, files);
            } catch (const FileError& e) {
                failure = e.Message();
            }
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(files.peekTried, "no content was written to a temporary file");
        QByteArray seen;
        if (files.peeked >= 0) {
            char buffer[4096];
            for (ssize_t got; (got = ::read(files.peeked, buffer, sizeof buffer)) > 0;) seen.append(buffer, got);
        }
        QCOMPARE(seen, QByteArray());
        QVERIFY2(Saved(which, ReadBytes(path)), ReadBytes(path).constData());
        QCOMPARE(QFileInfo(path).permissions() & 0x0077, QFile::Permissions());
    }

    // A save keeps who may read the file: its group, where that is another than the player's own
    // (the player being one of the group), and its access list.
    void theGroupAndTheAccessListAreKept_data() {
        QTest::addColumn<int>("store");
        QTest::addColumn<bool>("accessList");
        for (const Store store : {Store::Progress, Store::Settings}) {
            const char* name = store == Store::Progress ? "progress" : "settings";
            QTest::addRow("%s: a group of the player's", name) << int(store) << false;
            QTest::addRow("%s: an access list", name) << int(store) << true;
        }
    }
    void theGroupAndTheAccessListAreKept() {
        if (const QString why = WhyNotTwoUsers(); !why.isEmpty()) QSKIP(qPrintable(why));
        QFETCH(int, store);
        QFETCH(bool, accessList);
        const Store which = Store(store);
        constexpr unsigned Secret = 4243;
        const QString folder = dir_->filePath(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(Own(folder, Player));
        const QString path = folder + QLatin1Char('/') + FileName(which);
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(WriteBytes(path, which == Store::Progress ? QByteArray("\x02\x00\x00\x00", 4)
                                                          : QByteArray("[Options]\nLanguage=en\n")));
        QCOMPARE(::chown(name.constData(), Player, accessList ? Player : Secret), 0);
        QCOMPARE(::chmod(name.constData(), accessList ? 0600 : 0640), 0);
        if (accessList) {
            // The owner reads and writes, one other user reads, the group and everyone else nothing.
            const QByteArray list =
                AccessList({{0x01, 6, ~0u}, {0x02, 4, OtherUser}, {0x04, 0, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}});
            if (::setxattr(name.constData(), "system.posix_acl_access", list.constData(), size_t(list.size()), 0) != 0)
                QSKIP("this file system takes no access list");
        }
        struct stat before {};
        QCOMPARE(::stat(name.constData(), &before), 0);
        const QByteArray listBefore = AccessListOf(path);

        // The player is one of the group, as its members are.
        std::vector<gid_t> groups(size_t(std::max(::getgroups(0, nullptr), 0)));
        QVERIFY(::getgroups(int(groups.size()), groups.data()) == int(groups.size()));
        const gid_t secret = Secret;
        QCOMPARE(::setgroups(1, &secret), 0);
        const auto restore = qScopeGuard([&] { ::setgroups(groups.size(), groups.data()); });
        QString failure;
        {
            OrdinaryUserFiles player;
            try {
                Save(which, path);
            } catch (const FileError& e) {
                failure = e.Message();
            }
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(Saved(which, ReadBytes(path)), ReadBytes(path).constData());
        struct stat after {};
        QCOMPARE(::stat(name.constData(), &after), 0);
        QVERIFY(after.st_ino != before.st_ino);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(AccessListOf(path), listBefore);
    }

    // A pipe put in the file's place between the look at the name and the open: the open neither
    // waits for a writer that never comes nor reads it; the reading says what is there.
    void aPipeSwappedInIsRefusedAtOnce() {
        const QString path = dir_->filePath(QStringLiteral("tumbrix.sav"));
        QVERIFY(WriteBytes(path, QByteArray("\x05\x00\x00\x00", 4)));
        files::ProgressRead read;
        QVERIFY2(ReadsWithoutWaiting(path, [&](files::FileLayer& layer) { read = files::ReadProgress(path, layer); }),
                 "the read waited on the pipe");
        QVERIFY(read.error);
        QCOMPARE(read.error->Message(), QStringLiteral("Cannot read \"%1\": it is not a regular file.").arg(path));

        // The settings read the same way give the defaults.
        const QString ini = dir_->filePath(QStringLiteral("Morvane.INI"));
        QVERIFY(WriteBytes(ini, "[Options]\nLanguage=ru\n"));
        files::Options options;
        QVERIFY2(ReadsWithoutWaiting(ini, [&](files::FileLayer& layer) { options = files::LoadSettings(ini, layer); }),
                 "the settings' read waited on the pipe");
        QVERIFY(options.english);
    }

    // Three copies saving 5, 6 and 7 at once in a folder that takes no lock file (another user's),
    // the progress file the player's: each round ends at 7, and each copy is answered with at
    // least its own level.
    void copiesTakeTurnsWithoutALockFile() {
        if (const QString why = WhyNotTwoUsers(); !why.isEmpty()) QSKIP(qPrintable(why));
        const QString folder = dir_->filePath(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/tumbrix.sav");
        QVERIFY(WriteBytes(path, QByteArray("\x01\x00\x00\x00", 4)));
        QVERIFY(Own(path, Player));
        QVERIFY(Own(folder, OtherUser));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);

        constexpr int Rounds = 40;
        for (int round = 0; round < Rounds; ++round) {
            QVERIFY(WriteBytes(path, QByteArray("\x01\x00\x00\x00", 4)));
            const QString failure = ThreeCopiesSave({path, path, path}, true);
            QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(failure)));
            QVERIFY2(ReadBytes(path) == QByteArray("\x07\x00\x00\x00", 4),
                     qPrintable(QStringLiteral("round %1 ended at %2").arg(round).arg(int(ReadBytes(path).at(0)))));
        }
        QCOMPARE(EntriesOf(folder), QStringList{QStringLiteral("tumbrix.sav")});
    }
};

int RunPlantedFilesTests(int argc, char** argv) {
    PlantedFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_plantedfiles.moc"
