// A text label. Rich-text tags (<color=...>, <b>, <size=N>) are read when richText is set;
// without it the text is shown exactly as written. The text is laid out in the node's
// layout rectangle (wrapped at its width, aligned in it) and is shaped and laid out again
// only when the text, the settings or the rectangle change.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text/text_block.h"

namespace engine {

// The game's fonts, loaded once on first use and shared by every label.
const FontSet& uiFonts();
// The game's fonts with every style bold, for labels whose text code sets (a title, a count).
const FontSet& uiBoldFonts();

class TextLabel : public Graphic {
public:
    const std::string& text() const { return text_; }
    // Copied into the label's own buffer, which keeps its size: a label whose text changes
    // every few frames (a score) allocates nothing once it has held a text as long.
    void setText(std::string_view text) { text_.assign(text); }
    bool richText = true;

    // The faces to draw with; null for the game's fonts (uiFonts()). Must outlive the label.
    const FontSet* fonts = nullptr;
    float fontSize = 14.0f;  // UI units; a <size> tag overrides it for its part of the text
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;  // off: lines run past the rectangle's width
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    float lineSpacing = 1.0f;
    // The largest size from minFontSize to maxFontSize at which the text fits the rectangle.
    bool bestFit = false;
    float minFontSize = 10.0f;
    float maxFontSize = 40.0f;

    // Preferred width (widest line, unwrapped) and height (wrapped at the current width) in
    // UI units, for fitters and layout groups. Nothing is rasterised.
    TextMetrics measure() const;

    void draw(UiPainter& painter) const override;

private:
    TextBlock& block() const;
    const FontSet& fontSet() const { return fonts ? *fonts : uiFonts(); }

    std::string text_;
    mutable TextBlock block_;
    // Screen pixels per UI unit at the last draw; measuring uses the same value so the two
    // never lay the text out twice over.
    mutable float pixelsPerUnit_ = 1.0f;
};

// The kind of label the game styles with tags (combo counter, point pop-ups): a TextLabel
// of its own type, so screens can tell the two apart.
class RichTextLabel : public TextLabel {};

}  // namespace engine
