// The daily reward panel: the first screen once a whole day has passed since the last claim
// (by the server's clock). It shows the week's seven rewards, of which only the next unclaimed
// one can be taken; claiming goes through the notification pop-up, which pays and stores the
// claim. The count starts again when the panel is built on a Monday.
//
// The panel always has a way out (m_closeButton), and when nothing is left to claim it says
// when the next week starts (m_weekNoteText).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/serial/dotnet_date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"

class DailyRewards : public engine::Component {
public:
    static constexpr int kRewardsInAWeek = 7;
    static constexpr const char* kWeekNote = "All seven rewards are yours. A new week starts on Monday.";

    engine::Handle<engine::SceneNode> m_dailyRewardPanel;
    engine::Handle<engine::SceneNode> m_dailyRewardContent;
    engine::Template m_dailyRewarItem;  // one DailyRewardButton
    engine::Handle<engine::TextLabel> m_dayLabelText;
    bool m_listPopulated = false;
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<engine::TextLabel> m_weekNoteText;

    void ScreenChange();
    void DailyReward();
    void PopulateList(int t_itemsNumber);

    // The weekday of a date as the heading shows it: Monday 1 to Sunday 7.
    static int dayNumber(const engine::DotNetDateTime& date);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void claim(std::int32_t value);

    engine::ListenerId screenChangeListener_ = 0;
    engine::ListenerId closeListener_ = 0;
};
