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
    // True while the underlying timer is counting toward a tick.
    bool Active() const { return timer_.isActive(); }

    // How often the period was (re)started; lets tests see that a no-op set restarts nothing.
    int Starts() const { return starts_; }

    std::function<void()> OnTimer;

private:
    void Restart();
    QTimer timer_;
    bool enabled_ = false;
    int interval_;
    int starts_ = 0;
};

}  // namespace play
