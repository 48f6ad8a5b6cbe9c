// Keeps the game scene cheap to draw: real-time shadows are switched off when it starts.
//
// Our renderer draws no real-time shadows at all, so there is nothing to switch off; the
// component marks the scene's performance settings and is where they would go.
#pragma once

#include "engine/core/component.h"

class devicePerformanceController : public engine::Component {};
