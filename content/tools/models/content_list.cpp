/*
 * Holds the fixed tables of foods, wallpapers and props that the model generator works through.
 * Each accessor builds its table on the first call and returns a reference to that same vector
 * afterwards, so callers can keep the reference. Rows tie names to the shape, look, design or
 * function that produces the asset.
 */
#include "content/tools/models/content_list.h"

#include "content/tools/models/prop_models.h"
#include "content/tools/models/prop_textures.h"

namespace content {

// The first name belongs to one row, but a mesh name may recur: the three pizzas share "pizza" and
// differ only in look. Rows with the same mesh name must also have the same shape, or one model
// name would stand for two geometries.
const std::vector<FoodEntry>& foodEntries() {
    // The texts are views of string literals, which last as long as the program, so copied entries
    // stay valid too.
    static const std::vector<FoodEntry> entries = {
        {"pancake_golden", "Pancake", "Golden Pancake", "pancake", FoodShape::Pancake, FoodLook::PancakeGolden},
        {"pancake_butter", "Pancake", "Butter Pancake", "pancake_butter", FoodShape::PancakeButter, FoodLook::PancakeButter},
        {"pancake_syrup", "Pancake", "Maple Syrup Pancake", "pancake", FoodShape::Pancake, FoodLook::PancakeSyrup},
        {"pancake_blueberry", "Pancake", "Blueberry Pancake", "pancake", FoodShape::Pancake, FoodLook::PancakeBlueberry},
        {"pie_cherry", "Pie", "Cherry Pie", "pie_lattice", FoodShape::PieLattice, FoodLook::PieCherry},
        {"pie_blueberry", "Pie", "Blueberry Pie", "pie_lattice", FoodShape::PieLattice, FoodLook::PieBlueberry},
        {"pie_apple", "Pie", "Apple Pie", "pie_crust", FoodShape::PieCrust, FoodLook::PieApple},
        {"pie_pumpkin", "Pie", "Pumpkin Pie", "pie_custard", FoodShape::PieCustard, FoodLook::PiePumpkin},
        {"waffle_golden", "Waffle", "Sugar Waffle", "waffle", FoodShape::Waffle, FoodLook::WaffleGolden},
        {"waffle_chocolate", "Waffle", "Chocolate Waffle", "waffle", FoodShape::Waffle, FoodLook::WaffleChocolate},
        {"waffle_strawberry", "Waffle", "Strawberry Waffle", "waffle", FoodShape::Waffle, FoodLook::WaffleStrawberry},
        {"pizza_margherita", "Pizza", "Margherita Pizza", "pizza", FoodShape::Pizza, FoodLook::PizzaMargherita},
        {"pizza_pepperoni", "Pizza", "Pepperoni Pizza", "pizza", FoodShape::Pizza, FoodLook::PizzaPepperoni},
        {"pizza_veggie", "Pizza", "Veggie Pizza", "pizza", FoodShape::Pizza, FoodLook::PizzaVeggie},
        {"cookie_chocolate_chip", "Cookie", "Chocolate Chip Cookie", "cookie", FoodShape::Cookie, FoodLook::CookieChocolateChip},
        {"cookie_double_chocolate", "Cookie", "Double Chocolate Cookie", "cookie", FoodShape::Cookie, FoodLook::CookieDoubleChocolate},
        {"cookie_candy", "Cookie", "Candy Cookie", "cookie", FoodShape::Cookie, FoodLook::CookieCandy},
    };
    return entries;
}

// The light designs come first and the four dark ones last. Tiling is given per axis, though each
// row uses equal values: 8 by 8 puts 64 repeats on the wall.
const std::vector<WallpaperEntry>& wallpaperEntries() {
    static const std::vector<WallpaperEntry> entries = {
        {"candy_stripes", "Candy Stripes", WallpaperDesign::CandyStripes, false, {12.0f, 12.0f}},
        {"mint_polka", "Mint Polka Dots", WallpaperDesign::MintPolka, false, {12.0f, 12.0f}},
        {"picnic_gingham", "Picnic Gingham", WallpaperDesign::PicnicGingham, false, {10.0f, 10.0f}},
        {"lemon_blossom", "Lemon Blossom", WallpaperDesign::LemonBlossom, false, {12.0f, 12.0f}},
        {"peach_scallops", "Peach Scallops", WallpaperDesign::PeachScallops, false, {12.0f, 12.0f}},
        {"kitchen_tiles", "Kitchen Tiles", WallpaperDesign::KitchenTiles, false, {8.0f, 8.0f}},
        {"navy_diamonds", "Navy Diamonds", WallpaperDesign::NavyDiamonds, true, {12.0f, 12.0f}},
        {"midnight_stars", "Midnight Stars", WallpaperDesign::MidnightStars, true, {10.0f, 10.0f}},
        {"forest_rings", "Forest Rings", WallpaperDesign::ForestRings, true, {12.0f, 12.0f}},
        {"cocoa_plaid", "Cocoa Plaid", WallpaperDesign::CocoaPlaid, true, {8.0f, 8.0f}},
    };
    return entries;
}

// An empty texture name and a null painter go together, as for the wall and the roll, so check
// paint before calling it. A texture's name can differ from its model's: the table uses
// "table_wood".
const std::vector<PropEntry>& propEntries() {
    static const std::vector<PropEntry> entries = {
        {"plate", buildPlate, "plate", paintPlateTexture},
        {"table", buildTable, "table_wood", paintTableWood},
        {"wall", buildWall, "", nullptr},
        {"crown", buildCrown, "crown_gold", paintCrownGold},
        {"wallpaper_roll", buildWallpaperRoll, "", nullptr},
        {"stand", buildStand, "stand", paintStandTexture},
    };
    return entries;
}

}  // namespace content
