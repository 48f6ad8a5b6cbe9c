// The item generator: makes each food item 1 unit above the last landing, from the food the
// player has chosen, and keeps the details of the food being played. Lives on the node of
// Gameplay. Only home, loading and play (with no item waiting) make items; the pause defers
// the request until play resumes; the continue and game-over screens make nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/sprite.h"
#include "game/store/ItemDetailsList.h"
#include "game/store/Types.h"

class Gameplay;

class PlayableItemsController : public engine::Component {
public:
    // The food being played, copied from the catalogue for every new item.
    struct PlayingItemsDetails {
        std::int32_t _id = 0;
        std::int32_t _price = 0;
        Types _type = Types::Pancake;
        std::string _name;
        std::string _description;
        std::shared_ptr<engine::Sprite> _avatar;
    };

    engine::Handle<Gameplay> m_gameplayController;  // on the same node, looked up when created
    PlayingItemsDetails _playingItemsDetails;
    // Set by the scene: the food catalogue and the item template.
    std::shared_ptr<const ItemDetailsList> _playableItemsListScriptableObject;
    std::vector<ItemDetails> _playableItemsList;  // taken from the catalogue when created
    engine::Template _playableItemPrefab;
    // The same food's look with no gameplay and no physics, for the store's stand: it never
    // raises the round's events.
    engine::Template _showroomItemPrefab;

    // Asks for the next item 1 unit above pancakeNextPosition; always records the height as
    // the last landing. A saved food choice outside the catalogue plays food 0 (and says so
    // in the log).
    void GenerateItem(float pancakeNextPosition);

protected:
    void onCreate() override;

private:
    const ItemDetails* foodToServe();
};
