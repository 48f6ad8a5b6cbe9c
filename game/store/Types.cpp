/*
 * Translates item kinds to and from their names with one table searched in both directions.
 */
#include "game/store/Types.h"

#include <array>
#include <utility>

namespace {

// A new kind needs a row here and a larger count; without the row both lookups miss it.
constexpr std::array<std::pair<Types, std::string_view>, 9> kNames{{
    {Types::StickyTopping, "StickyTopping"},
    {Types::Topping, "Topping"},
    {Types::Wallpaper, "Wallpaper"},
    {Types::Table, "Table"},
    {Types::Pancake, "Pancake"},
    {Types::Pie, "Pie"},
    {Types::Waffle, "Waffle"},
    {Types::Pizza, "Pizza"},
    {Types::Cookie, "Cookie"},
}};

}  // namespace

std::string_view typeName(Types type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return {};
}

std::optional<Types> typeFromName(std::string_view name) {
    for (const auto& [value, valueName] : kNames)
        if (valueName == name) return value;
    return std::nullopt;
}

// Relies on the food kinds being numbered in one run, 4 to 8.
bool isFoodType(Types type) { return type >= Types::Pancake && type <= Types::Cookie; }
