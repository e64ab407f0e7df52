#pragma once
// Two columns, primary and secondary, side by side on regular widths and
// collapsed to one on compact widths.

#include "UIKit/UIViewController.h"

#include <memory>
#include <vector>

namespace UIKit {

class UISplitViewController;

enum class UISplitViewControllerStyle { unspecified = 0, doubleColumn = 1, tripleColumn = 2 };
enum class UISplitViewControllerColumn { primary = 0, supplementary = 1, secondary = 2, compact = 3 };
enum class UISplitViewControllerDisplayMode {
    automatic = 0,
    secondaryOnly = 1,
    oneBesideSecondary = 2,
    oneOverSecondary = 3,
    twoBesideSecondary = 4,
    twoOverSecondary = 5,
    twoDisplaceSecondary = 6,
};

class UISplitViewControllerDelegate {
public:
    virtual ~UISplitViewControllerDelegate();
    // Collapsing to one column: true when the delegate dealt with the
    // secondary (the primary shows); false lets the secondary show on top.
    virtual bool collapseSecondary(UISplitViewController& split, UIViewController& secondary,
                                   UIViewController& primary);
    virtual void willChangeDisplayMode(UISplitViewController& split, UISplitViewControllerDisplayMode mode);
};

class UISplitViewController : public UIViewController {
public:
    static constexpr CGFloat automaticDimension = -1;

    UISplitViewController();
    explicit UISplitViewController(UISplitViewControllerStyle style);
    ~UISplitViewController() override;

    UISplitViewControllerStyle style() const { return m_style; }
    // [primary, secondary] (either may be missing).
    std::vector<std::shared_ptr<UIViewController>> viewControllers() const;
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers);
    std::shared_ptr<UIViewController> viewController(UISplitViewControllerColumn column) const;
    void setViewController(std::shared_ptr<UIViewController> controller, UISplitViewControllerColumn column);
    // Collapsed onto a navigation stack it is pushed; else it becomes the secondary.
    void showDetailViewController(std::shared_ptr<UIViewController> controller, UIResponder* sender) override;

    UISplitViewControllerDisplayMode preferredDisplayMode() const { return m_preferredDisplayMode; }
    void setPreferredDisplayMode(UISplitViewControllerDisplayMode mode);
    UISplitViewControllerDisplayMode displayMode() const;
    // One column on compact widths.
    bool isCollapsed() const;

    CGFloat preferredPrimaryColumnWidthFraction() const { return m_primaryFraction; }
    void setPreferredPrimaryColumnWidthFraction(CGFloat fraction);
    CGFloat maximumPrimaryColumnWidth() const { return m_maximumPrimaryWidth; }
    void setMaximumPrimaryColumnWidth(CGFloat width);
    CGFloat minimumPrimaryColumnWidth() const { return m_minimumPrimaryWidth; }
    void setMinimumPrimaryColumnWidth(CGFloat width);
    // The primary column's width in the current bounds.
    CGFloat primaryColumnWidth() const;
    bool presentsWithGesture() const { return m_presentsWithGesture; }
    void setPresentsWithGesture(bool on) { m_presentsWithGesture = on; }

    std::shared_ptr<UISplitViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UISplitViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    void loadView() override;
    void traitCollectionDidChange(const UITraitCollection* previous) override;

protected:
    bool showsChildView(const UIViewController& child) const override;

private:
    // Which columns have their views in the split's view now.
    std::vector<std::shared_ptr<UIViewController>> shownControllers() const;
    void updateShownViews();
    void layoutContainer(UIView& view);
    void replaceColumn(std::shared_ptr<UIViewController>& slot, std::shared_ptr<UIViewController> controller);

    UISplitViewControllerStyle m_style = UISplitViewControllerStyle::unspecified;
    std::shared_ptr<UIViewController> m_primary;
    std::shared_ptr<UIViewController> m_secondary;
    UISplitViewControllerDisplayMode m_preferredDisplayMode = UISplitViewControllerDisplayMode::automatic;
    CGFloat m_primaryFraction = automaticDimension;
    CGFloat m_maximumPrimaryWidth = automaticDimension;
    CGFloat m_minimumPrimaryWidth = automaticDimension;
    bool m_presentsWithGesture = true;
    // The delegate's answer, asked once per collapse.
    bool m_collapseAsked = false;
    bool m_secondaryCollapsedAway = false;
    std::weak_ptr<UISplitViewControllerDelegate> m_delegate;
};

}  // namespace UIKit
