// Builds the kitchen wall from its template and puts a wallpaper of the catalogue on it.
//
// The start-up sequence asks for the wall once (populatorManager::loadWall); the wall is built
// under _wallSceneParent with the fixed pose below and, one frame later, shows the saved
// wallpaper. The store calls updateWallTexture() to preview wallpapers and to restore the
// chosen one. wallReady is raised after every wallpaper applied, at start-up or later, and
// wallContrast tells the texts over the wall whether to turn white (wallContrastText).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/render/scene/mesh_renderer.h"
#include "game/store/ItemDetailsList.h"

class wallController : public engine::Component {
public:
    static inline engine::Event<> wallReady;
    // True while the wallpaper on the wall is a dark one (its _uiContrast).
    static inline bool wallContrast = false;

    // Set by the scene. The default template is a bare wall: a surface with no model.
    engine::Template _wallPrefab = bareWallTemplate();
    engine::Handle<engine::SceneNode> _wallSceneParent;  // empty: the active scene's root
    engine::Handle<engine::MeshRenderer> _wallRenderer;  // the first renderer of the built wall
    engine::Handle<engine::SceneNode> _instantiatedWall;
    // The wall's pose under its parent, fixed by the class; the wall model is made for it.
    static constexpr engine::Vec3 _wallPosition{-0.185142f, 74.5f, 1.6f};
    static constexpr engine::Vec3 _wallRotation{-270.0f, 0.0f, -180.0f};  // Euler degrees
    static constexpr engine::Vec3 _wallScale{15.7933f, 15.7933f, 15.7933f};
    std::shared_ptr<const ItemDetailsList> _wallpapersListScriptableObject;  // set by the scene
    std::vector<ItemDetails> _wallpapersItemsList;                           // taken from the catalogue when created
    engine::Template _wallpaperRollPrefab;                                   // the showroom's roll, for the store

    // Puts wallpaper itemIndex (its catalogue id) on the wall, sets wallContrast from it and
    // raises wallReady. An id outside the catalogue shows wallpaper 0 instead and logs it;
    // with an empty catalogue the wall keeps its look. wallReady is raised in every case, so
    // a bad save never stalls the start-up sequence. Before the wall exists only the flag
    // and the event take effect.
    void updateWallTexture(int itemIndex);

    static engine::Template bareWallTemplate();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void _instanteWall();
    engine::Task _instantiateWallCoroutine();

    engine::ListenerId loadListener_ = 0;
};
