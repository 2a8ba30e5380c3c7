// The end of a session for the game: the signals by which a session manager, a terminal or
// a plain kill end a program close the main window as the player would.
#pragma once

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;

namespace ui {

// While it lives, SIGTERM, SIGHUP and SIGINT no longer end the process on the spot: they
// close every modal window, then the main window, whose closing writes the settings, and the
// event loop ends as after a click on the close button. A signal that the game was started
// with as ignored (nohup, a shell's background job) stays ignored. The signal handler only
// writes a byte to a socket pair; the rest runs on the event loop, so a signal that comes
// while the main window is being made (while a start-up box is open, say) is handled in the
// box's loop, and the window is closed as soon as it is handed over. One at a time per process.
class CloseOnSignals : public QObject {
public:
    // Takes the signals from now on. Made before the application exists (so that no moment of
    // the start is left to the signals' usual effect), it reads them from Listen() on.
    CloseOnSignals();
    void Listen();
    ~CloseOnSignals() override;

    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

    // The window a signal closes; closed at once when a signal came before it was handed over.
    void Watch(QWidget& mainWindow);
    // A signal has come: the session is ending the game, and no one is left to answer a box.
    bool Ending() const { return ending_; }

private:
    void Arrived();

    QPointer<QWidget> mainWindow_;
    QSocketNotifier* notifier_ = nullptr;
    bool ending_ = false;
    bool installed_ = false;
};

}  // namespace ui
