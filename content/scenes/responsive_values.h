// Responsive values as the screen builders write them: a responsive member added to a node,
// with a record for the screens it names, so a layout reads as "in landscape, this".
//
//   responsive<ResponsiveRectTransform>(card, {{kLandscape, {.changeSize = true, .widthHeightSize = {1780, 0}}}});
//
// Records are given in order and a later one wins where both name a screen, so a record for
// all landscape screens can be followed by one for a single class.
//
// Add a member to a node that is shown: on a hidden node it is created, and captures, only
// when first shown, and a grid (which has no size watch) then waits for the next resize.
#pragma once

#include <initializer_list>
#include <utility>

#include "engine/core/node.h"
#include "game/responsive/ResponsiveMain.h"

namespace content::screens {

// The screens a record is for: an orientation, in every class or in one.
struct Screens {
    ResponsiveMain::OrientationType orientation = ResponsiveMain::OrientationType::portrait;
    ResponsiveMain::AspectRatioType only = ResponsiveMain::AspectRatioType::none;  // none: every class
};
inline constexpr Screens kLandscape{ResponsiveMain::OrientationType::landscape};
inline constexpr Screens kPortrait{ResponsiveMain::OrientationType::portrait};
inline constexpr Screens kTallPhone{ResponsiveMain::OrientationType::portrait, ResponsiveMain::AspectRatioType::aspect1959};
inline constexpr Screens kTablet{ResponsiveMain::OrientationType::portrait, ResponsiveMain::AspectRatioType::aspect43};
inline constexpr Screens kWidePortrait{ResponsiveMain::OrientationType::portrait, ResponsiveMain::AspectRatioType::aspect32_1610};

// Adds Member to the node (which captures the node's designed values), fills the records and
// applies them at once when the screen is already classified.
template <class Member>
Member& responsive(engine::SceneNode& node, std::initializer_list<std::pair<Screens, typename Member::NewParameters>> records) {
    using Aspect = ResponsiveMain::AspectRatioType;
    auto& member = node.addComponent<Member>();
    const std::pair<Aspect, typename Member::OrientationParameters*> sets[] = {{Aspect::aspect1959, &member.m_devices1959},
                                                                               {Aspect::aspect169, &member.m_devices169},
                                                                               {Aspect::aspect32_1610, &member.m_devices32_1610},
                                                                               {Aspect::aspect43, &member.m_devices43}};
    for (const auto& [screens, values] : records)
        for (const auto& [aspect, set] : sets)
            if (screens.only == Aspect::none || screens.only == aspect)
                (screens.orientation == ResponsiveMain::OrientationType::landscape ? set->_landscape : set->_portrait) = values;
    member.UpdateUI();
    return member;
}

}  // namespace content::screens
