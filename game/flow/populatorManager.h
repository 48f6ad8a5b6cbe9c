// The start-up sequence of the game scene: the wall, then the table, then the session.
// Each step waits for the previous builder's ready event and leaves it once it has run, so
// a wallpaper chosen later in the store never runs the sequence again. The loading bar then
// stays at its end until the internet monitor has first answered (for at most
// kFirstAnswerWaitSeconds of real time), so the first screen is chosen knowing whether the
// device is online.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/task.h"

class populatorManager : public engine::Component {
public:
    static inline engine::Event<> loadWall;
    static inline engine::Event<> loadTable;
    static inline engine::Event<> gameCompletelyLoaded;
    static constexpr float kFirstAnswerWaitSeconds = 2.0f;

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void _loadWall();
    void _loadTable();
    void _loadFood();
    void _startGameSession();
    engine::Task waitForFirstAnswer();

    engine::ListenerId wallReadyListener_ = 0;
    engine::ListenerId tableReadyListener_ = 0;
};
