// A marker that scenes may put on nodes; it carries no data and does nothing.
#pragma once

#include "engine/core/component.h"

class shaderSelector : public engine::Component {};
