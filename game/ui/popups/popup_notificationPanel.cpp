/*
 * Passes the window's animation event to the manager, if there is one.
 */
#include "game/ui/popups/popup_notificationPanel.h"

#include "game/ui/popups/popup_notificationManager.h"

void popup_notificationPanel::popupIsGone() {
    if (popup_notificationManager* manager = popup_notificationManager::instance.get()) manager->popupIsGone();
}
