/*
 * Recolours one graphic whenever the wall reports a wallpaper.
 */
#include "game/store/wallContrastGlow.h"

#include "game/store/wallController.h"

void wallContrastGlow::onCreate() {
    wallListener_ = wallController::wallReady.add(this, [this] { _wallUpdated(); });
    _glow = getComponent<engine::Graphic>();
    if (_glow) _originalColor = _glow->colour();
}

void wallContrastGlow::onDestroy() { wallController::wallReady.remove(wallListener_); }

void wallContrastGlow::_wallUpdated() {
    // The colour is replaced whole, alpha included, so _contrastColor also sets how strong the
    // dark patch is.
    if (_glow) _glow->setColour(wallController::wallContrast ? _contrastColor : _originalColor);
}
