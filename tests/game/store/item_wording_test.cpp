// Items named in the game's sentences: the kind is said once, and counted items take a plural.
#include "game/store/itemWording.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(ItemWording, SaysTheKindOnceAndCountsInThePlural) {
    struct Case {
        std::string name;
        Types type;
        std::string withKind;
        int count;
        std::string counted;
    };
    const Case cases[] = {
        {"Butter Pancake", Types::Pancake, "Butter Pancake", 6, "6 x Butter Pancakes"},
        {"Golden pancake", Types::Pancake, "Golden pancake", 2, "2 x Golden pancakes"},  // the name's own casing
        {"Blue", Types::Pancake, "Blue Pancake", 12, "12 x Blue Pancakes"},
        {"Cherry Pie", Types::Pie, "Cherry Pie", 1, "1 x Cherry Pie"},
        {"Magpie", Types::Pie, "Magpie Pie", 3, "3 x Magpie Pies"},  // a word that only ends in the kind
        {"Candy Stripes", Types::Wallpaper, "Candy Stripes Wallpaper", 0, "0 x Candy Stripes Wallpapers"},
        {"Pizza", Types::Pizza, "Pizza", 4, "4 x Pizzas"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(itemWithKind(c.name, c.type), c.withKind) << c.name;
        EXPECT_EQ(itemsCounted(c.count, c.name, c.type), c.counted) << c.name;
    }
}

}  // namespace
