// The one guard around every bound handler of every window: an error ends the handler, goes to
// the window's error box, and never reaches Qt.
#pragma once

#include <exception>
#include <functional>

namespace kit {

// Shows the error that ended a handler, in the player's words: `error` is what was thrown, or
// null for something thrown that is no std::exception. The main window words it and hands the
// same box to its other windows.
using ErrorBox = std::function<void(const std::exception* error)>;

template <typename Fn>
void Guarded(const ErrorBox& showError, Fn&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        try {
            showError(&e);
        } catch (...) {}
    } catch (...) {
        try {
            showError(nullptr);
        } catch (...) {}
    }
}

}  // namespace kit
