/*
 * Plays a push and a return on two values at once, the dolly's local z and the canvas's plane
 * distance. cameraBounce stops what is running and starts both through bounce, which chains the
 * return from the end of the push. Each value has its own task handle, so the two run side by
 * side. The rest values are read once in onCreate, so repeated bounces do not drift.
 */
#include "game/gameplay/cameraController.h"

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "game/ui/ExtensionMethods.h"
#include "game/ui/animationCurves.h"
#include "game/ui/genericCoroutines.h"

void cameraController::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    if (_cameraDollyTrans) _startedZpos = _cameraDollyTrans->localPosition().z;
    if (_UISpaceCamera) _startedPlaneDistance = _UISpaceCamera->planeDistance;
}

void cameraController::_stopAllCoroutines() {
    if (_animationCameraBounce.running()) stopTask(_animationCameraBounce);
    if (_animationPlanceDistanceBounce.running()) stopTask(_animationPlanceDistanceBounce);
}

void cameraController::cameraBounce() {
    _stopAllCoroutines();
    // With a rest z of -10 and the default settings, the dolly goes to -15 in 0.5 s and returns in
    // 1.5 s, while a plane distance of 10 goes to 15 and back.
    bounce(
        _animationCameraBounce, _startedZpos, _startedZpos - _bounceDistance, _actualZpos,
        [this] { return _cameraDollyTrans ? _cameraDollyTrans->localPosition().z : _startedZpos; }, [this](float z) { setDollyZ(z); });
    bounce(
        _animationPlanceDistanceBounce, _startedPlaneDistance, _startedPlaneDistance + _bounceDistance, _actualPlaneDistance,
        [this] { return _UISpaceCamera ? _UISpaceCamera->planeDistance : _startedPlaneDistance; },
        [this](float d) { setPlaneDistance(d); });
}

// Out from rest on easeInOut, then back from wherever the value is on easeOut, three times slower.
void cameraController::bounce(engine::TaskHandle& task, float rest, float pushed, float& returnStart, std::function<float()> current,
                              std::function<void(float)> apply) {
    animationCurves* curves = animationCurves::instance.get();
    if (!curves) return;
    // task and returnStart are captured by reference because the callback writes them after bounce
    // has returned, so callers must pass members, not locals.
    task = startTask(genericCoroutines::lerp<float>(genericCoroutines::between(rest, pushed), _bounceDuration, curves->easeInOut, apply,
                                                    [this, &task, &returnStart, rest, current, apply] {
                                                        stopTask(task);
                                                        animationCurves* c = animationCurves::instance.get();
                                                        if (!c) return;
                                                        // Read from the scene rather than assumed to equal
                                                        // pushed, so the return begins without a jump.
                                                        returnStart = current();
                                                        task = startTask(genericCoroutines::lerp<float>(
                                                            genericCoroutines::between(returnStart, rest), 3.0f * _bounceDuration,
                                                            c->easeOut, apply, [&task] { stopTask(task); }));
                                                    }));
}

// Keeps x and y as they are, since only the depth belongs to the bounce.
void cameraController::setDollyZ(float z) {
    if (!_cameraDollyTrans) return;
    engine::Vec3 p = _cameraDollyTrans->localPosition();
    p.z = z;
    _cameraDollyTrans->setLocalPosition(p);
}

void cameraController::setPlaneDistance(float distance) {
    if (_UISpaceCamera) _UISpaceCamera->planeDistance = distance;
}
