// A headless engine with a PhysicsSystem and a scene to put bodies in, and a component that
// writes every contact and trigger entry it receives into a shared journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_volume.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {

struct TouchJournal : Component {
    explicit TouchJournal(std::vector<std::string>* journal) : journal_(journal) {}

protected:
    void onContactBegin(const Contact& contact) override { journal_->push_back(node().name() + " touches " + contact.other->name()); }
    void onTriggerEnter(SceneNode& other) override { journal_->push_back(node().name() + " meets " + other.name()); }

private:
    std::vector<std::string>* journal_;
};

class ScenePhysics : public testing_support::EngineFixture {
protected:
    std::unique_ptr<PhysicsSystem> physics = std::make_unique<PhysicsSystem>(engine);
    std::vector<std::string> journal;

    void SetUp() override {
        engine.registerScene("physics", [](Scene&) {});
        engine.loadScene("physics");
    }
    void TearDown() override {
        engine.shutdown();
        physics.reset();
    }

    RigidBody& box(const std::string& name, const Vec3& position, const Vec3& halfExtents, BodyType type = BodyType::Dynamic) {
        SceneNode& n = engine.activeScene()->createNode(name);
        n.setLocalPosition(position);
        n.addComponent<TouchJournal>(&journal);
        auto& body = n.addComponent<RigidBody>();
        body.desc.type = type;
        body.desc.collider.shape = BoxCollider{halfExtents};
        return body;
    }
    // A wide static floor with its top at y = 0.
    RigidBody& ground() { return box("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 0.5f, 20.0f}, BodyType::Static); }

    void stepPhysicsSeconds(float seconds) { stepSeconds(seconds, GameTime::kFixedDeltaTime); }
};

}  // namespace engine::test
