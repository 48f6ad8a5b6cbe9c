/*
 * Mirrors the internet monitor's last state onto a target node, at each change and each time this
 * component is enabled.
 */
#include "game/ui/onlineOnlyWidget.h"

#include "engine/core/node.h"
#include "game/services/deviceInternetController.h"

void onlineOnlyWidget::onCreate() {
    internetListener_ = deviceInternetController::InternetStateChange.add(this, [this] { follow(); });
}

void onlineOnlyWidget::onEnable() { follow(); }

void onlineOnlyWidget::onDestroy() { deviceInternetController::InternetStateChange.remove(internetListener_); }

void onlineOnlyWidget::follow() {
    const deviceInternetController* internet = deviceInternetController::instance.get();
    // Without a monitor the target is hidden, as if offline.
    if (target) target->setActive(internet && internet->lastState);
}
