// The end of a session for the game: the signals by which a session manager, a terminal or
// a plain kill end a program close the main window as the player would.
#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace ui {

// While it lives, SIGTERM, SIGHUP and SIGINT no longer end the process on the spot: they
// close every modal window, then the main window, whose closing writes the settings, and the
// event loop ends as after a click on the close button. The signal handler only writes a
// byte to a socket pair; the rest runs on the event loop. One at a time per process.
class CloseOnSignals : public QObject {
public:
    explicit CloseOnSignals(QWidget& mainWindow);
    ~CloseOnSignals() override;

    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

private:
    void Arrived();

    QWidget& mainWindow_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace ui
