// The one guard around every bound handler of every window: an error ends the handler,
// is shown in the standard error box, and never reaches Qt.
#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace kit {

template <typename Fn>
void Guarded(const std::function<void(const QString&)>& showError, Fn&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        try {
            showError(QString::fromUtf8(e.what()));
        } catch (...) {}
    } catch (...) {
        try {
            showError(QStringLiteral("An unexpected error occurred."));
        } catch (...) {}
    }
}

}  // namespace kit
