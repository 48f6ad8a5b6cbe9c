// The screen's class and orientation, shared by the whole game, and the base of every
// responsive component (the rectangle, the scaler, the layout groups, the texts).
//
// The first responsive component created classifies the screen: portrait or landscape (a
// square screen is portrait), and an aspect class from the short side over the long side.
// The classification is redone whenever the screen's size changes, and OnResponsiveSet tells
// every responsive component to re-apply its values. A size change is seen by the first
// component to update in the frame after it, and classified and announced once: each
// component re-applies once per change, whatever the number of components. A component
// created later (a grid too, though it watches no size) applies its values in its own first
// frame. The kitchen camera follows the screen's shape apart, in cameraFraming.
//
// A member class captures its widget's values when created (capture()), and re-applies the
// values for the current class and orientation in UpdateUI(); resolve() is the rule by which
// each value is chosen.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"

class ResponsiveMain : public engine::Component {
public:
    enum class OrientationType : int { portrait = 0, landscape = 1 };
    enum class AspectRatioType : int { none = 0, aspect1959 = 1, aspect32_1610 = 2, aspect169 = 3, aspect43 = 4 };
    enum class IOSDeviceType : int { none = 0, other = 1, iPhoneX = 2, iPad = 3 };

    static inline engine::Event<> OnResponsiveSet;
    static inline int _deviceType = 1;  // 1 handheld; 0 a macOS or Windows desktop
    static inline AspectRatioType _aspectRatio = AspectRatioType::none;
    static inline OrientationType _orientation = OrientationType::portrait;
    static inline IOSDeviceType _iOSDevice = IOSDeviceType::none;  // never recognised: stays none
    static inline bool _deviceIs_android = false;

    glm::vec2 _actualSize{0.0f};                                       // the screen when this component last applied its values
    OrientationType m_primaryOrientation = OrientationType::portrait;  // the layout as designed

    // The current screen's orientation, and its class from _orientation.
    static OrientationType CalculateOrientation();
    static AspectRatioType CalculateAspectRatio();
    // The rounding of the thresholds is part of the rule: an exact 7:10 or 3:5 screen is
    // aspect32_1610, an exact 1:2 one aspect169.
    static OrientationType orientationOf(glm::ivec2 screen);
    static AspectRatioType aspectRatioOf(glm::ivec2 screen, OrientationType orientation);

    // The device set for the current class (and device family, never recognised yet);
    // unclassified leaves instance as it is.
    template <class Set>
    static void UpdateParameters(Set& instance, const Set& _devices1959, const Set& _devices169, const Set& _devices32_1610,
                                 const Set& _devices43, const Set& _devicesIPhoneX, const Set& _devicesiPad);

    // One value: the baseline is the secondary orientation's value when it applies and sets it,
    // else the creation-time value; the applied value is the device record's when it sets it.
    template <class T>
    static const T& resolve(bool deviceSets, const T& device, bool secondarySets, const T& secondary, const T& primary, bool usingSecondary,
                            T& baseline) {
        baseline = usingSecondary && secondarySets ? secondary : primary;
        return deviceSets ? device : baseline;
    }

    // Back to an unclassified screen, as a fresh run of the game finds it.
    static void resetClassification();

    virtual void UpdateUI() = 0;

protected:
    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;

    // Finds the widget and copies its values into the primary record; false (and the member's
    // line in the log) when the node has no such widget.
    virtual bool capture() = 0;
    // Whether the component follows the screen's size every frame (the grid has a step of its own).
    virtual bool watchesSize() const { return true; }
    bool landscape() const { return _orientation == OrientationType::landscape; }
    bool usingSecondary() const { return _orientation != m_primaryOrientation; }

private:
    static void classify();
    void apply();

    static inline glm::ivec2 classifiedSize_{0, 0};  // the screen the classification is for
    engine::ListenerId listener_ = 0;
};

template <class Set>
void ResponsiveMain::UpdateParameters(Set& instance, const Set& _devices1959, const Set& _devices169, const Set& _devices32_1610,
                                      const Set& _devices43, const Set& _devicesIPhoneX, const Set& _devicesiPad) {
    switch (_aspectRatio) {
    case AspectRatioType::aspect1959:
        instance = _devices1959;
        break;
    case AspectRatioType::aspect32_1610:
        instance = _devices32_1610;
        break;
    case AspectRatioType::aspect169:
        instance = _devices169;
        break;
    case AspectRatioType::aspect43:
        instance = _devices43;
        break;
    case AspectRatioType::none:
        break;
    }
    if (_iOSDevice == IOSDeviceType::iPhoneX) instance = _devicesIPhoneX;
    if (_iOSDevice == IOSDeviceType::iPad) instance = _devicesiPad;
}
