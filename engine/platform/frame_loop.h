// The window's frame loop, as the platform runs it.
//
// On the desktop it is a plain loop: frame() until it returns false, then finish(), whose
// code runFrameLoop returns. In the browser every frame() is a call from the page's animation
// frames, which must return for the page to show anything; runFrameLoop never returns there,
// and the caller's stack frame is gone, so everything frame() and finish() use must live on
// the heap (captured by the two functions).
#pragma once

#include <functional>

namespace engine {

int runFrameLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace engine
