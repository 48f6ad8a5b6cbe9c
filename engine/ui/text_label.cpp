/*
 * Copies a label's public fields into its text block whenever it is measured or drawn, so changing
 * a field needs no notification. The block works out what has to be laid out again, and draw()
 * hands its quads to the painter.
 */
#include "engine/ui/text_label.h"

#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_painter.h"

namespace engine {

const FontSet& uiFonts() {
    static const FontSet fonts = FontSet::loadGameFonts();
    return fonts;
}

const FontSet& uiBoldFonts() {
    static const FontSet fonts = FontSet::loadGameFontsBold();
    return fonts;
}

TextBlock& TextLabel::block() const {
    const auto* rect = getComponent<LayoutRect>();
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    // Only measure() can get here without a rectangle, as draw() returns first.
    settings.boxSize = rect ? rect->size() : Vec2(0.0f);
    settings.horizontalAlignment = horizontalAlignment;
    settings.verticalAlignment = verticalAlignment;
    settings.wrap = wrap;
    settings.verticalOverflow = verticalOverflow;
    settings.lineSpacing = lineSpacing;
    // Alpha and tint are applied when drawing, so fading a label never lays it out again.
    settings.colour = glm::vec4(glm::vec3(colour()), 1.0f);
    settings.pixelsPerUnit = pixelsPerUnit_;
    settings.bestFit = bestFit;
    settings.minFontSize = minFontSize;
    settings.maxFontSize = maxFontSize;
    block_.setText(text_, richText ? TextMarkup::Rich : TextMarkup::Plain);
    block_.setSettings(settings);
    return block_;
}

TextMetrics TextLabel::measure() const { return block().measure(fontSet()); }

void TextLabel::draw(UiPainter& painter) const {
    const auto* rect = getComponent<LayoutRect>();
    if (!rect || text_.empty()) return;
    // Must come before block(), which copies this value into the settings.
    pixelsPerUnit_ = painter.pixelsPerUnit();
    const TextLayout& layout = block().layout(fontSet(), painter.atlas());
    // Label and tint alpha multiply: 0.5 and 0.5 draw text at 0.25.
    painter.drawText(layout, rect->rect().min, tint() * glm::vec4(1.0f, 1.0f, 1.0f, colour().a));
}

}  // namespace engine
