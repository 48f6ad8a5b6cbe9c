// Close the game: the app quits with status 0. Progress is saved as it changes, so nothing is
// left to save here.
#pragma once

#include "engine/core/component.h"

class popupCloseTheGame : public engine::Component {
public:
    static inline engine::Handle<popupCloseTheGame> instance;

    void closeTheGame();

protected:
    void onCreate() override;
};
