#pragma once
// A value between a minimum and a maximum; a person's drag sets it and sends
// valueChanged (continuously, or once at the end when not continuous).

#include "UIKit/UIControl.h"

#include <memory>
#include <optional>

namespace UIKit {

class UIImage;

class UISlider : public UIControl {
public:
    UISlider();
    explicit UISlider(CGRect frame);
    ~UISlider() override;

    float value() const { return m_value; }
    // Clamped to the bounds; in code: no event.
    void setValue(float value, bool animated = false);
    float minimumValue() const { return m_min; }
    void setMinimumValue(float value);
    float maximumValue() const { return m_max; }
    void setMaximumValue(float value);
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool on) { m_continuous = on; }
    const std::optional<UIColor>& minimumTrackTintColor() const { return m_minTint; }
    void setMinimumTrackTintColor(std::optional<UIColor> color);
    const std::optional<UIColor>& maximumTrackTintColor() const { return m_maxTint; }
    void setMaximumTrackTintColor(std::optional<UIColor> color);
    const std::optional<UIColor>& thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(std::optional<UIColor> color);
    const std::shared_ptr<UIImage>& minimumValueImage() const { return m_minImage; }
    void setMinimumValueImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& maximumValueImage() const { return m_maxImage; }
    void setMaximumValueImage(std::shared_ptr<UIImage> image);
    // The thumb's picture for a state (normal or highlighted), else the
    // normal one; none draws the plain white knob.
    std::shared_ptr<UIImage> thumbImage(UIControlState state) const;
    void setThumbImage(std::shared_ptr<UIImage> image, UIControlState state);

    // A person's drag through the given values, ending on the last.
    bool slide(std::initializer_list<float> values);
    bool slide(float to) { return slide({to}); }

    CGSize intrinsicContentSize() const override { return {UIViewNoIntrinsicMetric, 31}; }
    std::vector<std::string> debugAttributes() const override;
    // The value images at the ends, the track between them, filled up to
    // the thumb in the minimum track's colour, and the thumb at the value.
    void renderContent(CGContext& context) const override;

private:
    float m_value = 0, m_min = 0, m_max = 1;
    bool m_continuous = true;
    std::optional<UIColor> m_minTint, m_maxTint, m_thumbTint;
    std::shared_ptr<UIImage> m_minImage, m_maxImage;
    std::shared_ptr<UIImage> m_thumbImage, m_highlightedThumbImage;
};

}  // namespace UIKit
