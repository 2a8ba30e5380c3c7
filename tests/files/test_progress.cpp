// The progress file: what a stored file gives back, the failures it reports, and that a write
// either replaces the file whole or leaves it as it was.
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/progressfile.h"
#include "testfiles.h"

using files::FileError;
using files::FileFault;

namespace {

// Builds a byte array from a list of ints, one byte per int. Each value is narrowed to char, so
// 0xFF gives the single byte FF. This lets the tables spell out the stored four-byte values byte
// by byte.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) bytes.append(static_cast<char>(v));
    return bytes;
}

// What stands where the lock file goes.
enum class LockPlace {
    None,
    Stale,
    HeldByLiveCopy,
    HeldBriefly,  // by a copy that lets go within the wait, and removes its lock file as it does
    Pipe,
    LinkToDevice,
    Folder,
    DanglingLink,
    OtherUsersFile
};

}  // namespace

class ProgressFileTest : public QObject {
    Q_OBJECT

private:
    // The path of the progress file inside this test's own folder. The checks that list the folder
    // compare against the literal tumbrix.sav, so they depend on this name.
    QString SavPath() const { return dir_->filePath(QString::fromLatin1(files::ProgressFileName)); }

    // Replaced in each init(). Replacing it destroys the previous QTemporaryDir, which removes
    // that folder and everything in it.
    std::unique_ptr<QTemporaryDir> dir_;

private Q_SLOTS:
    void init() {
        // A fresh folder per test, so no file of one test is seen by the next.
        dir_ = std::make_unique<QTemporaryDir>();
        // If the temporary folder cannot be made, the test stops here rather than writing
        // somewhere else.
        QVERIFY(dir_->isValid());
    }

    // The stored value is four bytes, low-order first. A value above 16 is read as 16, and values
    // below are given back unchanged, negatives included.
    void storedValueIsReadBack_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        QTest::newRow("a file holding 5 gives 5") << Bytes({5, 0, 0, 0}) << 5;
        QTest::newRow("a file holding 1 gives 1") << Bytes({1, 0, 0, 0}) << 1;
        QTest::newRow("zero comes back as zero") << Bytes({0, 0, 0, 0}) << 0;
        // FD FF FF FF, low-order first, is 0xFFFFFFFD, which as a signed 32-bit value is -3.
        // Nothing raises it to zero.
        QTest::newRow("a negative value comes back as it is") << Bytes({0xFD, 0xFF, 0xFF, 0xFF}) << -3;
        QTest::newRow("16 means all levels done") << Bytes({16, 0, 0, 0}) << 16;
        // 40 is above 16, so the read gives 16 while the file keeps its 40.
        QTest::newRow("40 is read as 16, all levels done") << Bytes({40, 0, 0, 0}) << 16;
        QTest::newRow("the largest value is read as 16") << Bytes({0xFF, 0xFF, 0xFF, 0x7F}) << 16;
        // 01 01 00 00 is 1 + 1*256 = 257, which is above 16, so the read gives 16. Reading only
        // the low byte would have given 1.
        QTest::newRow("257 is not mistaken for 1") << Bytes({1, 1, 0, 0}) << 16;
        // The bytes after the first four are ignored, and they raise no error.
        QTest::newRow("of eight bytes only the first four count") << Bytes({5, 0, 0, 0, 9, 9, 9, 9}) << 5;
    }
    void storedValueIsReadBack() {
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        QVERIFY(WriteBytes(SavPath(), content));
        const files::ProgressRead read = files::ReadProgress(SavPath());
        QVERIFY2(!read.error, read.error ? read.error->what() : "");
        QCOMPARE(read.level, expected);
        // Reading leaves the file byte for byte as it was.
        QCOMPARE(ReadBytes(SavPath()), content);
    }

    void noFileIsNoError_data() {
        QTest::addColumn<QString>("setup");
        QTest::newRow("no file of that name") << QString();
        // A folder standing in the file's place counts as no file, not as a failure.
        QTest::newRow("a folder named tumbrix.sav") << QStringLiteral("folder");
    }
    void noFileIsNoError() {
        QFETCH(QString, setup);
        if (setup == QLatin1String("folder"))
            QVERIFY(QDir(dir_->path()).mkdir(QString::fromLatin1(files::ProgressFileName)));
        const files::ProgressRead read = files::ReadProgress(SavPath());
        QVERIFY2(!read.error, read.error ? read.error->what() : "");
        // With no file there is no level at all, which is not the same as a level of 0.
        QVERIFY(!read.level);
    }

    // A file shorter than four bytes still gives the bytes it has, filled out with zero high-order
    // bytes, and reports ReadBeyondEnd as well.
    void shortFileGivesItsBytesAndAnError_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        QTest::newRow("an empty file leaves 0") << QByteArray() << 0;
        QTest::newRow("the two bytes 07 00 give 7") << Bytes({7, 0}) << 7;
        // 0C 00 00 is 12 + 0*256 + 0*65536 = 12, so the missing fourth byte counts as zero.
        QTest::newRow("the three bytes 0C 00 00 give 12") << Bytes({12, 0, 0}) << 12;
    }
    void shortFileGivesItsBytesAndAnError() {
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        QVERIFY(WriteBytes(SavPath(), content));
        const files::ProgressRead read = files::ReadProgress(SavPath());
        QVERIFY2(read.error, "a short file was read without an error");
        QCOMPARE(read.error->Fault(), FileFault::ReadBeyondEnd);
        QCOMPARE(read.error->Message(), QStringLiteral("Cannot read \"%1\": read beyond end of file.").arg(SavPath()));
        // The level is set even though an error is reported. Callers can use both.
        QCOMPARE(read.level, expected);
        QCOMPARE(ReadBytes(SavPath()), content);
    }

    // The file is opened for reading only; a file that refuses write access is read all the same.
    void readOnlyFileIsReadWithoutError() {
        QVERIFY(WriteBytes(SavPath(), Bytes({5, 0, 0, 0})));
        // Only opening for writing is made to fail. A read that asked for write access would
        // therefore fail here.
        FaultyFiles readOnly(FaultyFiles::Step::OpenForWriting, FileFault::AccessDenied);
        const files::ProgressRead read = files::ReadProgress(SavPath(), readOnly);
        QVERIFY2(!read.error, read.error ? read.error->what() : "");
        QCOMPARE(read.level, 5);
        // One open, read-only, is the whole of what a read does.
        QCOMPARE(readOnly.openModes, QList<QIODevice::OpenMode>{QIODevice::ReadOnly});
    }

    // The same on a real read-only file system, where even root cannot open for writing.
    void fileOnReadOnlyDiskIsReadButNotWritten() {
        const QString mountPoint = dir_->filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(mountPoint));
        // ScratchDisk mounts a small file system at mountPoint. Where the test cannot mount one,
        // it is skipped with the reason given.
        ScratchDisk disk(mountPoint, 64);
        if (!disk.Mounted()) QSKIP(qPrintable(disk.Why()));
        const QString path = mountPoint + QStringLiteral("/tumbrix.sav");
        QVERIFY(WriteBytes(path, Bytes({5, 0, 0, 0})));
        // The file is written before the disk is made read-only, so the read below has real
        // content to find.
        QVERIFY(disk.MakeReadOnly());

        const files::ProgressRead read = files::ReadProgress(path);
        QVERIFY2(!read.error, read.error ? read.error->what() : "");
        QCOMPARE(read.level, 5);

        // The save is expected to throw. Reaching the next line fails the test.
        try {
            files::SaveProgress(path, 6);
            QFAIL("a write on a read-only disk succeeded");
        } catch (const FileError& e) {
            QCOMPARE(e.Fault(), FileFault::ReadOnlyFileSystem);
        }
        // The refused save leaves the file as it was.
        QCOMPARE(ReadBytes(path), Bytes({5, 0, 0, 0}));
    }

    void openFailureIsReportedAndLeavesLevel() {
        QVERIFY(WriteBytes(SavPath(), Bytes({5, 0, 0, 0})));
        // Every open fails, so the read reports the fault and gives no level.
        FaultyFiles locked(FaultyFiles::Step::OpenAny, FileFault::AccessDenied);
        const files::ProgressRead read = files::ReadProgress(SavPath(), locked);
        QVERIFY2(read.error, "a file that cannot be opened was read");
        QCOMPARE(read.error->Message(), QStringLiteral("Cannot read \"%1\": access denied.").arg(SavPath()));
        QVERIFY(!read.level);
    }

    // The tables for old, new and expected file contents. An empty old means no file is written
    // first.
    void saveWritesFourBytes_data() {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("a new file holding 2") << QByteArray() << 2 << Bytes({2, 0, 0, 0});
        QTest::newRow("5 replaced by 6") << Bytes({5, 0, 0, 0}) << 6 << Bytes({6, 0, 0, 0});
        // A save rewrites the whole file rather than patching its first bytes, so the trailing 09
        // bytes do not survive.
        QTest::newRow("an eight-byte file becomes four bytes")
            << Bytes({5, 0, 0, 0, 9, 9, 9, 9}) << 16 << Bytes({16, 0, 0, 0});
        // 0x01020304 stored low-order first is 04 03 02 01. This also shows that all four bytes
        // are written, not only the low one.
        QTest::newRow("all four bytes, low-order first") << QByteArray() << 0x01020304 << Bytes({4, 3, 2, 1});
    }
    void saveWritesFourBytes() {
        QFETCH(QByteArray, old);
        QFETCH(int, level);
        QFETCH(QByteArray, expected);
        if (!old.isEmpty()) QVERIFY(WriteBytes(SavPath(), old));
        VERIFY_NO_FILE_ERROR(files::SaveProgress(SavPath(), level));
        QCOMPARE(ReadBytes(SavPath()), expected);
        // Only the progress file remains, so no temporary or lock file is left behind after a
        // save.
        QCOMPARE(EntriesOf(dir_->path()), QStringList{QStringLiteral("tumbrix.sav")});
    }

    // Another copy of the game in the same folder may have saved meanwhile: a save never stores
    // less than the file holds, and answers with the level the file holds afterwards.
    void saveNeverLowersTheStoredLevel_data() {
        QTest::addColumn<QByteArray>("old");  // null: no file
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<int>("kept");  // the level the save answers with; 0: it fails
        QTest::addColumn<QByteArray>("after");
        // A null array marks "no file". The test checks isNull, so an empty but non-null array
        // would still create an empty file.
        const QByteArray none;
        QTest::newRow("the file holds more: it stays, and the save answers with it")
            << Bytes({8, 0, 0, 0}) << false << 8 << Bytes({8, 0, 0, 0});
        QTest::newRow("the file holds the same") << Bytes({6, 0, 0, 0}) << false << 6 << Bytes({6, 0, 0, 0});
        QTest::newRow("the file holds less: 6 is written") << Bytes({5, 0, 0, 0}) << false << 6 << Bytes({6, 0, 0, 0});
        QTest::newRow("no file: 6 is written") << none << false << 6 << Bytes({6, 0, 0, 0});
        // 07 00 reads as 7 with a short-file error, as in shortFileGivesItsBytesAndAnError. 7 is
        // above 6, so nothing is written and the two bytes stay as they are.
        QTest::newRow("a short file of 07 00 counts as 7, as at start-up")
            << Bytes({7, 0}) << false << 7 << Bytes({7, 0});
        // 03 reads as 3 (short), which is below 6, so the file is replaced by the full four bytes
        // of 6.
        QTest::newRow("a short file holding less is replaced") << Bytes({3}) << false << 6 << Bytes({6, 0, 0, 0});
        // 40 reads as 16, which is at least 6, so the save answers 16 and the file keeps its 40
        // untouched.
        QTest::newRow("40 counts as every level done") << Bytes({40, 0, 0, 0}) << false << 16 << Bytes({40, 0, 0, 0});
        QTest::newRow("a file that cannot be read is not written over")
            << Bytes({9, 0, 0, 0}) << true << 0 << Bytes({9, 0, 0, 0});
    }
    void saveNeverLowersTheStoredLevel() {
        QFETCH(QByteArray, old);
        QFETCH(bool, unreadable);
        QFETCH(int, kept);
        QFETCH(QByteArray, after);
        if (!old.isNull()) QVERIFY(WriteBytes(SavPath(), old));
        std::unique_ptr<OrdinaryUserFiles> user;
        if (unreadable) {
            // Write access only, for a player who is not root, in a folder open to all.
            QVERIFY(QFile::setPermissions(dir_->path(), QFile::Permissions(0x7777)));
            // Write-only permissions mean the stored level cannot be read. The save must then
            // refuse rather than risk lowering it.
            QVERIFY(QFile::setPermissions(SavPath(), QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
            user = std::make_unique<OrdinaryUserFiles>();
            // The test needs a non-root player, because root would read the file anyway. It is
            // skipped when OrdinaryUserFiles cannot provide one.
            if (!user->Stopped()) QSKIP(qPrintable(user->Why()));
        }
        // Stays 0 when the save throws, which matches a kept value of 0 in the table.
        std::int32_t answer = 0;
        QString failure;
        try {
            answer = files::SaveProgress(SavPath(), 6);
        } catch (const FileError& e) {
            failure = e.Message();
        }
        // Released before the checks, which read the file and set its permissions again.
        user.reset();
        QCOMPARE(answer, kept);
        if (kept == 0)
            QCOMPARE(failure, QStringLiteral("Cannot write \"%1\": the level it holds cannot be read (access denied).")
                                  .arg(SavPath()));
        else
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Owner read and write are granted back so that ReadBytes can check a file made write-only
        // above.
        QVERIFY(QFile::setPermissions(SavPath(), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(ReadBytes(SavPath()), after);
        QCOMPARE(EntriesOf(dir_->path()), QStringList{QStringLiteral("tumbrix.sav")});
    }

    // The lock beside the progress file, whatever stands in its place. The save never waits
    // for good, never opens anything but a regular file, and never goes ahead while a live copy
    // holds the lock: then it is not done, and says why.
    void lockBesideTheFile_data() {
        // LockPlace is passed as an int in the test data and cast back in the test.
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("failure");  // empty: saved
        QTest::addColumn<bool>("namesLock");   // the message names the lock file, not the progress file
        QTest::newRow("no lock file") << int(LockPlace::None) << QString() << false;
        QTest::newRow("a stale lock file left by a copy that died") << int(LockPlace::Stale) << QString() << false;
        QTest::newRow("held by a live copy")
            << int(LockPlace::HeldByLiveCopy) << QStringLiteral("another copy of the game is saving") << false;
        QTest::newRow("held by a copy that lets go within the wait")
            << int(LockPlace::HeldBriefly) << QString() << false;
        QTest::newRow("a pipe") << int(LockPlace::Pipe) << QStringLiteral("it is not a regular file") << true;
        QTest::newRow("a link to a device")
            << int(LockPlace::LinkToDevice) << QStringLiteral("it is not a regular file") << true;
        QTest::newRow("a folder") << int(LockPlace::Folder) << Words(FileFault::IsFolder) << true;
        QTest::newRow("a link that leads nowhere")
            << int(LockPlace::DanglingLink) << QStringLiteral("it is not a regular file") << true;
        QTest::newRow("another user's file that may not be read, in a folder open to all")
            << int(LockPlace::OtherUsersFile) << QStringLiteral("it belongs to another user") << true;
    }
    void lockBesideTheFile() {
        QFETCH(int, place);
        QFETCH(QString, failure);
        QFETCH(bool, namesLock);
        const QByteArray old = Bytes({5, 0, 0, 0});
        QVERIFY(WriteBytes(SavPath(), old));
        // The lock file sits beside the progress file, named after it with .lock added.
        const QString lockPath = SavPath() + QStringLiteral(".lock");
        const QByteArray lockName = QFile::encodeName(lockPath);
        // -1 means no descriptor holds the lock. The thread and the scope guard both rely on this
        // value.
        int heldBy = -1;
        std::thread lettingGo;
        std::unique_ptr<OrdinaryUserFiles> user;
        switch (LockPlace(place)) {
        case LockPlace::None: break;
        // A lock file with content but no one holding a lock on it. The save must go ahead and
        // remove it.
        case LockPlace::Stale: QVERIFY(WriteBytes(lockPath, "4242\nmorvane\nsomewhere\n")); break;
        case LockPlace::HeldByLiveCopy:
            // A lock is the open file's, so a second open in this process stands for a live copy.
            heldBy = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            QVERIFY(heldBy >= 0);
            // LOCK_NB makes the test fail at once rather than block if the lock cannot be taken.
            // flock locks belong to the open file description, so the save's own open conflicts
            // with this one even within one process.
            QCOMPARE(::flock(heldBy, LOCK_EX | LOCK_NB), 0);
            break;
        case LockPlace::HeldBriefly:
            heldBy = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            QVERIFY(heldBy >= 0);
            QCOMPARE(::flock(heldBy, LOCK_EX | LOCK_NB), 0);
            // After a quarter of the save's wait, the thread removes the lock file and then closes
            // the descriptor. Because the file is removed before the lock is released, no lock
            // file is left over. std::exchange sets heldBy to -1 so the scope guard does not close
            // it a second time.
            lettingGo = std::thread([&heldBy, lockName] {
                std::this_thread::sleep_for(std::chrono::milliseconds(files::LockWaitMs / 4));
                ::unlink(lockName.constData());
                ::close(std::exchange(heldBy, -1));
            });
            break;
        // Opening a FIFO for reading or writing can block until another side opens it. A save that
        // opened it would hang, and would not finish with the expected message.
        case LockPlace::Pipe: QCOMPARE(::mkfifo(lockName.constData(), 0600), 0); break;
        case LockPlace::LinkToDevice: QVERIFY(QFile::link(QStringLiteral("/dev/zero"), lockPath)); break;
        case LockPlace::Folder: QVERIFY(QDir().mkpath(lockPath)); break;
        // The link points at a name that is never created.
        case LockPlace::DanglingLink: QVERIFY(QFile::link(dir_->filePath(QStringLiteral("gone")), lockPath)); break;
        case LockPlace::OtherUsersFile:
            // Skipped where the test cannot act as two different users.
            if (const QString why = WhyNotTwoUsers(); !why.isEmpty()) QSKIP(qPrintable(why));
            QVERIFY(WriteBytes(lockPath, ""));
            QVERIFY(QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner));
            QVERIFY(QFile::setPermissions(dir_->path(), QFile::Permissions(0x7777)));
            // 0x6666 is read and write for everyone, so the other user can read and replace the
            // progress file but not open the owner-only lock file.
            QVERIFY(QFile::setPermissions(SavPath(), QFile::Permissions(0x6666)));
            user = std::make_unique<OrdinaryUserFiles>();
            if (!user->Stopped()) QSKIP(qPrintable(user->Why()));
            break;
        }
        // Joins the thread before closing, so the thread can no longer touch heldBy once the guard
        // reads it. This runs on every exit, QVERIFY failures included.
        const auto closeHolder = qScopeGuard([&] {
            if (lettingGo.joinable()) lettingGo.join();
            if (heldBy >= 0) ::close(heldBy);
        });

        // The time is only logged. A hang would still show as the test never finishing.
        QElapsedTimer waited;
        waited.start();
        QString message;
        std::int32_t kept = 0;
        try {
            kept = files::SaveProgress(SavPath(), 6);
        } catch (const FileError& e) {
            message = e.Message();
        }
        user.reset();
        qInfo("the save took %lld ms", waited.elapsed());

        // Success path. The save must answer 6, the file must hold 6, and the lock file must be
        // gone.
        if (failure.isEmpty()) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QCOMPARE(kept, 6);
            QCOMPARE(ReadBytes(SavPath()), Bytes({6, 0, 0, 0}));
            // The lock file goes with the lock.
            QCOMPARE(EntriesOf(dir_->path()), QStringList{QStringLiteral("tumbrix.sav")});
            return;
        }
        // Lock-place faults name the lock file. A held lock names the progress file, since the
        // fault lies with the save and not with the file that stands there.
        QCOMPARE(message, QStringLiteral("Cannot write \"%1\": %2.").arg(namesLock ? lockPath : SavPath(), failure));
        QCOMPARE(ReadBytes(SavPath()), old);
        // The save did not get as far as writing a temporary file.
        QVERIFY(!QFileInfo::exists(SavPath() + QStringLiteral(".new")));
        // Whatever stood in the lock's place stands there still.
        QCOMPARE(QFileInfo(lockPath).isSymLink(),
                 LockPlace(place) == LockPlace::LinkToDevice || LockPlace(place) == LockPlace::DanglingLink);
        if (LockPlace(place) == LockPlace::Pipe) {
            struct stat status {};
            QCOMPARE(::lstat(lockName.constData(), &status), 0);
            QVERIFY(S_ISFIFO(status.st_mode));
        }
        if (LockPlace(place) == LockPlace::Folder) QVERIFY(QFileInfo(lockPath).isDir());
    }

    // A save whose new file cannot be put on the disk is no save: the old file stays, and the
    // failure is said. One whose folder cannot be put on the disk after the rename is made, and
    // said as such; so is one made when no further descriptor can be had after the rename, whose
    // folder was held from the walk.
    void syncFailuresAreSaid_data() {
        // Each row makes one step fail with DeviceError.
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("message");  // %1 the file; empty: saved
        // The new file cannot be put on the disk, so the rename is not made and the old 5 stays.
        QTest::newRow("the new file's sync fails") << int(FaultyFiles::Step::SyncNew) << Bytes({5, 0, 0, 0})
                                                   << QStringLiteral("Cannot write \"%1\": input/output error.");
        // The rename has happened, so the file holds 6, but the save still throws to say the
        // folder was not synced.
        QTest::newRow("the folder's sync fails")
            << int(FaultyFiles::Step::SyncFolder) << Bytes({6, 0, 0, 0})
            << QStringLiteral(
                   "\"%1\" is saved, but its folder could not be put on the disk, so a power loss may "
                   "still undo the save.");
        // No error at all: the folder's descriptor was opened earlier, during the walk, so running
        // out of descriptors after the rename changes nothing.
        QTest::newRow("no descriptor left after the rename")
            << int(FaultyFiles::Step::NoDescriptorAfterCommit) << Bytes({6, 0, 0, 0}) << QString();
    }
    void syncFailuresAreSaid() {
        QFETCH(int, step);
        QFETCH(QByteArray, after);
        QFETCH(QString, message);
        QVERIFY(WriteBytes(SavPath(), Bytes({5, 0, 0, 0})));
        FaultyFiles files(FaultyFiles::Step(step), FileFault::DeviceError);
        QString failure;
        try {
            files::SaveProgress(SavPath(), 6, files);
        } catch (const FileError& e) {
            failure = e.Message();
        }
        QCOMPARE(failure, message.isEmpty() ? QString() : message.arg(SavPath()));
        QCOMPARE(ReadBytes(SavPath()), after);
        // In every row, the temporary file does not outlive the save.
        QCOMPARE(EntriesOf(dir_->path()), QStringList{QStringLiteral("tumbrix.sav")});
    }

    // Copies of the game that reach one progress file through links in different folders take
    // turns through the lock beside the file itself: three copies saving 5, 6 and 7 at once, one
    // through the file's own folder and two through links to it, end each round at 7, and each
    // copy is answered with at least its own level.
    void copiesThroughLinksTakeTurns() {
        QStringList paths;
        for (const char* folder : {"a", "b", "c"}) {
            QVERIFY(QDir().mkpath(dir_->filePath(QLatin1String(folder))));
            paths.append(dir_->filePath(QLatin1String(folder) + QStringLiteral("/tumbrix.sav")));
        }
        // The b link is relative and the c link is absolute. Both reach a/tumbrix.sav, so the lock
        // must be found beside the real file, not beside each link.
        QVERIFY(QFile::link(QStringLiteral("../a/tumbrix.sav"), paths[1]));
        QVERIFY(QFile::link(paths[0], paths[2]));
        // Each of the 40 rounds starts again from 1, so every round makes all three saves raise
        // the level.
        for (int round = 0; round < 40; ++round) {
            QVERIFY(WriteBytes(paths[0], Bytes({1, 0, 0, 0})));
            // Returns the first failure as text, or empty when all three copies saved.
            const QString failure = ThreeCopiesSave(paths, false);
            QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(failure)));
            QVERIFY2(ReadBytes(paths[0]) == Bytes({7, 0, 0, 0}),
                     qPrintable(QStringLiteral("round %1 ended at %2").arg(round).arg(int(ReadBytes(paths[0]).at(0)))));
        }
        // The saves replaced the target file rather than the links themselves.
        QVERIFY(QFileInfo(paths[1]).isSymLink() && QFileInfo(paths[2]).isSymLink());
    }

    // A lock file that another copy replaces under its name between its open and its lock is no
    // lock held: the new one, which that copy holds, is waited for.
    void aLockFileReplacedBeforeItsLockIsNotHeld() {
        QVERIFY(WriteBytes(SavPath(), Bytes({5, 0, 0, 0})));
        // The fault kind is not what matters for this step; ReplaceLock swaps the lock file
        // between the open and the lock.
        FaultyFiles files(FaultyFiles::Step::ReplaceLock, FileFault::Unknown);
        try {
            files::SaveProgress(SavPath(), 6, files);
            QFAIL("a save went ahead while another copy held the lock");
        } catch (const FileError& e) {
            // The save must not treat a lock on an unlinked file as its own, and ends as if
            // another copy held the lock.
            QCOMPARE(e.Message(),
                     QStringLiteral("Cannot write \"%1\": another copy of the game is saving.").arg(SavPath()));
        }
        // The file is left at 5.
        QCOMPARE(ReadBytes(SavPath()), Bytes({5, 0, 0, 0}));
    }

    // A save killed half-way leaves its temporary file; the next save takes it over.
    void aTemporaryFileLeftBehindIsTakenOver() {
        QVERIFY(WriteBytes(SavPath(), Bytes({5, 0, 0, 0})));
        // Six bytes of 09 stand for a half-written temporary file from an earlier save.
        QVERIFY(WriteBytes(SavPath() + QStringLiteral(".new"), Bytes({9, 9, 9, 9, 9, 9})));
        QCOMPARE(files::SaveProgress(SavPath(), 6), 6);
        QCOMPARE(ReadBytes(SavPath()), Bytes({6, 0, 0, 0}));
        // The leftover temporary file is gone, taken over by this save.
        QCOMPARE(EntriesOf(dir_->path()), QStringList{QStringLiteral("tumbrix.sav")});
    }

    void failedSaveKeepsOldFile_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<FileFault>("fault");
        QTest::newRow("refused before anything is written")
            << int(FaultyFiles::Step::BeginSave) << FileFault::AccessDenied;
        QTest::newRow("disk full half-way through the bytes")
            << int(FaultyFiles::Step::WriteHalf) << FileFault::NoSpace;
        QTest::newRow("the new file cannot take the old one's place")
            << int(FaultyFiles::Step::Commit) << FileFault::DeviceError;
    }
    void failedSaveKeepsOldFile() {
        QFETCH(int, step);
        QFETCH(FileFault, fault);
        // Six bytes, so that a save which wrote in place or only partly would leave different
        // content.
        const QByteArray old = Bytes({5, 0, 0, 0, 0xAA, 0xBB});
        QVERIFY(WriteBytes(SavPath(), old));
        // A refused temporary file alone would send the bytes into the file itself; here that is
        // refused too, so nothing at all is written.
        FaultyFiles files = FaultyFiles::Step(step) == FaultyFiles::Step::BeginSave
                                ? FaultyFiles({{FaultyFiles::Step::BeginSave, fault},
                                               {FaultyFiles::Step::OpenForWriting, FileFault::AccessDenied}})
                                : FaultyFiles(FaultyFiles::Step(step), fault);
        // In each row, the old six bytes must survive and no temporary file may remain.
        try {
            files::SaveProgress(SavPath(), 6, files);
            QFAIL("a failed write was not reported");
        } catch (const FileError& e) {
            QCOMPARE(e.Fault(), fault);
            // Words gives the plain-English text for a fault, the same text used in the file's
            // error messages.
            QCOMPARE(e.Message(), QStringLiteral("Cannot write \"%1\": %2.").arg(SavPath(), Words(fault)));
        }
        QCOMPARE(ReadBytes(SavPath()), old);
        QCOMPARE(EntriesOf(dir_->path()), QStringList{QStringLiteral("tumbrix.sav")});
    }

    void saveWhereNoFileCanBe_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<FileFault>("fault");
        QTest::newRow("a path below a regular file")
            << QStringLiteral("plain.txt/tumbrix.sav") << FileFault::PathNotFound;
        QTest::newRow("a folder that does not exist")
            << QStringLiteral("missing/tumbrix.sav") << FileFault::PathNotFound;
        // A folder holding the progress file's name blocks the rename, and is reported as
        // IsFolder.
        QTest::newRow("a folder of that name") << QStringLiteral("taken/tumbrix.sav") << FileFault::IsFolder;
    }
    void saveWhereNoFileCanBe() {
        QFETCH(QString, relativePath);
        QFETCH(FileFault, fault);
        QVERIFY(WriteBytes(dir_->filePath(QStringLiteral("plain.txt")), "text"));
        // Created in every row, so that each row meets the same folder.
        QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("taken/tumbrix.sav"))));
        const QString path = dir_->filePath(relativePath);
        try {
            files::SaveProgress(path, 6);
            QFAIL("a file was written where none can be");
        } catch (const FileError& e) {
            QCOMPARE(e.Fault(), fault);
            // The message must name the file, whatever else it says.
            QVERIFY2(e.Message().contains(QStringLiteral("tumbrix.sav")), qPrintable(e.Message()));
        }
        // A failed save leaves the regular file in its way untouched.
        QCOMPARE(ReadBytes(dir_->filePath(QStringLiteral("plain.txt"))), QByteArray("text"));
    }

    // The game works in the folder it was started from; when that folder is deleted during play,
    // the save says so, not that access was denied.
    void aDeletedWorkingFolderIsSaidAsSuch() {
        const QString before = QDir::currentPath();
        const QString gone = dir_->filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(gone));
        QVERIFY(QDir::setCurrent(gone));
        // Restores the working folder on every exit, so later tests are unaffected.
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        // The process stays in a folder that no longer exists.
        QVERIFY(QDir().rmdir(gone));
        try {
            files::SaveProgress(QString::fromLatin1(files::ProgressFileName), 6);
            QFAIL("a save in a deleted folder succeeded");
        } catch (const FileError& e) {
            // The message keeps the relative name given to the save.
            QCOMPARE(e.Message(), QStringLiteral("Cannot write \"tumbrix.sav\": path not found."));
        }
    }

    void fullDiskKeepsOldFile() {
        const QString mountPoint = dir_->filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(mountPoint));
        ScratchDisk disk(mountPoint, 64);
        if (!disk.Mounted()) QSKIP(qPrintable(disk.Why()));
        const QString path = mountPoint + QStringLiteral("/tumbrix.sav");
        QVERIFY(WriteBytes(path, Bytes({5, 0, 0, 0})));
        // The disk is filled after the file is written, so there is room for the old file but none
        // for a new one.
        QVERIFY(disk.Fill());

        try {
            files::SaveProgress(path, 6);
            QFAIL("a write on a full disk succeeded");
        } catch (const FileError& e) {
            QCOMPARE(e.Fault(), FileFault::NoSpace);
            QCOMPARE(e.Message(), QStringLiteral("Cannot write \"%1\": no space left on the device.").arg(path));
        }
        QCOMPARE(ReadBytes(path), Bytes({5, 0, 0, 0}));
        // Only the filler and the old file are there: the temporary file was removed after the
        // failed write.
        QCOMPARE(EntriesOf(mountPoint), (QStringList{QStringLiteral("filler"), QStringLiteral("tumbrix.sav")}));
    }

    void systemErrorsInPlainWords_data() {
        QTest::addColumn<int>("errorNumber");
        QTest::addColumn<QString>("words");
        QTest::newRow("EACCES") << EACCES << QStringLiteral("access denied");
        QTest::newRow("ENOENT") << ENOENT << QStringLiteral("file not found");
        // ENOENT and ENOTDIR are worded differently: a missing file versus a missing path.
        QTest::newRow("ENOTDIR") << ENOTDIR << QStringLiteral("path not found");
        QTest::newRow("ENOSPC") << ENOSPC << QStringLiteral("no space left on the device");
        QTest::newRow("EROFS") << EROFS << QStringLiteral("read-only file system");
        // EXDEV has no words of its own, so the system's text is used, in lower case.
        QTest::newRow("an unlisted number keeps the system's words") << EXDEV << qt_error_string(EXDEV).toLower();
    }
    void systemErrorsInPlainWords() {
        QFETCH(int, errorNumber);
        QFETCH(QString, words);
        // Builds the error directly from a system error number, with no file operation involved.
        const FileError error(files::FileAction::Read, QStringLiteral("tumbrix.sav"),
                              files::StatusOfErrno(errorNumber));
        QCOMPARE(error.Message(), QStringLiteral("Cannot read \"tumbrix.sav\": %1.").arg(words));
    }
};

// Runs every test slot of ProgressFileTest with the given arguments. QTest::qExec returns nonzero
// if any test failed.
int RunProgressFileTests(int argc, char** argv) {
    ProgressFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_progress.moc"
