#pragma once
// Plus and minus buttons over a value with bounds and a step; wrapping moves
// past one bound to the other.

#include "UIKit/UIControl.h"

namespace UIKit {

class UIStepper : public UIControl {
public:
    UIStepper();
    explicit UIStepper(CGRect frame);
    ~UIStepper() override;

    double value() const { return m_value; }
    // Clamped to the bounds; in code: no event.
    void setValue(double value);
    double minimumValue() const { return m_min; }
    void setMinimumValue(double value);
    double maximumValue() const { return m_max; }
    void setMaximumValue(double value);
    // Must be above zero; anything else is ignored.
    double stepValue() const { return m_step; }
    void setStepValue(double step);
    bool wraps() const { return m_wraps; }
    void setWraps(bool on) { m_wraps = on; }
    bool autorepeat() const { return m_autorepeat; }
    void setAutorepeat(bool on) { m_autorepeat = on; }
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool on) { m_continuous = on; }

    bool canIncrement() const;
    bool canDecrement() const;
    // A person's tap on plus or minus; valueChanged when the value moves.
    bool tapIncrement();
    bool tapDecrement();

    CGSize intrinsicContentSize() const override { return {94, 32}; }
    std::vector<std::string> debugAttributes() const override;

private:
    bool step(int direction);
    double m_value = 0, m_min = 0, m_max = 100, m_step = 1;
    bool m_wraps = false, m_autorepeat = true, m_continuous = true;
};

}  // namespace UIKit
