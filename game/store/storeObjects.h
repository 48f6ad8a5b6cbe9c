// On the showroom node of the stand: when the stand's exit animation ends outside the food
// store (in the food store an exit only changes the food), the objects listed in the scene
// for it are destroyed and the node hides. The store shows the node again when it next puts
// an item on the stand.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"

class storeObjects : public engine::Component {
public:
    // The name of the event mark at the end of the stand's exit animation.
    static constexpr const char* kExitEndEvent = "storeObjectsExitAnimEnd";

    std::vector<engine::Handle<engine::SceneNode>> objectsOnStore;  // filled in the scene

    // The stand's animation calls this at the end of its exit.
    void storeObjectsExitAnimEnd();

protected:
    void onCreate() override;
};
