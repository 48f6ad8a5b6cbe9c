// One food item of a round: it appears with a bounce, swings from side to side at the round's
// item speed, drops on a tap or by itself after 16 turns, falls under an extra push of 300
// until it first touches the plate or the stack, reports that landing once (the next item is
// generated from it), freezes 3 s later, turns immovable 10 points later, and reports a loss
// when it falls into the off-limit volume. Below a depth of 10 it shrinks away.
//
// The item's node carries the "pancake" tag, a RigidBody (kinematic until the drop), an
// AnimationController with the triggers "_hurryUp", "down", "touchBase" and "wave", and two
// particle effects.
#pragma once

#include <cstdint>

#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/physics/body_desc.h"
#include "engine/physics/rigid_body.h"

namespace engine {
class ParticleEffect;
}

class playableItemBehaviour : public engine::Component {
public:
    static constexpr const char* kTag = "pancake";
    static constexpr const char* kPlateTag = "plate";
    static constexpr const char* kOffLimitTag = "offLlimit";
    static constexpr float kPushForce = 300.0f;  // downwards until the first touch
    static constexpr float kFreezeDelay = 3.0f;  // seconds of the physics clock after landing
    static constexpr std::int32_t kPointsToImmovable = 10;
    static constexpr float kDisappearDepth = -10.0f;
    static constexpr float kHurriedSpeed = 3.0f;

    // true when an item is created, false when it is dropped.
    static inline engine::Event<bool> PlayableItemFloating;
    // An item fell out of play.
    static inline engine::Event<> ItemOut;

    // The item's two effects, set by the template.
    struct partSys_class {
        engine::Handle<engine::ParticleEffect> velocityFall;  // played at the drop
        engine::Handle<engine::ParticleEffect> hit;           // played at the first touch
    };

    engine::Handle<engine::AnimationController> pancakeAnim;  // looked up when created
    engine::Handle<engine::RigidBody> _rigidBody;             // looked up when created
    engine::PhysicsMaterial _itemPhysicMaterial;              // this item's own copy, taken when created
    partSys_class partSys;
    float _timeToFreeze = 0.0f;  // physics-clock seconds
    float _posLlimit = 0.45f;    // the swing turns at x = +-0.45
    float _dropByTime_position = 0.0f;
    std::int32_t _sideChange = 0;
    std::int32_t _pointsToBeInactive = 0;
    std::int32_t foodNumber = 0;  // 1 for the round's first item
    bool _goRight = true;
    bool _fallItem = false;
    bool _hurryUp = false;
    bool _conitnueHappen = false;  // dropped before a continue screen: can no longer cause a loss
    bool _dropByTime = true;
    bool _nextItemReady = false;       // its landing has been counted
    bool _itemIsOverThePlate = false;  // frozen
    bool _outOfTheGame = false;
    bool foodOutOfGame = false;
    bool firstTouch = false;
    bool secTouch = false;
    engine::TaskHandle _animationCor;

    void dropByClick();
    // The static friction of the round in play (Gameplay::m_playableItemFriciton).
    void takeTheRoundsFriction();
    // Shrinks the item to nothing in 0.5 s, then destroys its node.
    void disappearFood();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onContactBegin(const engine::Contact& contact) override;
    void onTriggerEnter(engine::SceneNode& other) override;

private:
    bool atRest() const;
    void swing();
    void hurry();
    void countLanding();
    void scaleTween(engine::Vec3 from, engine::Vec3 to, const engine::AnimationCurve& curve, bool destroyAtEnd);
    void playEffect(const engine::Handle<engine::ParticleEffect>& effect);

    int stillSteps_ = 0;  // physics steps in a row without moving or turning
};
