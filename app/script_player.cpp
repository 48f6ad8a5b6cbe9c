/*
 * Plays a list of timed steps against one engine, in two passes over the same list. Steps that act
 * on the game run from beforeTick, which the engine calls because the constructor registers the
 * object as a tick input; steps that write a file run from afterFrame, which the frame loop calls
 * once the picture is drawn. Both passes mark a step in done_ as they take it, so it runs at most
 * once, and pending and stepsLeft answer from those marks.
 */
#include "app/script_player.h"

#include <fstream>

#include "app/ui_dump.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace {

// Seconds of tolerance for rounding in the clock: a step at 2.0 already runs at 1.9999995.
constexpr double kTimeSlack = 1e-6;

bool runsBeforeTick(const ScriptStep& step) {
    return step.kind == ScriptStep::Kind::Press || step.kind == ScriptStep::Kind::Key || step.kind == ScriptStep::Kind::Resize;
}

}  // namespace

// done_ takes its size from steps_, so steps_ must stay declared before it in the class.
ScriptedPlayer::ScriptedPlayer(std::vector<ScriptStep> steps, engine::Engine& engine, engine::UiSystem& ui, PressKey pressKey,
                               ResizeScreen resize, RunTime runTime)
    : steps_(std::move(steps)),
      done_(steps_.size(), false),
      engine_(engine),
      ui_(ui),
      pressKey_(std::move(pressKey)),
      resize_(std::move(resize)),
      runTime_(std::move(runTime)) {
    engine_.addTickInput(this);
}

ScriptedPlayer::~ScriptedPlayer() { engine_.removeTickInput(this); }

// A key still held counts as pending, so the run lasts until the tick that lets it go.
bool ScriptedPlayer::pending() const {
    for (bool done : done_)
        if (!done) return true;
    return !keysDown_.empty();
}

std::vector<ScriptStep> ScriptedPlayer::stepsLeft() const {
    std::vector<ScriptStep> left;
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (!done_[i]) left.push_back(steps_[i]);
    return left;
}

double ScriptedPlayer::now() const { return runTime_ ? runTime_() : engine_.time().time(); }

void ScriptedPlayer::beforeTick() {
    // A step at S seconds acts in the tick that reaches S, so a dump at S already shows it.
    const double tickEnd = now() + static_cast<double>(engine::GameTime::kTickDeltaTime);
    for (engine::Key key : keysDown_) pressKey_(key, false);
    keysDown_.clear();
    // Steps due in the same tick run in list order, whatever their times.
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const ScriptStep& step = steps_[i];
        if (done_[i] || !runsBeforeTick(step) || tickEnd < static_cast<double>(step.at) - kTimeSlack) continue;
        done_[i] = true;
        if (step.kind == ScriptStep::Kind::Press) {
            press(step.target);
        } else if (step.kind == ScriptStep::Kind::Resize) {
            // A target of 1280x720 splits at index 4 into 1280 and 720.
            const std::size_t x = step.target.find('x');
            if (resize_) resize_(std::stoi(step.target.substr(0, x)), std::stoi(step.target.substr(x + 1)));
            engine_.log().write("[resize] " + step.target);
        } else if (const std::optional<engine::Key> key = engine::keyNamed(step.target)) {
            pressKey_(*key, true);
            keysDown_.push_back(*key);
            engine_.log().write("[key] " + step.target);
        } else {
            // The command line refuses such a name; a step built in code is told of it too.
            engine_.log().write("[key] no key is named " + step.target);
        }
    }
}

bool ScriptedPlayer::afterFrame(const TakeScreenshot& screenshot) {
    const double at = now();
    bool written = true;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const ScriptStep& step = steps_[i];
        if (done_[i] || runsBeforeTick(step) || at < static_cast<double>(step.at) - kTimeSlack) continue;
        done_[i] = true;
        // The write stands left of && so that one failed file does not keep later ones from being
        // written.
        if (step.kind == ScriptStep::Kind::DumpUi) written = dump(step.target) && written;
        else if (screenshot) written = screenshot(step.target) && written;
    }
    return written;
}

// A press that cannot reach the node changes nothing: no pointer event is sent.
void ScriptedPlayer::press(const std::string& path) { engine_.log().write("[press] " + path + ": " + ui_.tap(path).describe()); }

bool ScriptedPlayer::dump(const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << dumpUi(engine_, ui_).dump(2) << '\n';
    // Closing flushes the buffer, so the test below also catches a write that fails only then.
    out.close();
    if (!out) {
        engine_.log().write("[dump] cannot write " + file);
        return false;
    }
    engine_.log().write("[dump] UI written to " + file);
    return true;
}
