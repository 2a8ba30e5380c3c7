// Start-up and idle figures of one process: the time from the launch (given by the
// caller in ns since the epoch) to the first painted frame, the resident memory 3 s
// later, and the CPU time spent over 10 s of idling. "game" opens the game's main window,
// "bare" a bare Qt window of the same size with a menu bar, for comparison.
#include <sys/resource.h>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "testwindow.h"
#include "ui/gamepanel.h"
#include "ui/mainwindow.h"

namespace {

long ResidentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(qint64 launchNs, int idleSeconds) : launchNs_(launchNs), idleSeconds_(idleSeconds) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Read the clock once this paint has been done and flushed.
            QTimer::singleShot(0, this, [this] { Report(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Report() {
        const double ms = (QDateTime::currentMSecsSinceEpoch() * 1000000.0 - launchNs_) / 1e6;
        std::printf("startup_ms=%.1f\n", ms);
        QTimer::singleShot(3000, this, [this] {
            std::printf("rss_kb=%ld\n", ResidentKb());
            cpuAtIdle_ = CpuMs();
            QTimer::singleShot(idleSeconds_ * 1000, this, [this] {
                std::printf("idle_cpu_ms=%.2f\n", CpuMs() - cpuAtIdle_);
                std::fflush(stdout);
                QApplication::quit();
            });
        });
    }
    qint64 launchNs_;
    int idleSeconds_;
    bool seen_ = false;
    double cpuAtIdle_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("game");
    const qint64 launchNs = argc > 2 ? QByteArray(argv[2]).toLongLong() : 0;
    const int idleSeconds = argc > 3 ? QByteArray(argv[3]).toInt() : 10;
    FirstPaint probe(launchNs, idleSeconds);
    QTemporaryDir dir;
    std::unique_ptr<QMainWindow> window;
    QWidget* painted = nullptr;
    if (mode == QLatin1String("bare")) {
        window = std::make_unique<QMainWindow>();
        window->menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
        auto* client = new QWidget;
        client->setFixedSize(736, 512);
        window->setCentralWidget(client);
        painted = window.get();
    } else {
        auto mainWindow = std::make_unique<ui::MainWindow>(FolderEnv(dir.path()));
        painted = mainWindow->Panel();
        window = std::move(mainWindow);
    }
    painted->installEventFilter(&probe);
    window->show();
    return QApplication::exec();
}
