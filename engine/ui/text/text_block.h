// A label's text kept shaped and laid out until something it depends on changes, so an
// unchanged label costs nothing per frame, and a changed one reuses the buffers of the last
// text: a score counting up allocates nothing once it has shown as many digits. This is the
// piece a text widget holds. The font set it is used with must outlive it (the shaped glyphs
// point at its faces).
//
//   block.setText(label.text);             // cheap when the text is unchanged
//   block.setSettings(settingsFromWidget);  // likewise
//   const TextLayout& layout = block.layout(fonts, atlas);
//   for (const GlyphQuad& quad : layout.quads) spriteBatch.add(...);
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_layout.h"

namespace engine {

enum class TextMarkup { Rich, Plain };

class TextBlock {
public:
    void setText(std::string_view text, TextMarkup markup = TextMarkup::Rich);
    void setSettings(const TextLayoutSettings& settings);

    const std::string& text() const { return text_; }
    const TextLayoutSettings& settings() const { return settings_; }

    // Sizes for layout fitters, without rasterising anything.
    const TextMetrics& measure(const FontSet& fonts);
    // Laid out again only after a change of text, settings, font set or atlas epoch. The
    // reference stays valid until the next call on this block.
    const TextLayout& layout(const FontSet& fonts, GlyphAtlas& atlas);

private:
    const ShapedText& shaped(const FontSet& fonts);

    std::string text_;
    TextMarkup markup_ = TextMarkup::Rich;
    TextLayoutSettings settings_;
    RichTextParser parser_;
    ShapedText shaped_;
    const FontSet* shapedWith_ = nullptr;  // null: not shaped since the text changed
    TextLayouter layouter_;
    TextMetrics metrics_;
    bool measured_ = false;
    TextLayout layout_;
    const GlyphAtlas* laidOutIn_ = nullptr;  // null: not laid out since the last change
};

}  // namespace engine
