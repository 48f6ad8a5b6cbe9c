/*
 * Each frame, casts five rays down from the parent's position and rests the node on the highest
 * hit; with no hit, no parent or no physics service it stays where it was.
 */
#include "game/gameplay/crownRest.h"

#include <array>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/physics_system.h"

void crownRest::onLateUpdate() {
    engine::SceneNode* place = node().parent();
    engine::PhysicsSystem* physics = engine().service<engine::PhysicsSystem>();
    if (!place || !physics) return;
    const engine::Vec3 origin = place->position();
    // The centre and four points of the foot's ring: a pile may leave a gap under the middle.
    constexpr std::array<engine::Vec3, 5> kRays{
        {{0.0f, 0.0f, 0.0f}, {kFootRadius, 0.0f, 0.0f}, {-kFootRadius, 0.0f, 0.0f}, {0.0f, 0.0f, kFootRadius}, {0.0f, 0.0f, -kFootRadius}}};
    std::optional<float> support;
    for (const engine::Vec3& offset : kRays)
        if (const auto hit = physics->world().raycast(origin + offset, {0.0f, -1.0f, 0.0f}, kReach))
            if (!support || hit->point.y > *support) support = hit->point.y;
    if (!support) return;
    // Turns a world height into a local one, which holds while the parent is neither rotated nor
    // scaled: support at 4 under a parent at 5 gives -1 plus kFootBelowOrigin.
    node().setLocalPosition({0.0f, *support + kFootBelowOrigin - origin.y, 0.0f});
}
