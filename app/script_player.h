// The scriptable player: taps on UI nodes by path, key presses, resizes, UI dumps and screenshots at
// given times of game time, for tests, the README and anyone reproducing a bug. Taps go through
// the same hit test and input routing as a real tap, keys through the Input service the game
// reads, so a script exercises exactly what a player does.
//
//     ScriptedPlayer script(options.script, engine, ui, input);
//     loop: poll input; script.beforeFrame(time + dt); engine.runFrame(dt); draw;
//           if (!script.afterFrame(screenshot)) fail;
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/options.h"

namespace engine {
class Engine;
class Input;
class UiSystem;
}  // namespace engine

class ScriptedPlayer {
public:
    // Saves the frame just drawn to the file; false when it could not be written.
    using TakeScreenshot = std::function<bool(const std::string& file)>;
    // Gives the game a screen of this many pixels: the window's size, or the headless screen.
    using ResizeScreen = std::function<void(int width, int height)>;

    ScriptedPlayer(std::vector<ScriptStep> steps, engine::Engine& engine, engine::UiSystem& ui, engine::Input& input,
                   ResizeScreen resize);

    // Before a frame that ends at `frameEnd` seconds of game time, once the frame's input is
    // polled: lets go of the keys pressed in the last frame, then presses the keys and taps due.
    void beforeFrame(double frameEnd);
    // After the frame is drawn: writes the UI dumps and screenshots due. False, with a log line,
    // when a file could not be written.
    bool afterFrame(const TakeScreenshot& screenshot = {});
    // Steps still to run.
    bool pending() const;

private:
    void press(const std::string& path);
    bool dump(const std::string& file);

    std::vector<ScriptStep> steps_;
    std::vector<bool> done_;
    std::vector<int> keysDown_;
    engine::Engine& engine_;
    engine::UiSystem& ui_;
    engine::Input& input_;
    ResizeScreen resize_;
};
