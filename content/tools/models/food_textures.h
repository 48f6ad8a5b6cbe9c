// The painted looks of the foods: one texture per catalogue food, laid out as food_layout.h
// describes and painted to match the features modelled in the food's mesh.
#pragma once

#include "engine/assets/image.h"

namespace content {

enum class FoodLook {
    PancakeGolden,
    PancakeButter,
    PancakeSyrup,
    PancakeBlueberry,
    PieCherry,
    PieBlueberry,
    PieApple,
    PiePumpkin,
    WaffleGolden,
    WaffleChocolate,
    WaffleStrawberry,
    PizzaMargherita,
    PizzaPepperoni,
    PizzaVeggie,
    CookieChocolateChip,
    CookieDoubleChocolate,
    CookieCandy,
};

engine::Image paintFoodTexture(FoodLook look);

}  // namespace content
