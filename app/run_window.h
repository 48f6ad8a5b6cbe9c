// The game in its window: real frame times, input, drawing, and the --screenshot frame.
#pragma once

#include "app/game_runtime.h"
#include "app/options.h"

// 0 on a clean end (window closed, game quit, --quit-after, Ctrl+C); 1 when no window can be
// opened or the screenshot cannot be written. The run starts in `firstScene`.
int runWindow(const Options& options, const RunFolders& folders, const char* firstScene = content::kStartSceneName);
