// The strip at the top of the screen with an icon, a title and a close button. It slides in
// when a side panel or the store opens, names where the player is, and its close button leaves
// that section.
//
// A new slide stops the one still running, so a quick close-and-reopen never ends with the bar
// hidden under an open panel; `topbarOpen` is true while the bar is shown or sliding in, and
// false from the moment it starts sliding out.
//
// The component lives above `topBar_go`, so hiding the bar does not end its own slides.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"

class topBar : public engine::Component {
public:
    static inline engine::Handle<topBar> instance;

    engine::Handle<engine::LayoutRect> topbar_rt;  // taken from topBar_go when created
    engine::Handle<engine::UiImage> topBarIcon_image;
    engine::Handle<engine::TextLabel> topBarTitle_text;
    engine::Handle<engine::SceneNode> topBar_go;
    engine::AnimationCurve animCur_easeOut;
    engine::AnimationCurve animCur_bounce;
    std::vector<std::shared_ptr<engine::Sprite>> icons;  // by index: 6 panels, 7 store, 12 stats

    bool firstTimeOpen = true;  // the height is measured on the first slide
    float topbarHeight = 0.0f;
    bool topbarOpen = false;  // shown or sliding in

    static constexpr float kOffsetDuration = 0.2f;
    static constexpr float kSizeDuration = 0.4f;

    // Slides the bar in or out; a title given with `appear` also sets the title and icon.
    void topbarAppear(bool appear, const std::string& topBarTitle, int iconIndex);
    // An icon index outside `icons` keeps the icon as it was, with a log line.
    void updateTopbarInformation(const std::string& title, int iconIndex);
    // Leaves the store for home, or a side panel for where it was opened from.
    void closeSection();

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::TaskHandle offsetSlide_;
    engine::TaskHandle sizeSlide_;
};
