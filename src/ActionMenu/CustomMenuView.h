#pragma once
// A floating capsule menu, 49 points high, that opens beside a source view
// (an overflow button in a cell) with a row of text buttons, one per action,
// and a close button at its leading end. It closes when an action is
// chosen, the close button is tapped, or the person taps or drags elsewhere.

#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <vector>

namespace plexora {

class CustomMenuAction;

class CustomMenuViewDelegate {
public:
    virtual ~CustomMenuViewDelegate();
    // After the menu closed by a choice or a dismiss gesture.
    virtual void removeCustomMenuViewInParent() = 0;
};

class CustomMenuView : public UIKit::UIViewController {
public:
    static constexpr UIKit::CGFloat height = 49;
    static constexpr double animationDuration = 0.1;
    static constexpr double rebuildDelay = 0.5;

    CustomMenuView();
    ~CustomMenuView() override;

    const std::shared_ptr<UIKit::UIView>& hiddenView() const { return m_hiddenView; }
    const std::shared_ptr<UIKit::UIView>& customMenuContainer() const { return m_customMenuContainer; }
    const std::vector<std::shared_ptr<CustomMenuAction>>& customMenuAction() const { return m_customMenuAction; }
    UIKit::UIScrollView& backGroundView();
    UIKit::UIButton& clearButton();
    UIKit::UIStackView& horiontalStack();
    std::shared_ptr<CustomMenuViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CustomMenuViewDelegate> delegate) { m_delegate = std::move(delegate); }

    virtual void removeCustomMenuView();
    virtual void addCustomActionMenu(const std::shared_ptr<UIKit::UIView>& sourceView,
                                     const std::shared_ptr<UIKit::UIView>& contentView,
                                     std::vector<std::shared_ptr<CustomMenuAction>> actions,
                                     UIKit::UIViewController& parentViewController);
    // Closes the menu and opens it again at the source view's new place
    // once the layout has settled.
    virtual void reConstructOverFlowMenu(const std::shared_ptr<UIKit::UIView>& sourceView,
                                         const std::shared_ptr<UIKit::UIView>& contentView,
                                         UIKit::UIViewController& parentViewController);
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;

private:
    std::shared_ptr<UIKit::UIViewController> menuHost(UIKit::UIViewController& parentViewController) const;
    void arrangeStack(const std::vector<std::shared_ptr<CustomMenuAction>>& actions, const UIKit::UIColor& color);
    void setUpView();
    void setBgColor();
    void addAction(UIKit::UIControl& sender);
    void gestureHandeled();

    std::shared_ptr<UIKit::UIView> m_hiddenView;
    std::shared_ptr<UIKit::UIView> m_customMenuContainer;
    std::vector<std::shared_ptr<CustomMenuAction>> m_customMenuAction;
    std::shared_ptr<UIKit::UIScrollView> m_backGroundView;
    std::shared_ptr<UIKit::UIButton> m_clearButton;
    std::shared_ptr<UIKit::UIStackView> m_horiontalStack;
    std::weak_ptr<CustomMenuViewDelegate> m_delegate;
    // A drag calls the dismiss gesture at every step; one close is enough.
    bool m_isClosing = false;
};

}  // namespace plexora
