// The about panel: the version line (graphics quality level, " - ", the app's version) and the
// buttons of the configured web addresses; a button without an address is hidden.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text_label.h"
#include "game/services/webLinks.h"

class about : public engine::Component {
public:
    static inline engine::Handle<about> instance;

    engine::Handle<engine::TextLabel> appVersionText;
    std::array<std::string, 9> links;  // the configured addresses, in the order of WebLinks::kAboutNames
    // The buttons of the addresses, in the same order.
    std::array<engine::Handle<engine::SceneNode>, 9> linkButtons;

    // Opens the address in the system's browser (plain http and https only).
    void openUrlGeneric(const std::string& theURL);
    // Opens the address of the link at that position, when it has one.
    void openLink(std::size_t index);
    // Shows exactly the buttons that have an address; done when created.
    void showLinks();

protected:
    void onCreate() override;
};
