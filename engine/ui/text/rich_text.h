// Rich-text markup as the game writes it in labels and log lines:
//   <color=NAME> or <color=#rrggbb> / <color=#rrggbbaa> ... </color>
//   <b> ... </b>
//   <size=N> ... </size>          N in UI units, 0 < N <= kMaxTagFontSize, digits with an
//                                 optional decimal part ("50", "12.5")
// Tags nest and close in order: a closing tag that does not match the innermost open tag,
// an unknown tag, a colour or size that does not parse (unknown name, bad hex, "0", "-5",
// "abc", "5000") are all kept as literal text, so a typo shows up on screen rather than
// silently swallowing text. Tags left open at the end apply to the end of the text.
// Tag and colour names are case-insensitive.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

inline constexpr float kMaxTagFontSize = 500.0f;

// A stretch of text in one style.
struct TextRun {
    std::size_t begin = 0;  // byte range in RichText::text
    std::size_t end = 0;
    std::optional<glm::vec4> colour;  // none: the label's own colour
    bool bold = false;
    std::optional<float> size;  // none: the label's own font size

    bool sameStyle(const TextRun& other) const { return colour == other.colour && bold == other.bold && size == other.size; }
};

struct RichText {
    std::string text;           // visible text, tags removed, UTF-8
    std::vector<TextRun> runs;  // cover `text` in order; none is empty; neighbours differ in style
};

RichText parseRichText(std::string_view markup);

// Text shown exactly as given (labels without rich text): one unstyled run.
RichText plainText(std::string_view text);

// The two above for a text that changes often (a score, a countdown): the parser keeps its
// result and its tag stack from one text to the next, so once they have held a text as long
// and as deeply tagged, reading another allocates nothing. A result stays valid until the
// next call.
class RichTextParser {
public:
    const RichText& parse(std::string_view markup);
    const RichText& plain(std::string_view text);

    // A tag open at some point of the text: the parser's working state.
    enum class TagKind { Colour, Bold, Size };
    struct OpenTag {
        TagKind kind;
        glm::vec4 colour{1.0f};
        float size = 0.0f;
    };

private:
    RichText out_;
    std::vector<OpenTag> openTags_;
};

// Colour of a <color=...> argument: #rrggbb, #rrggbbaa or a web colour name (aqua, black,
// blue, brown, cyan, darkblue, fuchsia, gray/grey, green, lightblue, lime, magenta, maroon,
// navy, olive, orange, purple, red, silver, teal, white, yellow) with the web's values.
std::optional<glm::vec4> parseTextColour(std::string_view value);

}  // namespace engine
