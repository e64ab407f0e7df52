#pragma once
// The event that delivered a touch; the stand-in carries only what hit
// testing and controls read.

#include "UIKit/Geometry.h"

namespace UIKit {

enum class UIEventType { touches, motion, remoteControl, presses };

class UIEvent {
public:
    explicit UIEvent(UIEventType type = UIEventType::touches) : m_type(type) {}
    UIEventType type() const { return m_type; }

private:
    UIEventType m_type;
};

}  // namespace UIKit
