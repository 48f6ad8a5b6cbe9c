// The small notice that tells the player when progress stops being saved, and why ("the disk
// is full"), and again when saving works again; and, once, that a save that could not be read
// was kept aside, by the name it now has. It never blocks play: it lets the pointer through,
// shows for a few seconds and fades away; notices that come while one shows follow it.
#pragma once

#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group.h"

class saveNotice : public engine::Component {
public:
    static constexpr float m_shownSeconds = 5.0f;
    static constexpr float m_fadeSeconds = 0.5f;

    engine::Handle<engine::TextLabel> m_noticeText;
    engine::Handle<engine::UiGroup> m_noticeGroup;  // its alpha shows and hides the notice

    // The text on show, or empty when hidden.
    const std::string& shownText() const { return shown_; }

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void savingChange();
    void show(std::string text);
    void display(std::string text);
    void setAlpha(float alpha);

    engine::ListenerId savingListener_ = 0;
    std::string shown_;
    std::deque<std::string> waiting_;
    bool savingToldOf_ = false;
    float shownFor_ = 0.0f;
};
