#include "game/gameplay/playableItemBehaviour.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/particles/particle_effect.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/gameplay/cameraController.h"
#include "game/services/musicController.h"
#include "game/ui/animationCurves.h"
#include "game/ui/genericCoroutines.h"
#include "game/ui/quoteController.h"

namespace {

constexpr int kHurryUpTurns = 6;
constexpr int kFastHurryTurns = 11;
constexpr int kDropByTimeTurns = 16;
constexpr float kScaleSeconds = 0.5f;
// Frozen in place once landed; only a turn about z (the view axis) stays free.
constexpr engine::Freeze kLandedFreeze = engine::Freeze::Position | engine::Freeze::RotationX | engine::Freeze::RotationY;
// Slower than this, moving and turning, a landed item counts as still: well under the speeds of
// one that has started to tip or fall, well over the creep of one settling on the stack.
constexpr float kRestingSpeed = 0.2f;
constexpr float kRestingSpin = 0.5f;  // radians per second
// An item knocked upwards is still for a step or two at the top of its flight; still for this
// many physics steps in a row (0.2 s), it rests.
constexpr int kRestingSteps = 10;

bool isSupport(const engine::SceneNode& other) {
    return other.compareTag(playableItemBehaviour::kTag) || other.compareTag(playableItemBehaviour::kPlateTag);
}

// Without the shared curves (a scene made without them) a tween runs straight.
engine::AnimationCurve sharedCurve(engine::AnimationCurve animationCurves::*curve) {
    const animationCurves* curves = animationCurves::instance.get();
    return curves ? curves->*curve : engine::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace

// ---- Life -------------------------------------------------------------------------------------

void playableItemBehaviour::onCreate() {
    _rigidBody = getComponent<engine::RigidBody>();
    pancakeAnim = getComponent<engine::AnimationController>();
    PlayableItemFloating.raise(true);
    _pointsToBeInactive = Gameplay::m_gamePoints + kPointsToImmovable;
    if (_rigidBody) _itemPhysicMaterial = _rigidBody->material();
}

void playableItemBehaviour::onStart() {
    engine::Random& random = engine().random();
    _dropByTime_position = random.range(-(_posLlimit - 0.1f), _posLlimit - 0.1f);
    if (random.range(0, 2) == 0) _goRight = false;
    takeTheRoundsFriction();
    scaleTween(engine::Vec3(0.0f), engine::Vec3(1.0f), sharedCurve(&animationCurves::bounce), false);
}

void playableItemBehaviour::onUpdate() {
    if (_outOfTheGame) return;
    if (node().localPosition().y < kDisappearDepth) {
        disappearFood();
        _outOfTheGame = true;
    }
    // A landed item that tipped off the stack is still falling, from a tall tower for seconds:
    // holding it there would hang it in mid-air and hide the loss, so it is held once it rests.
    if (Gameplay::m_gamePoints >= _pointsToBeInactive && _rigidBody && atRest()) _rigidBody->setKinematic(true);
    // What was stacked or falling when the round was lost cannot cost a second continue; the
    // item still hanging is the one the player goes on with, so its own miss is a loss.
    if (_fallItem && genericTools::stateCheck(states::continue_Scr)) _conitnueHappen = true;
    if (_nextItemReady && engine().time().fixedTime() > static_cast<double>(_timeToFreeze) &&
        !genericTools::stateCheck(states::gameOver_Scr) && !_itemIsOverThePlate && !foodOutOfGame && atRest()) {
        if (_rigidBody) _rigidBody->setConstraints(kLandedFreeze);
        _itemIsOverThePlate = true;
    }
    if (_fallItem || !genericTools::stateCheck(states::gameplay_Scr)) return;
    swing();
    if (_sideChange >= kHurryUpTurns) hurry();
}

bool playableItemBehaviour::atRest() const { return !_rigidBody || _rigidBody->isKinematic() || stillSteps_ >= kRestingSteps; }

void playableItemBehaviour::onFixedUpdate() {
    if (!_rigidBody) return;
    if (!firstTouch) _rigidBody->addForce({0.0f, -kPushForce, 0.0f});
    const bool still = glm::length(_rigidBody->velocity()) < kRestingSpeed && glm::length(_rigidBody->angularVelocity()) < kRestingSpin;
    stillSteps_ = still ? stillSteps_ + 1 : 0;
}

// ---- Swing and drop ---------------------------------------------------------------------------

void playableItemBehaviour::swing() {
    engine::SceneNode& self = node();
    const float step = Gameplay::m_itemVelocity * engine().time().deltaTime() * (_goRight ? 1.0f : -1.0f);
    self.setPosition(self.position() + self.rotation() * engine::Vec3(step, 0.0f, 0.0f));
    if (self.localPosition().x > _posLlimit && _goRight) {
        _goRight = false;
        ++_sideChange;
    }
    if (self.localPosition().x < -_posLlimit && !_goRight) {
        _goRight = true;
        ++_sideChange;
    }
}

void playableItemBehaviour::hurry() {
    if (!_hurryUp) {
        if (pancakeAnim) pancakeAnim->setTrigger("_hurryUp");
        _hurryUp = true;
    }
    if (_sideChange >= kFastHurryTurns && pancakeAnim && pancakeAnim->speed == 1.0f) {
        pancakeAnim->speed = kHurriedSpeed;
        if (quoteController* banner = quoteController::instance.get()) banner->BGinfo_Intro("Hurry", "up!");
    }
    if (_sideChange < kDropByTimeTurns || !_dropByTime) return;
    const float x = node().localPosition().x;
    if ((_goRight && _dropByTime_position > 0.0f && x > _dropByTime_position) ||
        (!_goRight && _dropByTime_position < 0.0f && x < _dropByTime_position)) {
        dropByClick();
        _dropByTime = false;
    }
}

void playableItemBehaviour::takeTheRoundsFriction() {
    _itemPhysicMaterial.staticFriction = Gameplay::m_playableItemFriciton;
    if (_rigidBody) _rigidBody->setMaterial(_itemPhysicMaterial);
}

void playableItemBehaviour::dropByClick() {
    if (_fallItem) return;  // a tap just after the automatic drop
    if (musicController* music = musicController::instance.get()) music->pancakeDownSE();
    if (pancakeAnim) pancakeAnim->speed = 1.0f;
    if (_rigidBody) _rigidBody->setKinematic(false);
    _fallItem = true;
    PlayableItemFloating.raise(false);
    if (pancakeAnim) pancakeAnim->setTrigger("down");
    playEffect(partSys.velocityFall);
}

// ---- Landing and loss -------------------------------------------------------------------------

void playableItemBehaviour::onContactBegin(const engine::Contact& contact) {
    engine::SceneNode& other = *contact.other;
    if (other.compareTag(kTag) && firstTouch && !secTouch) {
        const auto* newer = other.getComponent<playableItemBehaviour>();
        if (newer && newer->foodNumber > foodNumber) {
            if (pancakeAnim) pancakeAnim->setTrigger("wave");
            secTouch = true;
        }
    }
    // A hanging item brushed by a bouncing one has not landed: only a dropped item can.
    if (!_fallItem || !isSupport(other)) return;
    if (!firstTouch) {
        if (pancakeAnim) pancakeAnim->setTrigger("touchBase");
        firstTouch = true;
        playEffect(partSys.hit);
    }
    if (!foodOutOfGame && !_nextItemReady && (genericTools::stateCheck(states::gameplay_Scr) || Gameplay::pausedNow())) countLanding();
}

void playableItemBehaviour::countLanding() {
    if (cameraController* camera = cameraController::instance.get()) camera->cameraBounce();
    if (musicController* music = musicController::instance.get()) music->pancakeImpactSE();
    Gameplay::_populatePlateList.raise(true, &node());
    _nextItemReady = true;
    _timeToFreeze = static_cast<float>(engine().time().fixedTime()) + kFreezeDelay;
    if (PlayableItemsController* generator = Gameplay::m_playableItemsController.get()) generator->GenerateItem(node().localPosition().y);
}

void playableItemBehaviour::onTriggerEnter(engine::SceneNode& other) {
    if (!other.compareTag(kOffLimitTag)) return;
    if (!foodOutOfGame && _fallItem && !_conitnueHappen) {
        // During the pause the item is out all the same; the round learns of it when play resumes.
        if (genericTools::stateCheck(states::gameplay_Scr)) {
            foodOutOfGame = true;
            ItemOut.raise();
        } else if (Gameplay::pausedNow()) {
            foodOutOfGame = true;
        }
    }
    Gameplay::_populatePlateList.raise(false, &node());
}

// ---- Scale ------------------------------------------------------------------------------------

void playableItemBehaviour::disappearFood() {
    scaleTween(engine::Vec3(1.0f), engine::Vec3(0.0f), sharedCurve(&animationCurves::easeOut), true);
}

void playableItemBehaviour::scaleTween(engine::Vec3 from, engine::Vec3 to, const engine::AnimationCurve& curve, bool destroyAtEnd) {
    stopTask(_animationCor);
    engine::SceneNode* self = &node();
    _animationCor =
        startTask(genericCoroutines::lerp<engine::Vec3>([from, to](float t) { return engine::lerpUnclamped(from, to, t); }, kScaleSeconds,
                                                        curve, [self](engine::Vec3 scale) { self->setLocalScale(scale); },
                                                        [self, destroyAtEnd] {
                                                            if (destroyAtEnd) self->engine()->destroy(*self);
                                                        }));
}

void playableItemBehaviour::playEffect(const engine::Handle<engine::ParticleEffect>& effect) {
    if (effect) effect->play();
}
