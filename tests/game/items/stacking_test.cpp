// Stacking as a player does it: well-timed drops land, report their touch, never sink into what
// they land on, settle quickly and build a tower that stands; a drop too far off the item below
// tips off; a seed replays its tower bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/physics/rigid_body.h"
#include "item_round.h"

namespace items_test {
namespace {

constexpr float kStillSpeed = 0.05f;  // settled: slower than this from then on
constexpr int kWatchFrames = 60;      // watched after each landing before the next drop

const engine::RigidBody& bodyOf(const playableItemBehaviour& item) { return *item.getComponent<engine::RigidBody>(); }

float halfHeight(const playableItemBehaviour& item) {
    return 0.5f * std::get<engine::CylinderCollider>(bodyOf(item).desc.collider.shape).height;
}
float centreOf(const playableItemBehaviour& item) { return item.node().position().y + bodyOf(item).desc.collider.offset.y; }
float bottomOf(const playableItemBehaviour& item) { return centreOf(item) - halfHeight(item); }
float topOf(const playableItemBehaviour& item) { return centreOf(item) + halfHeight(item); }
// How far the item's up axis leans from the world's.
float tiltDegrees(const playableItemBehaviour& item) {
    const float cosine = glm::dot(item.node().up(), engine::Vec3(0.0f, 1.0f, 0.0f));
    return glm::degrees(std::acos(std::min(cosine, 1.0f)));
}

struct Worst {
    int framesToLand = 0;
    float overlap = 0.0f;  // deepest an item's bottom went under the top of what it landed on
    float settleSeconds = 0.0f;
    float offset = 0.0f;  // farthest an item came to rest from the centre of the one below
    float tilt = 0.0f;
};

// Drops the next item over the top of the stack and follows it until the next drop is due.
Worst dropOnTop(ItemRoundRig& rig, int n) {
    Worst w;
    const std::vector<playableItemBehaviour*> before = rig.items();
    const playableItemBehaviour* below = n == 1 ? nullptr : before[before.size() - 2];
    EXPECT_TRUE(rig.dropOver(below ? below->node().position().x : 0.0f));
    playableItemBehaviour& item = *ItemRoundRig::newest();
    while (Gameplay::m_itemsOverThePlateCount < n && w.framesToLand < 120) {
        rig.stepFrames(1);
        ++w.framesToLand;
        w.overlap = std::max(w.overlap, (below ? topOf(*below) : kPlateTop) - bottomOf(item));
    }
    EXPECT_EQ(Gameplay::m_itemsOverThePlateCount, n) << "no landing reported";
    for (int frame = 1; frame <= kWatchFrames; ++frame) {
        rig.stepFrames(1);
        w.overlap = std::max(w.overlap, (below ? topOf(*below) : kPlateTop) - bottomOf(item));
        if (glm::length(bodyOf(item).velocity()) > kStillSpeed) w.settleSeconds = static_cast<float>(frame) * kFrameTime;
    }
    if (below) w.offset = std::abs(item.node().position().x - below->node().position().x);
    w.tilt = tiltDegrees(item);
    EXPECT_LT(w.overlap, halfHeight(item)) << "sank through what it landed on";
    EXPECT_LE(w.settleSeconds, 0.5f);
    return w;
}

void keepWorst(Worst& all, const Worst& w) {
    all.framesToLand = std::max(all.framesToLand, w.framesToLand);
    all.overlap = std::max(all.overlap, w.overlap);
    all.settleSeconds = std::max(all.settleSeconds, w.settleSeconds);
    all.offset = std::max(all.offset, w.offset);
    all.tilt = std::max(all.tilt, w.tilt);
}

struct TowerCase {
    const char* name;
    std::int32_t food;
    std::uint64_t seed;
};

void PrintTo(const TowerCase& c, std::ostream* out) { *out << c.name; }

class Tower : public ::testing::TestWithParam<TowerCase> {};

TEST_P(Tower, FiftyWellTimedDropsLandSettleAndStandStillForAMinute) {
    ItemRoundRig rig(GetParam().seed, GetParam().food);
    Worst worst;
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("item " + std::to_string(n));
        keepWorst(worst, dropOnTop(rig, n));
        if (HasFatalFailure()) return;
    }
    EXPECT_LT(worst.offset, 0.06f) << "items crept off the one below";
    EXPECT_LT(worst.tilt, 2.0f);

    rig.to(states::settings_Scr);  // the pause: no more drops; landed items still freeze
    const std::vector<playableItemBehaviour*> tower = rig.items();
    int loose = 0;
    std::vector<engine::Vec3> start;
    for (auto* item : tower) {
        start.push_back(item->node().position());
        loose += item->_fallItem && !item->_itemIsOverThePlate ? 1 : 0;
    }
    EXPECT_LE(loose, 3);
    rig.stepSeconds(60.0f);
    float drift = 0.0f;
    for (std::size_t i = 0; i < tower.size(); ++i) drift = std::max(drift, glm::length(tower[i]->node().position() - start[i]));
    EXPECT_LT(drift, 1e-3f);
    std::printf(
        "[ figures  ] %s: landing after <= %d frames, deepest overlap %.4f of %.3f, settled within "
        "%.3f s, offsets <= %.3f, tilt <= %.2f deg; %d loose of %zu, drift in 60 s %.6f\n",
        GetParam().name, worst.framesToLand, static_cast<double>(worst.overlap), static_cast<double>(2.0f * halfHeight(*tower.front())),
        static_cast<double>(worst.settleSeconds), static_cast<double>(worst.offset), static_cast<double>(worst.tilt), loose, tower.size(),
        static_cast<double>(drift));
}

INSTANTIATE_TEST_SUITE_P(Foods, Tower,
                         ::testing::Values(TowerCase{"GoldenPancake", 0, 1234}, TowerCase{"ThinPizza", 6, 77},
                                           TowerCase{"LatticePie", 3, 5}, TowerCase{"TallCookie", 16, 31}),
                         [](const auto& param) { return std::string(param.param.name); });

// Only the middle of a food bears weight: resting further out than that on the one below, an
// item tips off, as one dropped at the far end of the swing onto a stack leaning the other way
// does; nearer, it stays.
struct OffsetCase {
    float offset;
    bool fallsOff;
};

class LandingOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(LandingOffset, DecidesWhetherTheItemStays) {
    ItemRoundRig rig;
    for (int n = 1; n <= 8; ++n) {
        ASSERT_TRUE(rig.dropOver(-0.45f));
        ASSERT_TRUE(rig.waitForCount(n));
        rig.stepSeconds(0.5f);
    }
    ASSERT_EQ(rig.state(), states::gameplay_Scr) << "a stack leaning to one side still stands";
    // One that falls is gone past the depth limit before the wait ends: its loss is counted.
    int losses = 0;
    const auto listener = playableItemBehaviour::ItemOut.add([&] { ++losses; });
    ASSERT_TRUE(rig.dropOver(-0.45f + GetParam().offset));
    rig.stepSeconds(3.0f);
    playableItemBehaviour::ItemOut.remove(listener);
    EXPECT_EQ(losses, GetParam().fallsOff ? 1 : 0);
    EXPECT_EQ(rig.state(), GetParam().fallsOff ? states::continue_Scr : states::gameplay_Scr);
}

INSTANTIATE_TEST_SUITE_P(Offsets, LandingOffset,
                         ::testing::Values(OffsetCase{0.2f, false}, OffsetCase{0.45f, false}, OffsetCase{0.6f, true},
                                           OffsetCase{0.9f, true}),
                         [](const auto& param) { return "Offset" + std::to_string(static_cast<int>(param.param.offset * 100.0f)); });

// --- determinism ------------------------------------------------------------------------------

// Every item's pose as raw bits, oldest first.
std::vector<std::uint32_t> towerBits(ItemRoundRig& rig) {
    std::vector<std::uint32_t> bits;
    for (const playableItemBehaviour* item : rig.items()) {
        const engine::Vec3 p = item->node().position();
        const engine::Quat q = item->node().rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            std::uint32_t b;
            std::memcpy(&b, &v, sizeof b);
            bits.push_back(b);
        }
    }
    return bits;
}

std::vector<std::uint32_t> seededTower(std::uint64_t seed) {
    ItemRoundRig rig(seed);
    for (int n = 1; n <= 20; ++n) dropOnTop(rig, n);
    rig.stepSeconds(1.0f);
    return towerBits(rig);
}

TEST(Stacking, SameSeedReplaysTheSameTowerBitForBit) {
    const std::vector<std::uint32_t> first = seededTower(99);
    EXPECT_EQ(first.size(), 21u * 7u);
    EXPECT_EQ(seededTower(99), first);
    EXPECT_NE(seededTower(100), first) << "the seed decides where the items hang";
}

}  // namespace
}  // namespace items_test
