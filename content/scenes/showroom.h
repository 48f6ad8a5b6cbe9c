// The store's showroom in the kitchen (node names in node_names.h): the stand beside the
// plate with the showroom model's parent and the purchase confetti, the camera's moves into
// the showroom on a node of its own, and the store selector's preview models.
#pragma once

#include <memory>

#include "engine/core/animator.h"
#include "engine/core/scene.h"
#include "game/store/ItemDetailsList.h"

namespace content {

struct Showroom {
    engine::Handle<engine::SceneNode> stand;
    engine::Handle<engine::AnimationController> standMoves;  // "storeDollyEntry", "storeDollyExit"
    engine::Handle<engine::SceneNode> objects;               // the showroom model goes here
    engine::Handle<engine::SceneNode> confetti;
    engine::Handle<engine::AnimationController> cameraMove;  // triggers "<store>_closeUp[Exit]"
    engine::Handle<engine::SceneNode> previewParent;         // in front of the camera
};

// After the kitchen: needs its camera rig and its "Kitchen" node.
Showroom buildShowroom(engine::Scene& scene);

// The selector's previews: three foods of different kinds stacked, and two rolls of wallpaper.
engine::Template foodPreviewTemplate(std::shared_ptr<const ItemDetailsList> foods);
engine::Template wallpaperPreviewTemplate(std::shared_ptr<const ItemDetailsList> walls);

}  // namespace content
