#pragma once
// Pages of screens, one (or two, for a spine) at a time: set by code, or
// turned by a person's swipe, which asks the data source for the next or
// previous page and tells the delegate how the turn ended.

#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace UIKit {

class UIGestureRecognizer;
class UIPageViewController;

enum class UIPageViewControllerTransitionStyle { pageCurl = 0, scroll = 1 };
enum class UIPageViewControllerNavigationOrientation { horizontal = 0, vertical = 1 };
enum class UIPageViewControllerNavigationDirection { forward = 0, reverse = 1 };
enum class UIPageViewControllerSpineLocation { none = 0, min = 1, mid = 2, max = 3 };

class UIPageViewControllerDataSource {
public:
    virtual ~UIPageViewControllerDataSource();
    virtual std::shared_ptr<UIViewController> viewControllerBefore(UIPageViewController& pageViewController,
                                                                   UIViewController& viewController) = 0;
    virtual std::shared_ptr<UIViewController> viewControllerAfter(UIPageViewController& pageViewController,
                                                                  UIViewController& viewController) = 0;
    // A page indicator shows only when the count is positive.
    virtual long presentationCount(UIPageViewController& pageViewController);
    virtual long presentationIndex(UIPageViewController& pageViewController);
};

class UIPageViewControllerDelegate {
public:
    virtual ~UIPageViewControllerDelegate();
    virtual void willTransition(UIPageViewController& pageViewController,
                                const std::vector<std::shared_ptr<UIViewController>>& pendingViewControllers);
    virtual void didFinishAnimating(UIPageViewController& pageViewController, bool finished,
                                    const std::vector<std::shared_ptr<UIViewController>>& previousViewControllers,
                                    bool transitionCompleted);
};

class UIPageViewController : public UIViewController {
public:
    static constexpr double transitionDuration = 0.3;
    using Completion = std::function<void(bool finished)>;

    explicit UIPageViewController(
        UIPageViewControllerTransitionStyle style = UIPageViewControllerTransitionStyle::scroll,
        UIPageViewControllerNavigationOrientation orientation = UIPageViewControllerNavigationOrientation::horizontal,
        CGFloat interPageSpacing = 0);
    ~UIPageViewController() override;

    UIPageViewControllerTransitionStyle transitionStyle() const { return m_transitionStyle; }
    UIPageViewControllerNavigationOrientation navigationOrientation() const { return m_orientation; }
    CGFloat interPageSpacing() const { return m_interPageSpacing; }
    UIPageViewControllerSpineLocation spineLocation() const { return m_spineLocation; }
    void setSpineLocation(UIPageViewControllerSpineLocation location) { m_spineLocation = location; }
    bool isDoubleSided() const { return m_doubleSided; }
    void setDoubleSided(bool on) { m_doubleSided = on; }

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return m_pages; }
    // The pages shown; animated turns end on the clock, then the completion runs.
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                            UIPageViewControllerNavigationDirection direction, bool animated,
                            Completion completion = nullptr);
    bool isTransitioning() const { return m_transitioning; }

    std::shared_ptr<UIPageViewControllerDataSource> dataSource() const { return m_dataSource.lock(); }
    // Without a data source the person cannot turn pages.
    void setDataSource(std::weak_ptr<UIPageViewControllerDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    std::shared_ptr<UIPageViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIPageViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    // A person's swipe to the next or previous page; false when the data
    // source has none (or a turn is running). The turn ends on the clock.
    // A drag on the pager's view (its pan recogniser) past a third of the
    // page, or flicked, turns it the same way.
    bool simulatePageForward();
    bool simulatePageBack();

    void loadView() override;

protected:
    bool showsChildView(const UIViewController& child) const override;

private:
    bool turn(bool forward);
    void panned(UIGestureRecognizer& recognizer);
    void replacePages(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated,
                      std::function<void(bool)> done);

    UIPageViewControllerTransitionStyle m_transitionStyle;
    UIPageViewControllerNavigationOrientation m_orientation;
    CGFloat m_interPageSpacing;
    UIPageViewControllerSpineLocation m_spineLocation;
    bool m_doubleSided = false;
    std::vector<std::shared_ptr<UIViewController>> m_pages;
    bool m_transitioning = false;
    std::weak_ptr<UIPageViewControllerDataSource> m_dataSource;
    std::weak_ptr<UIPageViewControllerDelegate> m_delegate;
};

}  // namespace UIKit
