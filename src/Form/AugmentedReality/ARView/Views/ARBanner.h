#pragma once
// A rounded message card that slides up from the bottom of its container,
// stays until hidden (a tap, a touch on the session, or its auto-dismiss
// time) and slides back down. The tracking sessions each own one; ARToast
// keeps one for the whole process that any screen shows over its window.

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ARBanner : public UIKit::UIView {
public:
    ARBanner();
    ~ARBanner() override;

    // Places the banner below the container's bottom edge, hidden; once:
    // nothing happens while it has a superview.
    void configure(UIKit::UIView& container);
    // A 394-point card centred when the width leaves room for it and its
    // margins, else the card spans the width less 10 points a side.
    void reconfigure(UIKit::CGSize size);
    void show(const std::string& text, bool animated, std::optional<double> autoDismissIn = std::nullopt,
              std::function<void()> completion = nullptr);
    void hide(bool animated);
    // Out of its container and back to its first state.
    void remove();
    // White text on "#323235"; for good.
    ARBanner& darker();
    ARBanner& setting(std::optional<UIKit::UIColor> textColor, std::optional<UIKit::UIColor> backgroundColor);
    ARBanner& resettingColor();

    UIKit::UIView& bannerView() { return *m_bannerView; }
    UIKit::UILabel& textLabel() { return *m_textLabel; }
    bool isHiding() const { return m_isHiding; }
    bool canHide() const { return m_canHide; }
    bool isShown() const;
    UIKit::UIEdgeInsets bannerViewInsets{0, 10, -10, -10};
    UIKit::UIEdgeInsets textLabelInsets{17.5, 10, -17.5, -10};
    UIKit::CGFloat fixedWidth = 394;
    std::string className() const override { return "ARBanner"; }

private:
    void build();
    void tappedBanner(UIKit::UIGestureRecognizer&);

    bool m_isHiding = false;
    bool m_canHide = true;
    std::shared_ptr<UIKit::UIView> m_bannerView;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    UIKit::NSLayoutConstraint::Pointer m_showConstraint;
    UIKit::NSLayoutConstraint::Pointer m_hideConstraint;
    std::vector<UIKit::NSLayoutConstraint::Pointer> m_fixedSizeConstraints;
    std::vector<UIKit::NSLayoutConstraint::Pointer> m_flexibleConstraints;
    std::weak_ptr<Foundation::Timer> m_timer;
    bool m_built = false;
};

// Adopted by the tracking sessions, which own a banner.
class ARBannerProtocol {
public:
    virtual ~ARBannerProtocol();
    virtual ARBanner& arBanner() = 0;
};

class ARToast {
public:
    ARToast() = delete;
    static ARBanner& sharedBanner();
    // Over the source view's window (or the application's key window); a
    // toast with no window to show in is dropped.
    static void showToast(const std::string& text, bool animated, std::optional<double> autoDismissIn,
                          const UIKit::UIView* sourceView);
};

}  // namespace plexora
