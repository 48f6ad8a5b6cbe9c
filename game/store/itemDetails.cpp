/*
 * Lowers an item's price in onStart when the date in TimeManager::currentTime falls on a discount
 * day, so that date has to be set before the component starts.
 */
#include "game/store/itemDetails.h"

#include "engine/serial/local_time.h"
#include "game/progress/TimeManager.h"

std::int32_t itemDetails::discountedPrice(std::int32_t price, std::int32_t percentage) {
    if (price <= 0) return price;
    // Hundredths of a coin, in integers so that no price lands a hair off a whole coin.
    const std::int64_t hundredths = static_cast<std::int64_t>(price) * (100 - percentage);
    // Adding 49 instead of 50 sends an exact half down: 250 hundredths become 299 / 100 = 2 coins,
    // while 251 become 3.
    return static_cast<std::int32_t>((hundredths + 49) / 100);
}

bool itemDetails::isDiscountDay(int day) { return day >= 64 && day <= 66; }

int itemDetails::dayOfYear(const engine::DotNetDateTime& date) {
    const engine::CivilDate day = engine::civilTimeOf(date).date;
    // Days since 1 January, plus one: 5 March of a common year is 59 + 4 + 1 = 64.
    return static_cast<int>(engine::daysFromCivil(day) - engine::daysFromCivil({day.year, 1, 1})) + 1;
}

void itemDetails::onStart() {
    if (food == kNeverDiscounted || !isDiscountDay(dayOfYear(TimeManager::currentTime))) return;
    discountPercentage = kSeasonalDiscountPercentage;
    price = discountedPrice(price, discountPercentage);
    discount = true;
}
