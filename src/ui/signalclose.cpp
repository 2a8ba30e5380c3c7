#include "ui/signalclose.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace ui {

namespace {

constexpr std::array<int, 3> Signals{SIGTERM, SIGHUP, SIGINT};

// The write end is all the handler touches; it lives outside any object because a signal
// handler cannot reach one.
int signalPipe[2] = {-1, -1};

extern "C" void OnSignal(int signalNumber) {
    const int saved = errno;
    const char byte = static_cast<char>(signalNumber);
    // Non-blocking: with signals arriving faster than the loop reads them, one byte is enough.
    [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// What each signal did before; a signal the game was started with as ignored keeps that.
std::array<struct sigaction, Signals.size()> before{};
std::array<bool, Signals.size()> handled{};

void Handle() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t k = 0; k < Signals.size(); ++k) {
        if (::sigaction(Signals[k], nullptr, &before[k]) != 0 || before[k].sa_handler == SIG_IGN) continue;
        handled[k] = ::sigaction(Signals[k], &action, nullptr) == 0;
    }
}

void Restore() {
    for (std::size_t k = 0; k < Signals.size(); ++k)
        if (std::exchange(handled[k], false)) ::sigaction(Signals[k], &before[k], nullptr);
}

}  // namespace

CloseOnSignals::CloseOnSignals() {
    if (signalPipe[0] >= 0) return;  // another one is already listening
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;  // the signals keep their usual effect
    }
    installed_ = true;
    Handle();
    if (QCoreApplication::instance()) Listen();
}

void CloseOnSignals::Listen() {
    if (notifier_ || !installed_) return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseOnSignals::Arrived);
}

CloseOnSignals::~CloseOnSignals() {
    if (!installed_) return;
    Restore();
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void CloseOnSignals::Watch(QWidget& mainWindow) {
    mainWindow_ = &mainWindow;
    // A signal read while the window was being made (in a start-up box's loop), or one that came
    // with no loop running to read it.
    char byte = 0;
    if (ending_)
        mainWindow.close();
    else if (installed_ && ::recv(signalPipe[0], &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 1)
        Arrived();
}

void CloseOnSignals::Arrived() {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {}
    ending_ = true;
    // Innermost first: each modal window's own loop ends as if the player had closed it. A
    // window that refuses to close is not asked twice.
    QList<QWidget*> asked;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == mainWindow_ || asked.contains(modal)) break;
        asked.append(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    if (mainWindow_) mainWindow_->close();
}

}  // namespace ui
