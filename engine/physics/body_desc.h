// What a body is made of: its motion type, collider, material, drag and frozen axes. A
// PhysicsWorld builds a body from a BodyDesc; the desc is copied and may be discarded.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class BodyType : std::uint8_t {
    Static,     // never moves; setting its pose teleports it
    Kinematic,  // moved only by its pose; pushes dynamic bodies, is pushed by nothing
    Dynamic,    // moved by gravity, forces and contacts
};

// Axes held still, in world space. Frozen axes keep their velocity at zero and frozen positions
// stay exactly where they were frozen, whatever pushes them.
enum class Freeze : std::uint8_t {
    None = 0,
    PositionX = 1 << 0,
    PositionY = 1 << 1,
    PositionZ = 1 << 2,
    RotationX = 1 << 3,
    RotationY = 1 << 4,
    RotationZ = 1 << 5,
    Position = PositionX | PositionY | PositionZ,
    Rotation = RotationX | RotationY | RotationZ,
    All = Position | Rotation,
};

constexpr Freeze operator|(Freeze a, Freeze b) { return static_cast<Freeze>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b)); }
constexpr bool isFrozen(Freeze set, Freeze axis) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(axis)) == static_cast<std::uint8_t>(axis);
}

// Two touching bodies use the average of their values. Static friction holds a contact that is
// not sliding; dynamic friction brakes one that is.
struct PhysicsMaterial {
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps all its speed
};

struct BoxCollider {
    glm::vec3 halfExtents{0.5f};
};

// Upright: its axis is the body's local Y. Two cylinders meeting face to face (axes within
// about 10 degrees) touch over their whole overlap from the first substep: the collider for
// stacked food.
struct CylinderCollider {
    float radius = 0.5f;
    float height = 1.0f;
};

// The hull of at least four points that span a volume. Its surface is rounded outwards by
// kConvexHullMargin.
struct ConvexHullCollider {
    std::vector<glm::vec3> points;
};

inline constexpr float kConvexHullMargin = 0.01f;

struct Collider {
    std::variant<BoxCollider, CylinderCollider, ConvexHullCollider> shape = BoxCollider{};
    // Centre of the shape in the body's frame. The centre of mass sits there too.
    glm::vec3 offset{0.0f};
};

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;  // used while dynamic; must be > 0
    // Velocity is multiplied by 1 / (1 + drag * dt) every step.
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    Collider collider;
    PhysicsMaterial material;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Freeze freeze = Freeze::None;
    // A trigger pushes nothing and is pushed by nothing; it only reports overlaps.
    bool isTrigger = false;
    // Returned with the body, for the caller's own bookkeeping (e.g. its scene node).
    std::uint64_t userValue = 0;
};

}  // namespace engine
