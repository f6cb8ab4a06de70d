#pragma once
// Long loops over the library let waiting window messages be processed between steps. The
// main window installs its pump; without one nothing happens.

#include <functional>

namespace glyphard::library {

using MessagePump = std::function<void()>;

inline void RunPump(const MessagePump& pump) {
    if (pump) pump();
}

}  // namespace glyphard::library
