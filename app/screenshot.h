// The --screenshot frame: which frame to keep, and saving it.
#pragma once

#include <string>

#include "app/options.h"
#include "engine/render/viewport.h"

class ScreenshotRequest {
public:
    explicit ScreenshotRequest(const Options& options) : file_(options.screenshotFile), at_(options.screenshotAt) {}

    // Still to be taken.
    bool pending() const { return !file_.empty() && !taken_; }
    // The frame just drawn at this game time is the one to keep.
    bool due(double gameTime) const { return pending() && gameTime >= static_cast<double>(at_) - 1e-6; }
    // Reads the frame back (after the frame is drawn, before the buffers swap) and writes the
    // PNG. False, with a log line, when the file cannot be written.
    bool take(const engine::Viewport& viewport);

private:
    std::string file_;
    float at_;
    bool taken_ = false;
};
