/*
 * Blocks its caller, running frame() at least once before finish().
 */
#include "engine/platform/frame_loop.h"

namespace engine {

int runFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {}
    return finish();
}

}  // namespace engine
