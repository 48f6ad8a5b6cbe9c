// The game without a window, GL or sound: fixed frame time, as fast as the CPU allows.
#pragma once

#include "app/game_runtime.h"
#include "app/options.h"

int runHeadless(const Options& options, const RunFolders& folders);
