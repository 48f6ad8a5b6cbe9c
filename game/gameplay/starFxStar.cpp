/*
 * What goes is the node set as starsGroup, not necessarily this component's own.
 */
#include "game/gameplay/starFxStar.h"

#include "engine/core/engine.h"

void starFxStar::destroyThis() {
    if (starsGroup) engine().destroy(*starsGroup);
}
