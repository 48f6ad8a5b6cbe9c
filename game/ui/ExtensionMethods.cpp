/*
 * Places template copies in the scene and centres items in a scroll view. The shorter
 * InstantiateGameObject forms fill in a default pose and end in the full one, so a change there
 * reaches them all.
 */
#include "game/ui/ExtensionMethods.h"

engine::SceneNode& ExtensionMethods::InstantiateGameObject(engine::SceneNode& go, const engine::Template& ObjectToInstantiate,
                                                           engine::SceneNode* parentTranform) {
    return InstantiateGameObject(go, ObjectToInstantiate, parentTranform, engine::Vec3(0.0f), engine::Vec3(1.0f),
                                 engine::kIdentityRotation);
}

engine::SceneNode& ExtensionMethods::InstantiateGameObject(engine::SceneNode& go, const engine::Template& ObjectToInstantiate,
                                                           engine::SceneNode* parentTranform, const engine::Vec3& objectPosition) {
    return InstantiateGameObject(go, ObjectToInstantiate, parentTranform, objectPosition, engine::Vec3(1.0f), engine::kIdentityRotation);
}

engine::SceneNode& ExtensionMethods::InstantiateGameObject(engine::SceneNode& go, const engine::Template& ObjectToInstantiate,
                                                           engine::SceneNode* parentTranform, const engine::Vec3& objectPosition,
                                                           const engine::Vec3& objectScale, const engine::Quat& objectRotation) {
    // A node that has no engine yet falls back to the active one, which must then exist.
    engine::Engine& e = go.engine() ? *go.engine() : *engine::Engine::active();
    engine::SceneNode& copy = e.instantiate(ObjectToInstantiate, parentTranform);
    // The pose is local, so it is relative to the parent given to instantiate.
    copy.setLocalPosition(objectPosition);
    copy.setLocalScale(objectScale);
    copy.setLocalRotation(objectRotation);
    return copy;
}

void ExtensionMethods::centerItemInScroll(engine::LayoutRect& rt, const engine::LayoutRect& itemRectTransform,
                                          const engine::LayoutRect& viewportRectTransform) {
    // Kept because moving the left offset alone would also change the width; it is put back at the
    // end.
    const engine::Vec2 size = rt.sizeDelta();
    const float viewportWidth = viewportRectTransform.width();
    const float itemX = itemRectTransform.anchoredPosition().x;
    const float itemWidth = itemRectTransform.sizeDelta().x;
    // Shifts the content by half the viewport minus the item's centre. With a viewport 800 wide
    // and an item 200 wide at x 1000, the offset is -(600 + 100) = -700, which brings the item's
    // centre from 1100 to 400. Nothing is clamped: the same item at x 0 gives +300.
    rt.setOffsetMin({-((itemX - (viewportWidth - itemX)) * 0.5f + itemWidth * 0.5f), rt.offsetMin().y});
    rt.setSizeDelta(size);
}
