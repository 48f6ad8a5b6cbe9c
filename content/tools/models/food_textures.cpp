/*
 * Turns a food look into a finished texture: the look selects a painter, then a texel's uv goes
 * through the layout, which says whether it belongs to the top view or to a patch, and the
 * matching painter function supplies its colour. The helpers ahead of that serve the painters: one
 * scatters spots that keep a gap between them, another turns a spot into an irregular outline.
 * They keep no state between calls, so equal seeds and arguments give equal results.
 */
#include "content/tools/models/food_textures.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "content/tools/models/food_paint.h"

namespace content {

float turnAngle(glm::vec2 p) {
    const float a = std::atan2(p.y, p.x);
    // atan2 gives -pi to pi, so the lower half is shifted up: (0, -1) becomes 3/2 pi. The jump
    // from 2 pi back to 0 lies on the +x axis.
    return a < 0.0f ? a + glm::two_pi<float>() : a;
}

std::vector<Spot> scatterSpots(std::uint64_t seed, int count, float withinRadius, float minRadius, float maxRadius, float gap) {
    std::vector<Spot> spots;
    Random random(seed);
    // The cap of 60 tries per requested spot ends the loop when the disc is too crowded, so the
    // result can hold fewer than count spots.
    for (int attempt = 0; attempt < count * 60 && static_cast<int>(spots.size()) < count; ++attempt) {
        Spot s;
        s.centre = {random.uniform(-withinRadius, withinRadius), random.uniform(-withinRadius, withinRadius)};
        s.radius = random.uniform(minRadius, maxRadius);
        s.turn = random.uniform(0.0f, glm::two_pi<float>());
        if (glm::length(s.centre) + s.radius > withinRadius) {
            continue;
        }
        const bool clear = std::none_of(spots.begin(), spots.end(),
                                        [&](const Spot& o) { return glm::distance(o.centre, s.centre) < o.radius + s.radius + gap; });
        if (clear) {
            s.index = static_cast<int>(spots.size());
            spots.push_back(s);
        }
    }
    return spots;
}

float wobblySpotDistance(const Spot& spot, glm::vec2 p, float wobble, std::uint32_t seed) {
    const glm::vec2 d = p - spot.centre;
    const float a = turnAngle(d) / glm::two_pi<float>() * 5.0f;
    // One turn spans 5 noise units and the noise repeats after 5, so the outline closes without a
    // step at angle 0. The index gives each spot its own row of noise. A wobble of 0.35 lets the
    // radius vary by up to 17.5% either way.
    const float r = spot.radius * (1.0f + wobble * (valueNoise({a, static_cast<float>(spot.index) * 3.7f}, seed, {5, 0}) - 0.5f));
    return glm::length(d) - r;
}

namespace {

FoodPainter painterFor(FoodLook look) {
    switch (look) {
    case FoodLook::PancakeGolden:
        return pancakePainter(0);
    case FoodLook::PancakeButter:
        return pancakePainter(1);
    case FoodLook::PancakeSyrup:
        return pancakePainter(2);
    case FoodLook::PancakeBlueberry:
        return pancakePainter(3);
    case FoodLook::PieCherry:
        return piePainter(0);
    case FoodLook::PieBlueberry:
        return piePainter(1);
    case FoodLook::PieApple:
        return piePainter(2);
    case FoodLook::PiePumpkin:
        return piePainter(3);
    case FoodLook::WaffleGolden:
        return wafflePainter(0);
    case FoodLook::WaffleChocolate:
        return wafflePainter(1);
    case FoodLook::WaffleStrawberry:
        return wafflePainter(2);
    case FoodLook::PizzaMargherita:
        return pizzaPainter(0);
    case FoodLook::PizzaPepperoni:
        return pizzaPainter(1);
    case FoodLook::PizzaVeggie:
        return pizzaPainter(2);
    case FoodLook::CookieChocolateChip:
        return cookiePainter(0);
    case FoodLook::CookieDoubleChocolate:
        return cookiePainter(1);
    case FoodLook::CookieCandy:
        return cookiePainter(2);
    }
    return pancakePainter(0);
}

}  // namespace

engine::Image paintFoodTexture(FoodLook look) {
    const FoodPainter painter = painterFor(look);
    return paintImage(kFoodTextureWidth, kFoodTextureHeight, [&](glm::vec2 uv) {
        const FoodTexel texel = foodTexelAt(uv);
        if (texel.topView) {
            return opaque(painter.top(texel.xz));
        }
        // Patches are painted past their edges so filtering never pulls in a neighbour.
        const glm::vec2 local = glm::clamp(texel.local, glm::vec2(-1.1f), glm::vec2(1.1f));
        // A look without a butter function falls through to the underside, since calling an empty
        // std::function throws.
        if (texel.patch == static_cast<int>(FoodPatch::Butter) && painter.butter) {
            return opaque(painter.butter(local));
        }
        return opaque(painter.underside(local));
    });
}

}  // namespace content
