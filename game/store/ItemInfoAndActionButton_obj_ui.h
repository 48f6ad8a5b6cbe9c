// On the store's info panel: its "itemChange" and "itemChangeReverse" animations call back
// ("changeItemInfo") in their middle, while the panel is out of sight, and the texts change.
#pragma once

#include "engine/core/component.h"

class ItemInfoAndActionButton_obj_ui : public engine::Component {
protected:
    void onCreate() override;
    void onStart() override;

private:
    void changeItemInfo();
};
