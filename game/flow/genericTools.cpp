/*
 * Compares the controller's current or previous state with a value or with part of its name,
 * looking the controller up afresh on each call.
 */
#include "game/flow/genericTools.h"

#include "game/flow/gameController.h"

namespace {
// With no controller (a scene opened without one) every test is false.
const gameController* controller() { return gameController::instance.get(); }

// The case matters: "Store" is not found in storeSelector_Scr. An empty part is found in every
// name.
bool nameContains(states state, std::string_view part) { return stateName(state).find(part) != std::string_view::npos; }
}  // namespace

bool genericTools::stateCheck(states stateToCheck) { return controller() && controller()->currentState == stateToCheck; }

bool genericTools::oldStateCheck(states stateToCheck) { return controller() && controller()->oldState == stateToCheck; }

bool genericTools::stateCheckByString(std::string_view stateTypo) {
    return controller() && nameContains(controller()->currentState, stateTypo);
}

bool genericTools::oldStateCheckByString(std::string_view stateTypo) {
    return controller() && nameContains(controller()->oldState, stateTypo);
}
