// The round keeps its session in static members, as a game that runs once per process may. A
// second game in the same process (a test's, a replay verified after another) puts them back to
// how a fresh process finds them first, so it plays exactly as the first would.
#pragma once

#include "game/gameplay/Gameplay.h"
#include "game/responsive/ResponsiveMain.h"

inline void resetRoundStatics() {
    Gameplay::m_gamePoints = 0;
    Gameplay::m_itemsOverThePlateCount = 0;
    Gameplay::m_tipsEarned = 0;
    Gameplay::m_comboValue = 1;
    Gameplay::m_lastGamePointsGained = 0;
    Gameplay::_foodPlayedNumber = 0;
    Gameplay::_lastItemPositionY = 0.0f;
    Gameplay::_cameraGoTo = Gameplay::m_cameraGoTo_startValue;
    Gameplay::m_itemVelocity = 1.0f;
    Gameplay::m_playableItemFriciton = 0.0f;
    Gameplay::m_comboSlideVelocity = 0.1f;
    Gameplay::m_increaseComboValueBy = 0.0f;
    Gameplay::m_floatingPancake = false;
    Gameplay::_delayItemGeneration = false;
    Gameplay::m_highScoreBool = false;
    Gameplay::_foodItemsInScene.clear();
    // The screen is classified by the first responsive widget of a game: a second game in the
    // process must classify its own screen, not inherit the first one's.
    ResponsiveMain::resetClassification();
}
