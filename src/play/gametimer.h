// A periodic timer with the game's rules: setting a value it already holds changes
// nothing, changing the flag or the period restarts it, and a period of 0 or less never ticks.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace play {

class GameTimer {
public:
    explicit GameTimer(int interval, Qt::TimerType type = Qt::CoarseTimer);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int interval);
    // True while the timer is counting toward a tick.
    bool Active() const { return manual_ ? enabled_ && interval_ > 0 : timer_.isActive(); }

    // For tests that call the tick handler themselves: the flag, the period and their
    // restarts are kept as ever, but no tick comes by itself, however long the test runs.
    void SetManual(bool manual);

    // How often the period was (re)started; lets tests see that a no-op set restarts nothing.
    int Starts() const { return starts_; }

    std::function<void()> OnTimer;

private:
    void Restart();
    QTimer timer_;
    bool enabled_ = false;
    bool manual_ = false;
    int interval_;
    int starts_ = 0;
};

}  // namespace play
