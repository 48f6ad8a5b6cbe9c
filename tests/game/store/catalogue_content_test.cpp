// The game's own catalogues: they load against the generated content and hold the promises the
// store and the saved progress rely on, and a few the players do (every food type, a fair
// first price, dark wallpapers for the white texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue_files.h"

namespace {

using namespace catalogue_test;

TEST(GameCatalogues, LoadWithoutFaults) {
    for (CatalogueKind kind : {CatalogueKind::Foods, CatalogueKind::Wallpapers}) {
        const CatalogueLoad load = loadSource(kind);
        EXPECT_TRUE(load.list) << load.error;
        EXPECT_EQ(load.error, "");
    }
}

TEST(GameCatalogues, FoodsCoverEveryKindFromAFreePancake) {
    const auto foods = loadSource(CatalogueKind::Foods).list;
    ASSERT_TRUE(foods);
    const auto& items = foods->_itemDetailsList;
    ASSERT_GE(items.size(), 12u);
    EXPECT_EQ(items[0]._type, Types::Pancake);
    EXPECT_EQ(items[0]._price, 0);
    std::set<Types> kinds;
    for (const ItemDetails& item : items) {
        kinds.insert(item._type);
        EXPECT_TRUE(item._mesh && item._avatar && !item._material.baseMap.empty()) << item._name;
    }
    EXPECT_EQ(kinds, (std::set<Types>{Types::Pancake, Types::Pie, Types::Waffle, Types::Pizza, Types::Cookie}));
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const ItemDetails& i) { return i._scale1_5; }));
}

TEST(GameCatalogues, WallpapersStartFreeAndSomeAreDark) {
    const auto walls = loadSource(CatalogueKind::Wallpapers).list;
    ASSERT_TRUE(walls);
    const auto& items = walls->_itemDetailsList;
    ASSERT_GE(items.size(), 8u);
    EXPECT_EQ(items[0]._price, 0);
    EXPECT_GE(std::count_if(items.begin(), items.end(), [](const ItemDetails& i) { return i._uiContrast; }), 2);
    for (const ItemDetails& item : items) {
        EXPECT_EQ(item._type, Types::Wallpaper);
        EXPECT_FALSE(item._wallpaperTexture.empty());
        EXPECT_GT(item._tiling.x, 0.0f);
    }
}

// Saved ownership and choices are ids: a shipped item keeps its id for good, so an entry moved
// or removed would hand players another item than the one they paid for.
TEST(GameCatalogues, ShippedIdsKeepTheirItems) {
    const std::vector<std::string> foods = {"Golden Pancake",
                                            "Butter Pancake",
                                            "Maple Syrup Pancake",
                                            "Cherry Pie",
                                            "Sugar Waffle",
                                            "Chocolate Chip Cookie",
                                            "Margherita Pizza",
                                            "Blueberry Pie",
                                            "Chocolate Waffle",
                                            "Pepperoni Pizza",
                                            "Apple Pie",
                                            "Candy Cookie",
                                            "Fluffy Blueberry Pancake",
                                            "Veggie Pizza",
                                            "Pumpkin Pie",
                                            "Belgian Strawberry Waffle",
                                            "Bakery Double Chocolate Cookie"};
    const std::vector<std::string> walls = {"Candy Stripes", "Mint Polka Dots", "Lemon Blossom", "Picnic Gingham", "Peach Scallops",
                                            "Kitchen Tiles", "Navy Diamonds",   "Forest Rings",  "Cocoa Plaid",    "Midnight Stars"};
    for (const auto& [kind, names] : {std::pair{CatalogueKind::Foods, foods}, std::pair{CatalogueKind::Wallpapers, walls}}) {
        const auto list = loadSource(kind).list;
        ASSERT_TRUE(list);
        ASSERT_GE(list->_itemDetailsList.size(), names.size()) << "catalogues only grow";
        for (std::size_t id = 0; id < names.size(); ++id) EXPECT_EQ(list->_itemDetailsList[id]._name, names[id]) << "id " << id;
    }
}

// A good round pays 8 to 20 coins; the first purchase should take two or three of them, and the
// dearest item many more.
TEST(GameCatalogues, PricesMakeAFairEconomy) {
    for (CatalogueKind kind : {CatalogueKind::Foods, CatalogueKind::Wallpapers}) {
        const auto list = loadSource(kind).list;
        ASSERT_TRUE(list);
        std::vector<std::int32_t> prices;
        for (const ItemDetails& item : list->_itemDetailsList) prices.push_back(item._price);
        EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end())) << "the store lists cheaper first";
        EXPECT_GE(prices[1], 16);
        EXPECT_LE(prices[1], 45);
        EXPECT_GE(prices.back(), 300);
    }
}

// Every thumbnail tells its item apart from every other in the same store at a glance: a fair
// share of what either of them shows is plainly another colour in the other.
TEST(GameCatalogues, EveryThumbnailLooksDistinct) {
    constexpr int kPlainlyOther = 48;    // of 255, in some channel
    constexpr double kFairShare = 0.04;  // of the pixels either thumbnail covers
    for (CatalogueKind kind : {CatalogueKind::Foods, CatalogueKind::Wallpapers}) {
        const auto list = loadSource(kind).list;
        ASSERT_TRUE(list);
        const auto& items = list->_itemDetailsList;
        for (std::size_t a = 0; a < items.size(); ++a) {
            for (std::size_t b = a + 1; b < items.size(); ++b) {
                const auto& pa = items[a]._avatar->pixels();
                const auto& pb = items[b]._avatar->pixels();
                ASSERT_EQ(pa.size(), pb.size());
                std::size_t covered = 0, other = 0;
                for (std::size_t i = 0; i + 3 < pa.size(); i += 4) {
                    if (pa[i + 3] < 128 && pb[i + 3] < 128) continue;
                    ++covered;
                    int most = 0;
                    for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(int(pa[i + c]) - int(pb[i + c])));
                    if (most > kPlainlyOther) ++other;
                }
                const double share = covered ? static_cast<double>(other) / static_cast<double>(covered) : 0.0;
                EXPECT_GT(share, kFairShare) << items[a]._name << " and " << items[b]._name;
            }
        }
    }
}

}  // namespace
