// The camera's punch at every counted landing: the dolly moves back along its local z and
// glides forward again, while the camera-space UI's plane distance grows and shrinks by the
// same amount so the UI plane keeps its depth in the world. A bounce that interrupts another
// starts again from the rest values read when the controller was created.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/ui/canvas.h"

class cameraController : public engine::Component {
public:
    static inline engine::Handle<cameraController> instance;

    float _bounceDuration = 0.5f;  // seconds of the push back; the return takes three times as long
    float _bounceDistance = 5.0f;  // world units
    float _startedZpos = 0.0f;
    float _startedPlaneDistance = 0.0f;
    float _actualZpos = 0.0f;
    float _actualPlaneDistance = 0.0f;
    engine::Handle<engine::SceneNode> _cameraDollyTrans;
    engine::Handle<engine::Canvas> _UISpaceCamera;  // camera-space canvas
    engine::TaskHandle _animationCameraBounce;
    engine::TaskHandle _animationPlanceDistanceBounce;

    void cameraBounce();
    void _stopAllCoroutines();

protected:
    void onCreate() override;

private:
    void bounce(engine::TaskHandle& task, float rest, float pushed, float& returnStart, std::function<float()> current,
                std::function<void(float)> apply);
    void setDollyZ(float z);
    void setPlaneDistance(float distance);
};
