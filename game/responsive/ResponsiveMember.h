// The records every responsive component carries, for its own kind of widget values
// (Params: one set of values, each value led by its change flag): the creation-time values,
// the other orientation's overrides, one device set per screen class and device family
// (portrait and landscape each), and the set and record chosen last.
#pragma once

#include "game/responsive/ResponsiveMain.h"

template <class Params>
class ResponsiveMember : public ResponsiveMain {
public:
    using NewParameters = Params;
    struct OrientationParameters {
        Params _portrait;
        Params _landscape;
    };

    Params m_primaryOrientationParameters;  // captured from the widget when created
    Params m_secondaryOrientationParameters;
    OrientationParameters m_newOrientationParameters;
    Params m_newParameters;
    Params m_defaultParameters;  // the baseline values last resolved
    OrientationParameters m_devices1959, m_devices169, m_devices32_1610, m_devices43, m_devicesIPhoneX, m_devicesiPad;
    bool m_usingSecondary = false;

protected:
    // Picks the device set and, from it, the record for the current orientation.
    void chooseRecord() {
        UpdateParameters(m_newOrientationParameters, m_devices1959, m_devices169, m_devices32_1610, m_devices43, m_devicesIPhoneX,
                         m_devicesiPad);
        m_newParameters = landscape() ? m_newOrientationParameters._landscape : m_newOrientationParameters._portrait;
        m_usingSecondary = usingSecondary();
    }
    // resolve() for one value of the records, by its change flag and value members.
    template <class T>
    const T& value(bool Params::*flag, T Params::*field) {
        return resolve(m_newParameters.*flag, m_newParameters.*field, m_secondaryOrientationParameters.*flag,
                       m_secondaryOrientationParameters.*field, m_primaryOrientationParameters.*field, m_usingSecondary,
                       m_defaultParameters.*field);
    }
};
