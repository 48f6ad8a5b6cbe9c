// The scriptable player: taps on UI nodes by path, key presses, resizes, UI dumps and screenshots at
// given times of game time, for tests, the README and anyone reproducing a bug. Taps go through
// the same hit test and input routing as a real tap, keys the way the keyboard's go, so a script
// exercises exactly what a player does. It shares the run's frames with the bot, if one plays.
// Taps, keys and resizes act in the first tick that reaches their time, so a script plays the
// same round at any frame rate; dumps and screenshots at the first frame drawn at or after theirs.
//
//     ScriptedPlayer script(options.script, engine, ui, pressKey, resize);  // joins the ticks
//     loop: poll input; engine.runFrame(dt); draw; if (!script.afterFrame(screenshot)) fail;
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/tick_input.h"
#include "engine/platform/input.h"

namespace engine {
class Engine;
class UiSystem;
}  // namespace engine

class ScriptedPlayer : public engine::TickInput {
public:
    // Saves the frame just drawn to the file; false when it could not be written.
    using TakeScreenshot = std::function<bool(const std::string& file)>;
    // Gives the game a screen of this many pixels: the window's size, or the headless screen.
    using ResizeScreen = std::function<void(int width, int height)>;
    // A key going down or up: the window's keyboard path, or the headless run's Input service.
    using PressKey = std::function<void(engine::Key key, bool down)>;

    // The seconds of game time a script's steps are timed by: the engine's own, or, in a program
    // that goes on in another engine (a watched round and back), the run's across them.
    using RunTime = std::function<double()>;

    ScriptedPlayer(std::vector<ScriptStep> steps, engine::Engine& engine, engine::UiSystem& ui, PressKey pressKey, ResizeScreen resize,
                   RunTime runTime = {});
    ~ScriptedPlayer() override;
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Before each tick: lets go of the keys pressed before the last one, then presses the keys
    // and taps due by the time that tick reaches.
    void beforeTick() override;
    // After the frame is drawn: writes the UI dumps and screenshots due. False, with a log line,
    // when a file could not be written.
    bool afterFrame(const TakeScreenshot& screenshot = {});
    // Steps still to run.
    bool pending() const;
    // The steps not run yet, for the script's next engine.
    std::vector<ScriptStep> stepsLeft() const;

private:
    double now() const;
    void press(const std::string& path);
    bool dump(const std::string& file);

    std::vector<ScriptStep> steps_;
    std::vector<bool> done_;
    std::vector<engine::Key> keysDown_;
    engine::Engine& engine_;
    engine::UiSystem& ui_;
    PressKey pressKey_;
    ResizeScreen resize_;
    RunTime runTime_;
};
