// The device classification, as far as the round needs it today: a handheld build (1), which
// this desktop build counts as, since it is neither macOS nor Windows. The responsive layout
// replaces this with the full classification.
#pragma once

class ResponsiveMain {
public:
    static inline int _deviceType = 1;  // 1 handheld; 0 a macOS or Windows desktop
    static inline bool _deviceIs_android = false;
};
