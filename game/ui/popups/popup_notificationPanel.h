// On the pop-up's window: its exit animation ends here (an animation event) and forwards to the
// manager.
#pragma once

#include "engine/core/component.h"

class popup_notificationPanel : public engine::Component {
public:
    void popupIsGone();
};
