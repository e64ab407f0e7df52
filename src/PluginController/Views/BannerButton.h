#pragma once
// The banner the shells show while the device holds offline or failed
// entries: its kind, the delegate that hears its height, and a shadowed
// button a shell can pin to its layout. A new button is hidden and takes
// no height; only a visible button in a view tree reports its height.

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

enum class BannerButtonType { offline = 0, failed = 1 };

class BannerButtonDelegate {
public:
    virtual ~BannerButtonDelegate();
    virtual void bannerHeightUpdated(UIKit::CGFloat height) = 0;
};

// The shells that carry a banner (one column, sliding pane).
class BannerProtocol : public BannerButtonDelegate {
public:
    ~BannerProtocol() override;
};

// Where a shell puts its banner.
enum class BannerPositionType { top = 0, bottom = 1 };

class BannerButton : public UIKit::UIButton {
public:
    using Action = std::function<void()>;

    BannerButton();
    explicit BannerButton(UIKit::CGRect frame);
    ~BannerButton() override;

    std::shared_ptr<BannerButtonDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<BannerButtonDelegate> delegate) { m_delegate = std::move(delegate); }
    std::optional<BannerPositionType> positionType() const { return m_positionType; }

    virtual void configure();
    // Shows the text in the colours given (white on the system tint when
    // none), runs `action` on each tap and lets the button take its height.
    virtual void show(std::optional<std::string> text, std::optional<UIKit::UIColor> textColor,
                      std::optional<UIKit::UIColor> color, Action action, bool animated,
                      std::optional<BannerPositionType> positionType);
    // Collapses the button to no height and hides it.
    virtual void hide(bool animated);

    void layoutSubviews() override;
    std::string className() const override;

private:
    const std::shared_ptr<UIKit::NSLayoutConstraint>& hideConstraint();

    std::weak_ptr<BannerButtonDelegate> m_delegate;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_hideConstraint;
    std::optional<BannerPositionType> m_positionType;
    int m_actionToken = -1;
};

}  // namespace plexora
