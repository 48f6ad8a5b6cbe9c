#include "app/run_headless.h"

#include "app/interrupt.h"

int runHeadless(const Options& options, const RunFolders& folders) {
    GameRuntime runtime(options, folders, engine::AudioOutput::Silent);
    runtime.start();
    const float dt = options.fixedDt.value_or(1.0f / 60.0f);
    while (!interrupted() && !runtime.engine().quitRequested() && !runtime.reachedQuitTime())
        runtime.engine().runFrame(dt);
    return runtime.engine().exitCode();
}
