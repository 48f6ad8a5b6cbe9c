// Pictures for the kitchen and showroom models (see prop_models.h for how each maps).
#pragma once

#include "engine/assets/image.h"

namespace content {

engine::Image paintPlateTexture();  // glazed white ceramic with a blue band on the rim
engine::Image paintTableWood();     // honey oak planks, tiling seamlessly
engine::Image paintCrownGold();     // engraved gold band and the gem colours
engine::Image paintStandTexture();  // white marble top with gold trim

}  // namespace content
