// The wallpapers: square tiles that repeat without a seam, painted at kWallpaperSize.
#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/image.h"

namespace content {

inline constexpr int kWallpaperSize = 512;

enum class WallpaperDesign {
    CandyStripes,
    MintPolka,
    PicnicGingham,
    LemonBlossom,
    PeachScallops,
    KitchenTiles,
    NavyDiamonds,
    MidnightStars,
    ForestRings,
    CocoaPlaid,
};

engine::Image paintWallpaper(WallpaperDesign design);

}  // namespace content
