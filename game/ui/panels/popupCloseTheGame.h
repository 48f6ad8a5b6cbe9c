// Close the game: the app quits with status 0, and the run's end saves all the game holds,
// the round's tips in the wallet included.
#pragma once

#include "engine/core/component.h"

class popupCloseTheGame : public engine::Component {
public:
    static inline engine::Handle<popupCloseTheGame> instance;

    void closeTheGame();

protected:
    void onCreate() override;
};
