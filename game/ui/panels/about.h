// The about panel: the version line (graphics quality level, " - ", the app's version) and the
// buttons of the configured web addresses; a button without an address is hidden.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text_label.h"
#include "game/ui/panels/aboutLinks.h"

class about : public engine::Component {
public:
    static inline engine::Handle<about> instance;

    engine::Handle<engine::TextLabel> appVersionText;
    std::array<std::string, kAboutLinkCount> links;  // the configured addresses, by aboutLink
    // The buttons of the addresses, by aboutLink.
    std::array<engine::Handle<engine::SceneNode>, kAboutLinkCount> linkButtons;

    // Opens the address in the system's browser (plain http and https only).
    void openUrlGeneric(const std::string& theURL);
    // Opens the address of the link, when it has one.
    void openLink(aboutLink link);
    // Shows exactly the buttons that have an address; done when created.
    void showLinks();

protected:
    void onCreate() override;
};
