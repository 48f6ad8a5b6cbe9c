// A text label. Rich-text tags (<color=...>, <b>, <size=N>) are read when richText is set.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {

class TextLabel : public Component {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    bool richText = true;

private:
    std::string text_;
};

}  // namespace engine
