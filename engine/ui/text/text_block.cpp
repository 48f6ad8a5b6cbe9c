/*
 * Caches the steps from text to quads and redoes only what a change affects. New text clears the
 * shaping mark, and the next shaping then drops the measurements and layout as well; new settings
 * drop only those two and keep the glyphs.
 */
#include "engine/ui/text/text_block.h"

namespace engine {

void TextBlock::setText(std::string_view text, TextMarkup markup) {
    if (text == text_ && markup == markup_) return;
    text_.assign(text);
    markup_ = markup;
    shapedWith_ = nullptr;
}

void TextBlock::setSettings(const TextLayoutSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    measured_ = false;
    laidOutIn_ = nullptr;
}

const ShapedText& TextBlock::shaped(const FontSet& fonts) {
    // Fonts are compared by address, so a different set means shaping again.
    if (shapedWith_ != &fonts) {
        shapeText(markup_ == TextMarkup::Rich ? parser_.parse(text_) : parser_.plain(text_), fonts, shaped_);
        shapedWith_ = &fonts;
        measured_ = false;
        laidOutIn_ = nullptr;
    }
    return shaped_;
}

const TextMetrics& TextBlock::measure(const FontSet& fonts) {
    const ShapedText& text = shaped(fonts);
    if (!measured_) {
        metrics_ = laidOutIn_ ? layout_.metrics : layouter_.measure(text, settings_);
        measured_ = true;
    }
    return metrics_;
}

const TextLayout& TextBlock::layout(const FontSet& fonts, GlyphAtlas& atlas) {
    const ShapedText& text = shaped(fonts);
    // A new epoch means the atlas was cleared, so the cached texture coordinates no longer hold.
    if (laidOutIn_ != &atlas || layout_.atlasEpoch != atlas.epoch()) {
        layouter_.layout(text, settings_, atlas, layout_);
        laidOutIn_ = &atlas;
        metrics_ = layout_.metrics;
        measured_ = true;
    }
    return layout_;
}

}  // namespace engine
