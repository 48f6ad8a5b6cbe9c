/*
 * Keeps one shared classification of the screen and has components re-apply their values when it
 * changes. classify() stores the size, orientation and aspect class, then raises the event whose
 * listeners call apply(). Each component compares its own _actualSize with the screen to tell
 * whether it is up to date.
 */
#include "game/responsive/ResponsiveMain.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/platform/device_info.h"

void ResponsiveMain::onCreate() {
    capture();
    // Registered before classify() below, so the first component hears its own raise. Later ones
    // return at the next line and apply in onUpdate().
    listener_ = OnResponsiveSet.add(this, [this] { apply(); });
    if (_aspectRatio != AspectRatioType::none) return;
    _deviceIs_android = false;  // a desktop or browser build
    const std::string family = engine::queryDeviceInfo().operatingSystemFamily;
    if (family == "MacOSX" || family == "Windows") _deviceType = 0;
    classify();
}

void ResponsiveMain::onDestroy() { OnResponsiveSet.remove(listener_); }

void ResponsiveMain::onUpdate() {
    const glm::ivec2 screen = engine::Screen::currentSize();
    // After one component has classified a new size, the raise has updated _actualSize in the
    // others, so they stop here.
    if (_actualSize == glm::vec2(screen)) return;
    // Created since the last change: only this one has yet to apply. A grid too, which watches
    // no size: in the one-raise-per-change order no neighbour's first-frame raise reaches it.
    if (screen == classifiedSize_) {
        apply();
        return;
    }
    if (!watchesSize()) return;
    classify();  // every component applies, this one included
    engine::debugLog("update ui");
}

void ResponsiveMain::apply() {
    // Takes the classified size, not a fresh reading, so the mark matches the class the values
    // were chosen for.
    _actualSize = glm::vec2(classifiedSize_);
    UpdateUI();
}

ResponsiveMain::OrientationType ResponsiveMain::CalculateOrientation() { return orientationOf(engine::Screen::currentSize()); }

ResponsiveMain::AspectRatioType ResponsiveMain::CalculateAspectRatio() {
    return aspectRatioOf(engine::Screen::currentSize(), _orientation);
}

ResponsiveMain::OrientationType ResponsiveMain::orientationOf(glm::ivec2 screen) {
    return screen.y < screen.x ? OrientationType::landscape : OrientationType::portrait;
}

ResponsiveMain::AspectRatioType ResponsiveMain::aspectRatioOf(glm::ivec2 screen, OrientationType orientation) {
    const float w = static_cast<float>(screen.x);
    const float h = static_cast<float>(screen.y);
    // Short side over long side: 1080 x 1920 and 1920 x 1080 both give 0.5625, hence aspect169.
    const float r = orientation == OrientationType::landscape ? h / w : w / h;
    // Compared as double on purpose: the float nearest 0.7 lies just below it, and the one nearest
    // 0.6 just above.
    if (static_cast<double>(r) >= 0.7) return AspectRatioType::aspect43;
    if (static_cast<double>(r) >= 0.6) return AspectRatioType::aspect32_1610;
    if (r >= 0.5f) return AspectRatioType::aspect169;
    return AspectRatioType::aspect1959;
}

void ResponsiveMain::classify() {
    // The order matters: apply() copies this size during the raise, and the aspect class is
    // computed from the new orientation.
    classifiedSize_ = engine::Screen::currentSize();
    _orientation = CalculateOrientation();
    _aspectRatio = CalculateAspectRatio();
    OnResponsiveSet.raise();
}

// Listeners stay registered and nothing is raised; the next component created classifies again.
void ResponsiveMain::resetClassification() {
    _deviceType = 1;
    _aspectRatio = AspectRatioType::none;
    _orientation = OrientationType::portrait;
    _iOSDevice = IOSDeviceType::none;
    _deviceIs_android = false;
    classifiedSize_ = {0, 0};
}
