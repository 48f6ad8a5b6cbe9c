#include "game/store/itemDetails.h"

#include <chrono>

#include "game/progress/TimeManager.h"

namespace {

constexpr std::int64_t kTicksPerDay = 864'000'000'000;
// Days from .NET's first date, 0001-01-01, to the system clock's epoch, 1970-01-01.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;

}  // namespace

std::int32_t itemDetails::discountedPrice(std::int32_t price, std::int32_t percentage) {
    if (price <= 0) return price;
    // Hundredths of a coin, in integers so that no price lands a hair off a whole coin.
    const std::int64_t hundredths = static_cast<std::int64_t>(price) * (100 - percentage);
    return static_cast<std::int32_t>((hundredths + 49) / 100);
}

bool itemDetails::isDiscountDay(int day) { return day >= 64 && day <= 66; }

int itemDetails::dayOfYear(const engine::DotNetDateTime& date) {
    using namespace std::chrono;
    const sys_days day{days{date.ticks / kTicksPerDay - kDaysToUnixEpoch}};
    const year_month_day calendar{day};
    return static_cast<int>((day - sys_days{calendar.year() / January / 1}).count()) + 1;
}

void itemDetails::onStart() {
    if (food == kNeverDiscounted || !isDiscountDay(dayOfYear(TimeManager::currentTime))) return;
    discountPercentage = kSeasonalDiscountPercentage;
    price = discountedPrice(price, discountPercentage);
    discount = true;
}
