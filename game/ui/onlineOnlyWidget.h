// Shows its target only while the internet monitor reports the device online: the slot of a
// button that needs a rewarded video, which cannot play offline. The button itself stays free
// to be shown and hidden by the screens; both must be on for it to appear.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

class onlineOnlyWidget : public engine::Component {
public:
    engine::Handle<engine::SceneNode> target;  // a child of this node

protected:
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void follow();

    engine::ListenerId internetListener_ = 0;
};
