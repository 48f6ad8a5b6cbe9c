#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "content/scenes/item.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "tests/game/store/kitchen_fixture.h"

namespace {

// Records what a dropped food touches and which volumes it enters. Like the game's items it
// is pushed down until it first touches something and frozen in place three seconds later.
class Probe : public engine::Component {
public:
    std::vector<std::string> touched;
    std::vector<std::string> entered;

protected:
    // The push lasts while the touched list is empty, so any contact ends it, whatever its tag.
    // The constraints check makes the freeze happen once.
    void onFixedUpdate() override {
        auto* body = getComponent<engine::RigidBody>();
        if (!body) return;
        if (touched.empty()) body->addForce({0.0f, -300.0f, 0.0f});
        else if (engine().time().fixedTime() >= landedAt_ + 3.0 && body->constraints() == engine::Freeze::None)
            body->setConstraints(engine::Freeze::Position | engine::Freeze::RotationX | engine::Freeze::RotationY);
    }
    void onContactBegin(const engine::Contact& contact) override {
        // Must come before the push_back: an empty list is what marks the first contact, and the
        // three seconds count from that one.
        if (touched.empty()) landedAt_ = engine().time().fixedTime();
        touched.push_back(contact.other->tag());
    }
    void onTriggerEnter(engine::SceneNode& other) override { entered.push_back(other.tag()); }

private:
    double landedAt_ = 0.0;
};

bool has(const std::vector<std::string>& tags, const std::string& tag) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

// Where a food is let go, and whether it should end up out of play.
struct Drop {
    const char* where;
    engine::Vec3 position;
    bool out;
};
void PrintTo(const Drop& d, std::ostream* out) { *out << d.where; }

}  // namespace

class KitchenPhysics : public KitchenFixture {
protected:
    // The start-up fixture brings no physics of its own. This member is built before SetUp, so the
    // system is there when the scenes load.
    engine::PhysicsSystem physics{engine, content::stackingWorldSettings()};

    // A food with the body of the game's items (content/scenes/item.cpp), dropped from rest.
    Probe& drop(engine::Vec3 position) {
        engine::SceneNode& food = engine.activeScene()->createNode("food");
        food.setTag("pancake");
        food.setPosition(position);
        auto& body = food.addComponent<engine::RigidBody>();
        body.desc.mass = 10.0f;
        body.desc.linearDrag = 0.0f;
        body.desc.angularDrag = 0.05f;
        body.desc.collider.shape = engine::CylinderCollider{0.88f, 0.3f};
        body.desc.material = {0.5f, 0.35f, 0.0f};
        return food.addComponent<Probe>();
    }
};

class OffLimitVolume : public KitchenPhysics, public ::testing::WithParamInterface<Drop> {};

// The lists keep the whole fall, so a food that touches the plate and then slides off into the
// volume fails both checks.
TEST_P(OffLimitVolume, CatchesFoodsPastThePlateAndNeverThoseOnIt) {
    const Drop d = GetParam();
    startGame();
    Probe& food = drop(d.position);
    stepSeconds(3.0f);
    EXPECT_EQ(has(food.entered, "offLlimit"), d.out);
    EXPECT_EQ(has(food.touched, "plate"), !d.out);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, OffLimitVolume,
    ::testing::Values(Drop{"centre of the plate", {0.0f, 1.0f, 0.0f}, false}, Drop{"swing's right end", {0.45f, 1.0f, 0.0f}, false},
                      Drop{"swing's left end", {-0.45f, 1.0f, 0.2f}, false}, Drop{"past the rim onto the table", {2.4f, 1.0f, 0.0f}, true},
                      Drop{"past the table's end", {5.6f, 1.0f, 0.0f}, true}, Drop{"in front of the table", {0.0f, 1.0f, -3.6f}, true}));
