#include "engine/ui/text/text_block.h"

namespace engine {

void TextBlock::setText(std::string_view text, TextMarkup markup) {
    if (text == text_ && markup == markup_) return;
    text_ = text;
    markup_ = markup;
    shaped_.reset();
    metrics_.reset();
    layout_.reset();
}

void TextBlock::setSettings(const TextLayoutSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    metrics_.reset();
    layout_.reset();
}

const ShapedText& TextBlock::shaped(const FontSet& fonts) {
    if (!shaped_ || shapedWith_ != &fonts) {
        shaped_ = shapeText(markup_ == TextMarkup::Rich ? parseRichText(text_) : plainText(text_), fonts);
        shapedWith_ = &fonts;
        metrics_.reset();
        layout_.reset();
    }
    return *shaped_;
}

const TextMetrics& TextBlock::measure(const FontSet& fonts) {
    const ShapedText& text = shaped(fonts);
    if (!metrics_) metrics_ = layout_ ? layout_->metrics : measureText(text, settings_);
    return *metrics_;
}

const TextLayout& TextBlock::layout(const FontSet& fonts, GlyphAtlas& atlas) {
    const ShapedText& text = shaped(fonts);
    if (!layout_ || laidOutIn_ != &atlas || layout_->atlasEpoch != atlas.epoch()) {
        layout_ = layoutText(text, settings_, atlas);
        laidOutIn_ = &atlas;
        metrics_ = layout_->metrics;
    }
    return *layout_;
}

}  // namespace engine
