// What reaches the game from outside between ticks: a player's taps and keys, a script's steps,
// a replay's inputs. An input handled while time().tick() is N takes effect in tick N + 1,
// whether it came in beforeTick or between frames, so an input kept with N plays back the same.
#pragma once

namespace engine {

class TickInput {
public:
    virtual ~TickInput() = default;
    // Right before a tick: apply what is due by time().tick().
    virtual void beforeTick() = 0;
    // Right after it: what the tick was shown has been seen.
    virtual void afterTick() {}
};

}  // namespace engine
