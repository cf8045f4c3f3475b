#pragma once
// Runs library code called from the Qt event loop so that an exception reaches the
// application's handler instead of unwinding through Qt.

#include <exception>

#include "Forms.h"

namespace vux {

template <typename Fn>
void GuardEvent(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

} // namespace vux
