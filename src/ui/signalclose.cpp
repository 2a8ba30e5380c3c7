#include "ui/signalclose.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <cerrno>
#include <csignal>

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

void SetHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : Signals) ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

CloseOnSignals::CloseOnSignals(QWidget& mainWindow) : mainWindow_(mainWindow) {
    if (signalPipe[0] >= 0) return;  // another one is already listening
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;  // the signals keep their usual effect
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseOnSignals::Arrived);
    SetHandler(OnSignal);
}

CloseOnSignals::~CloseOnSignals() {
    if (!notifier_) return;
    SetHandler(SIG_DFL);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void CloseOnSignals::Arrived() {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {}
    // Innermost first: each modal window's own loop ends as if the player had closed it. A
    // window that refuses to close is not asked twice.
    QList<QWidget*> asked;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == &mainWindow_ || asked.contains(modal)) break;
        asked.append(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    mainWindow_.close();
}

}  // namespace ui
