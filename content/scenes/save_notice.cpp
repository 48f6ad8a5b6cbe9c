// The save notice: a dark pill high on the screen, above every other layer, that never catches
// the pointer, so play goes on under it.
#include "content/scenes/responsive_values.h"
#include "content/scenes/round_screens_parts.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/ui/ui_group.h"
#include "game/responsive/ResponsiveRectTransform.h"
#include "game/responsive/ResponsiveText.h"
#include "game/ui/saveNotice.h"

namespace content::screens {

void buildSaveNotice(engine::SceneNode& overlay) {
    engine::LayoutRect& layer = node(overlay, "SaveNotice", filling());
    auto& group = layer.node().addComponent<engine::UiGroup>();
    group.setBlocksInput(false);
    group.setInteractable(false);
    // Under the coin counter, clear of the tower and of the buttons and hint at the bottom.
    engine::LayoutRect& pill = node(layer.node(), "Pill", at({0.5f, 1.0f}, {0, -420}, {980, 110}));
    backing(pill, sprites().pill, hex(0x2a160e, 0.9f), 0.2f);
    // In landscape the pill is wider and its words larger, between the coin counter and the
    // video offer; only the layer fades, so the pill carries its values itself.
    responsive<ResponsiveRectTransform>(pill.node(), {{kLandscape, {.changeSize = true, .widthHeightSize = {1500, 130}}}});
    auto& notice = layer.node().addComponent<saveNotice>();
    notice.m_noticeGroup = &group;
    engine::TextLabel& label = text(node(pill.node(), "Text", filling(20)), "", {.size = 38, .colour = kCream});
    label.richText = false;  // a reason from the system is shown as written
    label.wrap = true;       // a file's name makes a long notice: two lines
    label.bestFit = true;
    label.minFontSize = 26.0f;
    label.maxFontSize = 38.0f;
    responsive<ResponsiveText>(label.node(), {{kLandscape, {.changeFontSize = true, .fontSize = 54}}});
    notice.m_noticeText = &label;
}

}  // namespace content::screens
