// One reward of the daily week: the day number, the amount on its label, and the button.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"

// Holds no behaviour: DailyRewards::PopulateList fills in an entry through the getters and
// attaches the claim to its button. Each getter returns a plain pointer that may be null, so test
// it at each use, as PopulateList does; an entry lacking a part still works with the rest.
class DailyRewardButton : public engine::Component {
public:
    engine::Handle<engine::UiImage> m_RewardLabelImage;
    engine::Handle<engine::Button> m_button;
    engine::Handle<engine::TextLabel> m_DayLabelText;
    engine::Handle<engine::TextLabel> m_RewardLabelText;
    engine::Handle<engine::UiGroup> m_canvasGroup;

    engine::UiImage* _RewardLabelImage() const { return m_RewardLabelImage.get(); }
    engine::Button* _button() const { return m_button.get(); }
    engine::TextLabel* _DayLabelText() const { return m_DayLabelText.get(); }
    engine::TextLabel* _RewardLabelText() const { return m_RewardLabelText.get(); }
    engine::UiGroup* _canvasGroup() const { return m_canvasGroup.get(); }
};
