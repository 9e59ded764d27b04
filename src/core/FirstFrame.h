// Work that the first window does not need waits until that window is on screen.
#pragma once

#include <functional>

namespace qv {

// Runs `work` once, soon after the first paint of any window: the painted frame goes out
// before the work runs. If no window is painted within `fallbackMs` (a window started
// minimised), the work runs then.
void runAfterFirstFrame(std::function<void()> work, int fallbackMs = 1000);

} // namespace qv
