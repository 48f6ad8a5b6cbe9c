// A slide button of the store: the item's thumbnail, its price with a coin (or "Got it!"), a
// highlight frame on the item looked at and a check on the item in use. A tap browses to it.
//
// Children of the button template, by position: 0 the card, 1 the thumbnail, 2 the price
// group (its child 0 the coin, child 1 the price label with its width fitter), 3 the
// highlight (its first image the frame), 4 the in-use check.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"

class storeItemButton : public engine::Component {
public:
    static constexpr const char* kOwnedText = "Got it!";

    std::int32_t btnIndex = 0;
    std::int32_t _itemId = 0;
    engine::Handle<engine::Button> buttonComp;
    // Set by the template.
    engine::Handle<engine::SceneNode> coinIcon;
    engine::Handle<engine::UiImage> highlightImage;
    engine::Handle<engine::UiImage> usingItemIdentifierCircle;
    engine::Handle<engine::RawImage> thumbnail;
    engine::Handle<engine::TextLabel> priceText;

    // The price label's width fitter (child 2, child 1).
    engine::SizeFitter* priceFitter() const;
    // "Got it!" without the coin, the label refitted to it.
    void showOwned();
    // The highlight frame: the first image under child 3.
    static engine::UiImage* highlightOf(engine::SceneNode& button);

protected:
    void onStart() override;
    void onDestroy() override;

private:
    void movingItems_next();
    engine::ListenerId clickListener_ = 0;
};
