// Builds the kitchen table from its template when the start-up sequence asks for it
// (populatorManager::loadTable), and says so with tableReady while the game is still loading.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"

class tableController : public engine::Component {
public:
    // Raised once the table has been built, only if the screen is still loading_Scr.
    static inline engine::Event<> tableReady;

    // Set by the scene; an empty template builds a bare node.
    engine::Template _tablePrefab;
    engine::Handle<engine::SceneNode> _tableSceneParent;  // empty: the active scene's root
    engine::Handle<engine::SceneNode> _instantiatedTable;
    // The table's pose under its parent, fixed by the class.
    static constexpr engine::Vec3 _tablePosition{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vec3 _tableRotation{0.0f, 0.0f, 0.0f};  // Euler degrees
    static constexpr engine::Vec3 _tableScale{1.0f, 1.0f, 1.0f};

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void _instanteTable();
    engine::Task _instantiateTableCoroutine();

    engine::ListenerId loadListener_ = 0;
};
