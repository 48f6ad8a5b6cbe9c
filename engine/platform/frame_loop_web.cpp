#include "engine/platform/frame_loop.h"

#include <emscripten.h>

namespace engine {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void runOneFrame(void* state) {
    auto* loop = static_cast<Loop*>(state);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    const int code = loop->finish();
    delete loop;
    // The page keeps the last frame on show and says the game has ended.
    // JavaScript, which clang-format would rewrite as C++:
    // clang-format off
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, code);
    // clang-format on
}

}  // namespace

int runFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    // 0 frames per second: the browser's animation frames, one per display refresh.
    emscripten_set_main_loop_arg(runOneFrame, new Loop{std::move(frame), std::move(finish)}, 0, true);
    return 0;  // not reached: the browser owns the loop from here
}

}  // namespace engine
