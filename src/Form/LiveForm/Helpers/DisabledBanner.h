#pragma once
// The dark blurred banner that slides up from the bottom of a form screen to
// say that a tapped field cannot be edited, or that a draft was saved, and
// slides away by itself. DisabledBannerProtocol is how screens show it.

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class DisabledBanner : public UIKit::UIView {
public:
    // Attached to nothing yet; configure(for:) puts it on a screen.
    static std::shared_ptr<DisabledBanner> make();
    DisabledBanner();
    ~DisabledBanner() override;

    bool isHiding() const { return m_isHiding; }
    bool canHide() const { return m_canHide; }
    const std::shared_ptr<UIKit::UIVisualEffectView>& bannerView();
    const std::shared_ptr<UIKit::UILabel>& textLabel();
    UIKit::UIEdgeInsets bannerViewInsets() const { return {0, 10, -10, -10}; }
    UIKit::UIEdgeInsets textLabelInsets() const { return {17.5, 10, -17.5, -10}; }
    double fixedWidth() const { return 394; }

    // Attaches the banner under the controller's view the first time.
    virtual void configure(UIKit::UIViewController& controller);
    // A panel of fixed width on wide hosts, edge to edge on narrow ones.
    virtual void reconfigure(UIKit::CGSize size);
    // No message: the disabled-field text. With an interval, hides itself then.
    virtual void show(const std::optional<std::string>& message, bool animated,
                      std::optional<double> autoDismissIn, std::function<void()> completion);
    virtual void hide(bool animated);
    // Detaches the banner; the next configure attaches it again.
    virtual void remove();
    std::string className() const override;

private:
    void configure();
    void stopTimer();

    bool m_isHiding = false;
    bool m_canHide = true;
    std::shared_ptr<UIKit::UIVisualEffectView> m_bannerView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_showConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_hideConstraint;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_fixedSizeConstraints;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_flexibleConstraints;
    std::weak_ptr<Foundation::Timer> m_timer;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
};

// Screens that show the banner: the form screen, the sub-form row editor
// and the drafts list.
class DisabledBannerProtocol {
public:
    virtual ~DisabledBannerProtocol();
    virtual DisabledBanner& disabledBanner() = 0;
    // The controller whose view hosts the banner.
    virtual UIKit::UIViewController& disabledSourceController() = 0;

    // The notice of a touched locked field ("This field cannot be edited."):
    // slides in then shakes; when already up, shakes and starts again.
    virtual void showDisabledBanner(bool animated, std::optional<double> autoDismissIn);
    virtual void toastAlertForDraft(const std::string& message, bool animated,
                                    std::optional<double> autoDismissIn, bool shouldVibrate);
    virtual void hideDisabledBanner(bool animated);
    // The screen's table scrolled: a field's tool tip follows its source, and
    // a flick puts the banner away; a slow drag leaves it.
    void followScroll(UIKit::UIScrollView& scrollView);
};

}  // namespace plexora
