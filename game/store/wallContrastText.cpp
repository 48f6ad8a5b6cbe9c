/*
 * Switches a node's labels between white and their designed colour each time the wall reports a
 * wallpaper.
 */
#include "game/store/wallContrastText.h"

#include "engine/core/node.h"
#include "game/store/wallController.h"

namespace {

// The node's first label that is not a rich one.
engine::TextLabel* plainLabelOf(const engine::SceneNode& node) {
    // The second cast passes over rich labels, so a node that has only those yields null.
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        auto* label = dynamic_cast<engine::TextLabel*>(&node.component(i));
        if (label && !dynamic_cast<engine::RichTextLabel*>(label)) return label;
    }
    return nullptr;
}

}  // namespace

void wallContrastText::onCreate() {
    wallListener_ = wallController::wallReady.add(this, [this] { _wallUpdated(); });
    _text = plainLabelOf(node());
    _textMeshPro = getComponent<engine::RichTextLabel>();
    if (_text) _originalColor = _text->colour();
    if (_textMeshPro) _originalColor = _textMeshPro->colour();
}

void wallContrastText::onDestroy() { wallController::wallReady.remove(wallListener_); }

void wallContrastText::_wallUpdated() {
    // Both labels get the same colour, and the contrast white has alpha 1, whatever the designed
    // alpha was.
    const glm::vec4 colour = wallController::wallContrast ? glm::vec4(1.0f) : _originalColor;
    if (_text) _text->setColour(colour);
    if (_textMeshPro) _textMeshPro->setColour(colour);
}
