// One item described on a scene node, with the seasonal discount: on days 64 to 66 of the
// year (early March) every entry except "everything" costs 40 % less, once, when it starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/serial/dotnet_date_time.h"
#include "engine/ui/sprite.h"

class itemDetails : public engine::Component {
public:
    static constexpr const char* kNeverDiscounted = "everything";
    static constexpr std::int32_t kSeasonalDiscountPercentage = 40;

    std::string food;  // the item's name; "everything" is never discounted
    std::string foodType;
    std::string description;
    std::shared_ptr<engine::Sprite> avatar;
    std::int32_t price = 0;  // coins; lowered by the discount
    std::int32_t indexNumber = 0;
    std::int32_t TypeOfFood_indexNumber = 0;
    std::int32_t NumberOfSupportedStickyTopping = 0;
    bool discount = false;  // the discount has been applied
    std::int32_t discountPercentage = 0;

    // Whole coins after taking `percentage` % off: the nearest whole coin, a half coin in the
    // player's favour (5 coins at 50 % off cost 2). Prices of 0 or less stay as they are.
    static std::int32_t discountedPrice(std::int32_t price, std::int32_t percentage);
    // Day 64 to 66 of the year, 1-based (5 to 7 March, or 4 to 6 March in a leap year).
    static bool isDiscountDay(int day);
    // 1 to 366, of the proleptic Gregorian calendar .NET dates count in.
    static int dayOfYear(const engine::DotNetDateTime& date);

protected:
    void onStart() override;
};
