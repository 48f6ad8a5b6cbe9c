// Fills the store's slide with one button per catalogue item, one a frame, so a long
// catalogue never stalls a frame. Button i spans s + i (w + s) to s + i (w + s) + w across and
// the slide's full height; the slide is s + n (w + s) wide. The item in use is highlighted and
// put on the stand.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/ui/layout_rect.h"

class gameStoreController;

class gameStorePopulator : public engine::Component {
public:
    engine::Handle<gameStoreController> GSC;          // on the same node
    engine::Handle<engine::SceneNode> productsSlide;  // set by the scene: the buttons' parent
    engine::Handle<engine::LayoutRect> productsSlide_RT;
    float thumbnailWidth = 320.0f;
    float spaceBetweenThumbnails = 30.0f;
    std::int32_t _selectedItem = 0;

    // Starts a filling; its first step runs at once. The store stops it when it closes.
    engine::TaskHandle startPopulation();

protected:
    void onCreate() override;

private:
    engine::Task populateStore();
};
