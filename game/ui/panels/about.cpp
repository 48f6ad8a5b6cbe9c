/*
 * Fills in the version line and shows the link buttons when created, then opens links by using the
 * enum value as an index.
 */
#include "game/ui/panels/about.h"

#include "engine/core/node.h"
#include "engine/platform/device_info.h"
#include "game/services/webBrowser.h"
#include "game/ui/ExtensionMethods.h"

void about::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    const engine::DeviceInfo device = engine::queryDeviceInfo();
    if (appVersionText) appVersionText->setText(std::to_string(device.graphicsQualityLevel) + " - " + device.appVersion);
    // Reads the addresses once; links changed later need another call.
    showLinks();
}

void about::showLinks() {
    for (std::size_t i = 0; i < linkButtons.size(); ++i)
        if (linkButtons[i]) linkButtons[i]->setActive(!links[i].empty());
}

void about::openUrlGeneric(const std::string& theURL) { openWebAddress(theURL); }

void about::openLink(aboutLink link) {
    // The index is unchecked, so link must be one of the nine enumerators.
    const std::string& address = links[static_cast<std::size_t>(link)];
    if (!address.empty()) openUrlGeneric(address);
}
