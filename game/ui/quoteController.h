// The banner that flashes two short lines over the gameplay ("TIPS" / "UP!"). Until its
// animation exists it keeps and logs the last two lines, so callers can be checked.
#pragma once

#include <string>

#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/ui/text_label.h"

class quoteController : public engine::Component {
public:
    static inline engine::Handle<quoteController> instance;

    engine::Handle<engine::AnimationController> BGinfo_anim;  // trigger "intro"
    engine::Handle<engine::TextLabel> BGinfo_firstLine_text;
    engine::Handle<engine::TextLabel> BGinfo_secondLine_text;

    void BGinfo_Intro(std::string firstLine, std::string secondLine = {});

    const std::string& firstLine() const { return firstLine_; }
    const std::string& secondLine() const { return secondLine_; }

protected:
    void onCreate() override;

private:
    std::string firstLine_;
    std::string secondLine_;
};
