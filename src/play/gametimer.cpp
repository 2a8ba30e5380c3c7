#include "gametimer.h"

namespace play {

GameTimer::GameTimer(int interval, Qt::TimerType type) : interval_(interval) {
    timer_.setTimerType(type);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (OnTimer) OnTimer();
    });
}

void GameTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;  // enabling an enabled timer keeps its period running
    enabled_ = enabled;
    Restart();
}

void GameTimer::SetInterval(int interval) {
    if (interval == interval_) return;
    interval_ = interval;
    Restart();
}

void GameTimer::SetManual(bool manual) {
    manual_ = manual;
    if (manual_)
        timer_.stop();
    else if (enabled_ && interval_ > 0)
        timer_.start(interval_);
}

void GameTimer::Restart() {
    // QTimer::setInterval and start() both restart a running timer, so they are only
    // called here, when the flag or the period really changed.
    if (enabled_ && interval_ > 0) {
        if (!manual_) timer_.start(interval_);
        ++starts_;
    } else {
        timer_.stop();
    }
}

}  // namespace play
