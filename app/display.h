// Opening the game's window with the multisampling the machine can afford.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/platform/window.h"

struct Display {
    std::unique_ptr<engine::Window> window;
    std::string error;       // why there is no window
    std::string gpu;         // the GL driver's name
    std::string msaaReason;  // how the sample count was chosen, for the log
};

// A 540x960 (or --screen) resizable window with vsync. With --msaa auto it first asks a hidden window which
// driver draws, then opens the game's window with 4x multisampling, or none on a software
// rasteriser, where 4x costs about as much frame time as everything else together.
Display openDisplay(const Options& options);
