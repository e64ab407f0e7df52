#pragma once
// The line under an address's boxes: the coordinates found for the address,
// or a prompt when there are none; a map button (a spinning loader in its
// place while the address is looked up) and a hint under it. On a phone the
// line sits in a rounded box with the prompt below it; on a wide form the
// prompt is the line itself. A tap or the button asks the delegate to adjust
// the location, only while the location may be changed and the field is
// enabled.

#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include "UIKit/Forward.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>

namespace plexora {

class LocationIndicatorDelegate {
public:
    virtual ~LocationIndicatorDelegate();
    virtual UIKit::NSTextAlignment leftAlignment() const = 0;
    // The view anchors the adjuster: the button, or what carries the tap.
    virtual void modifyLocationTapped(const LocationIndicatorInfo& info, UIKit::UIView& view) = 0;
};

class LocationIndicator : public UIKit::UIView {
public:
    explicit LocationIndicator(FormViewMode viewMode);
    ~LocationIndicator() override;

    // The one update: stores the info, the delegate and the disable mode,
    // then the loader or button, the texts, the look, fonts, constraints and
    // alignment.
    void reload(const LocationIndicatorInfo& info, DisableMode disableMode,
                std::weak_ptr<LocationIndicatorDelegate> delegate, bool disabled);
    void enable();
    void disable();
    void reloadText();
    void reloadFont();
    void reloadConstraints();
    void updateSemanticContent();
    // Hidden, it collapses to no height; shown, the hint holds its bottom.
    void setHidden(bool hidden) override;
    void tintColorDidChange() override;

    void buttonTapped(UIKit::UIView& sender);
    void viewTapped(UIKit::UIView& tapped);

    FormViewMode viewMode() const { return m_viewMode; }
    const std::optional<LocationIndicatorInfo>& info() const { return m_info; }
    bool disabled() const { return m_disabled; }
    const std::shared_ptr<UIKit::UILabel>& hintLabel() const { return m_hintLabel; }
    const std::shared_ptr<UIKit::UILabel>& locationLabel() const { return m_locationLabel; }
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& tapGesture() const { return m_tapGesture; }
    const std::shared_ptr<UIKit::UIView>& backGround() const { return m_backGround; }
    const std::shared_ptr<UIKit::UIImageView>& loaderImageView() const { return m_loaderImageView; }
    const std::shared_ptr<UIKit::UIButton>& locationButton() const { return m_locationButton; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& hintLabelBottomConstraint() const {
        return m_hintLabelBottomConstraint;
    }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& heightConstraint() const { return m_heightConstraint; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& hintLabelHideConstraint() const {
        return m_hintLabelHideConstraint;
    }

    std::string className() const override { return "LocationIndicator"; }

private:
    void configure();
    void configureRegular();
    void configureCompact();
    // The button's colour while it cannot be used to adjust the location.
    std::optional<UIKit::UIColor> idleButtonTint() const;

    std::weak_ptr<LocationIndicatorDelegate> m_delegate;
    std::optional<LocationIndicatorInfo> m_info;
    DisableMode m_disableMode = DisableMode::default_;
    std::shared_ptr<UIKit::UILabel> m_hintLabel;
    std::shared_ptr<UIKit::UILabel> m_locationLabel;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    std::shared_ptr<UIKit::UIView> m_backGround;
    std::shared_ptr<UIKit::UIImageView> m_loaderImageView;
    std::shared_ptr<UIKit::UIButton> m_locationButton;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_hintLabelBottomConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_hintLabelHideConstraint;
    FormViewMode m_viewMode;
    bool m_disabled = false;
};

}  // namespace plexora
