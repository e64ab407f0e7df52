#pragma once
// The small rounded bar in the bottom trailing corner of the tablet report
// screen: how many records show out of how many ("12 of 240"), or how many
// are selected, with a spinner while refreshing and an offline mark for the
// offline copy. With an aggregate summary it takes the screen's theme colour
// and a tap asks for the summary. An unknown total reads "####" and pulses.
// It owns no data: its screen calls setState on every change.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>

namespace plexora {

class FloatingFooterView;

class FloatingFooterViewDelegate {
public:
    virtual ~FloatingFooterViewDelegate();
    virtual void didTapFloatingFooter(FloatingFooterView& footer) = 0;
    // The screen's theme colour for the aggregate look; none: the bar's tint.
    virtual std::optional<UIKit::UIColor> floatingFooterThemeColor() { return std::nullopt; }
};

class FloatingFooterView : public UIKit::UIView {
public:
    struct State {
        enum class Kind : std::uint8_t { normal = 0, aggregate, selected };
        Kind kind = Kind::normal;
        int count = 0;
        std::optional<int> total;
        // No total because its count failed, not because it is still counted.
        bool totalFailed = false;
    };
    enum class Status : std::uint8_t { online = 0, refreshing, offline };

    explicit FloatingFooterView(UIKit::CGRect frame = {});
    ~FloatingFooterView() override;

    std::shared_ptr<FloatingFooterViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<FloatingFooterViewDelegate> delegate) { m_delegate = std::move(delegate); }
    UIKit::UILabel& displayLabel() const { return *m_displayLabel; }
    UIKit::UIImageView& displayImage() const { return *m_displayImage; }
    UIKit::UIActivityIndicatorView& activityIndicator() const { return *m_activityIndicator; }
    UIKit::UITapGestureRecognizer& tapGesture();

    void setState(const State& state, Status status);
    std::string className() const override;

private:
    void setupViews();
    void didTap();

    std::weak_ptr<FloatingFooterViewDelegate> m_delegate;
    std::shared_ptr<UIKit::UILabel> m_displayLabel;
    std::shared_ptr<UIKit::UIImageView> m_displayImage;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<UIKit::UIView> m_iconView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_displayLabelLeadingConstraint;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
};

}  // namespace plexora
