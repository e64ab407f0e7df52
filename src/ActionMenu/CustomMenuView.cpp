/*
 * Opens, lays out, closes and rebuilds the menu inside a navigation controller's view. Opening
 * puts a window-sized view under the menu to catch touches, fills the row from the actions, sets
 * the constraints, measures the row and animates the width up from zero. A tapped button finds its
 * action by its tag; choosing and dismissing both go through removeCustomMenuView and then tell
 * the delegate. The strip, close button and row are made once and used again, so a close has to
 * finish emptying them before the next opening fills them.
 */
#include "ActionMenu/CustomMenuView.h"

#include "ActionMenu/CustomMenuAction.h"
#include "Constants/ColorConstants.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIApplication+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlatformVersion.h"
#include "Utilities/PlexoraIcon.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

namespace plexora {

using UIKit::CGFloat;
using UIKit::CGRect;
using UIKit::UIView;

namespace {
// Also the close button's width. With 11 points above and below it in the 49-point menu, the
// button comes out square: 49 - 22 = 27.
constexpr CGFloat buttonHeight = 27;
constexpr CGFloat edgeInset = 10;
constexpr CGFloat rowLeading = 20;
// The close button, its gaps and the strip's trailing inset.
constexpr CGFloat chromeWidth = 75;

// The origin stays where it is, so the menu grows and shrinks at its right edge in both layout
// directions.
void setWidth(UIView& view, CGFloat width) {
    CGRect frame = view.frame();
    frame.size.width = width;
    view.setFrame(frame);
}
}  // namespace

CustomMenuViewDelegate::~CustomMenuViewDelegate() = default;

CustomMenuView::CustomMenuView() = default;
CustomMenuView::~CustomMenuView() = default;


// Built on first use and then kept, like the close button and the row below; the settings made
// here therefore last from one opening to the next.
UIKit::UIScrollView& CustomMenuView::backGroundView() {
    if (!m_backGroundView) {
        m_backGroundView = UIView::make<UIKit::UIScrollView>();
        m_backGroundView->setBackgroundColor(UIKit::UIColor::clear());
        m_backGroundView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_backGroundView->setAlwaysBounceHorizontal(true);
        m_backGroundView->setContentInset({});
        m_backGroundView->setShowsHorizontalScrollIndicator(false);
        m_backGroundView->setShowsVerticalScrollIndicator(false);
    }
    return *m_backGroundView;
}

UIKit::UIButton& CustomMenuView::clearButton() {
    if (!m_clearButton) {
        m_clearButton = UIView::make<UIKit::UIButton>();
        m_clearButton->setBackgroundColor(UIKit::UIColor::clear());
        m_clearButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        if (auto image = UIKit::UIImage::named("ic_close", frameworkBundle())) {
            // Template rendering ignores the image's own colours, so the gray tint set below is
            // what shows.
            m_clearButton->setImage(image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate));
        }
        m_clearButton->setTintColor(UIKit::UIColor::gray());
        if (auto* label = m_clearButton->titleLabel()) {
            label->setFont(FontManager::shared().customFont(20, UIKit::UIFontWeight::medium));
        }
        m_clearButton->setTitleColor(UIKit::UIColor::black());
    }
    return *m_clearButton;
}

UIKit::UIStackView& CustomMenuView::horiontalStack() {
    if (!m_horiontalStack) {
        m_horiontalStack = UIView::make<UIKit::UIStackView>();
        m_horiontalStack->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
        m_horiontalStack->setAlignment(UIKit::UIStackViewAlignment::center);
        m_horiontalStack->setSpacing(20);
        m_horiontalStack->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_horiontalStack;
}

// Null when there is no top screen, or when the detail screen is on top and the given controller
// has no parent. Both callers then stop.
std::shared_ptr<UIKit::UIViewController> CustomMenuView::menuHost(UIKit::UIViewController& parentViewController) const {
    auto host = topMostViewController();
    // The record detail screen hosts the menu in the screen around it.
    if (host && host->className() == "DetailViewController") return parentViewController.parent();
    return host;
}

void CustomMenuView::addCustomActionMenu(const std::shared_ptr<UIView>& sourceView,
                                         const std::shared_ptr<UIView>& contentView,
                                         std::vector<std::shared_ptr<CustomMenuAction>> actions,
                                         UIKit::UIViewController& parentViewController) {
    // The checks down to the window come before any member is changed, so an opening that fails
    // here leaves the state as it was.
    if (!sourceView || !contentView) return;
    auto host = menuHost(parentViewController);
    if (!host) return;
    const auto windows = UIKit::UIApplication::shared().windows();
    if (windows.empty() || !windows.front()) return;
    const UIKit::UIWindow& window = *windows.front();
    auto navigation = host->navigationController();
    auto self = std::static_pointer_cast<CustomMenuView>(sharedController());
    std::weak_ptr<CustomMenuView> weakSelf = self;

    // The last close left this set; unless it is cleared, the reopened menu would ignore its close
    // button and the dismiss gestures.
    m_isClosing = false;
    // Lies over the screen and under the menu, so that touches outside the menu land on it.
    m_hiddenView = UIView::make();
    if (navigation) navigation->view()->addSubview(m_hiddenView);
    m_hiddenView->setFrame(window.frame());
    for (auto recognizer : {std::shared_ptr<UIKit::UIGestureRecognizer>(std::make_shared<UIKit::UITapGestureRecognizer>()),
                            std::shared_ptr<UIKit::UIGestureRecognizer>(std::make_shared<UIKit::UIPanGestureRecognizer>())}) {
        // Held weakly because this object owns the view that owns the recognizers; a strong
        // reference would be a cycle.
        recognizer->addAction(Base::weakCallback(
            weakSelf, [](CustomMenuView& strong, UIKit::UIGestureRecognizer&) { strong.gestureHandeled(); }));
        m_hiddenView->addGestureRecognizer(recognizer);
    }
    m_customMenuContainer = contentView;
    arrangeStack(actions, contentView->tintColor());
    setUpView();
    // The button outlives each opening, so the target of the last one is taken off before it is
    // added again; otherwise one tap would call it twice.
    clearButton().removeTarget(this);
    clearButton().addTarget(self, &CustomMenuView::gestureHandeled, UIKit::UIControlEvents::touchUpInside);

    if (navigation) {
        navigation->addChild(self);
        // Above the hidden view, or that view would take the taps meant for the buttons.
        navigation->view()->insertSubviewAbove(view(), m_hiddenView.get());
    }

    view()->layoutIfNeeded();
    const CGFloat rowWidth =
        horiontalStack().systemLayoutSizeFitting(UIKit::UILayoutFittingCompressedSize).width;
    // A row 200 wide gives 20 + 200 + 75 = 295. In a window 375 wide that fits; a row of 300 would
    // need 395, so the menu is cut to 375 - 20 = 355 and the strip scrolls.
    CGFloat menuWidth = rowLeading + rowWidth + chromeWidth;
    const bool scrolls = window.bounds().width() < menuWidth;
    if (scrolls) menuWidth = window.bounds().width() - 2 * edgeInset;
    backGroundView().setScrollEnabled(scrolls);
    // No height is given, so there is nothing to scroll vertically.
    backGroundView().setContentSize({rowLeading + rowWidth, 0});

    // The source's frame is in its superview's coordinates, so the content view has to be the one
    // that frame is measured in.
    const CGRect source = contentView->convert(sourceView->frame(), host->view().get());
    view()->layer().setCornerRadius(height / 2);
    // Right to left, the menu is set against the window's right edge: 375 - 10 - 295 = 70, ending
    // at 365. Otherwise it starts 10 points in from the source's left edge.
    const CGFloat x = appLayoutIsRightToLeft() ? window.bounds().width() - edgeInset - menuWidth : source.minX() + edgeInset;
    // Centres the menu on the source: a source at 100 and 30 high gives 100 + 15 - 24.5 = 90.5.
    const CGFloat y = source.minY() + sourceView->frame().height() / 2 - height / 2;
    view()->setFrame({x, y, 0, height});
    auto menu = view();
    UIView::animate(animationDuration, [menu, menuWidth] {
        setWidth(*menu, menuWidth);
        // Laying out inside the block lets the constrained subviews move along with the width.
        menu->layoutIfNeeded();
    });
    if (navigation) didMove(navigation.get());
}

void CustomMenuView::arrangeStack(const std::vector<std::shared_ptr<CustomMenuAction>>& actions,
                                  const UIKit::UIColor& color) {
    // The list has to match the buttons' tags. A rebuild passes this same member, but
    // addCustomActionMenu takes its list by value, so this assigns from a copy.
    m_customMenuAction = actions;
    if (actions.empty()) return;
    auto self = std::static_pointer_cast<CustomMenuView>(sharedController());
    for (size_t i = 0; i < actions.size(); ++i) {
        const auto& action = actions[i];
        auto button = UIView::make<TintButton>();
        // A null action still gets an untitled button.
        button->setTitle(action ? action->title() : std::nullopt);
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        button->heightAnchor().constraintEqualToConstant(buttonHeight)->setActive(true);
        if (auto* label = button->titleLabel()) {
            label->setFont(FontManager::shared().customFont(16, UIKit::UIFontWeight::regular));
        }
        // The index into m_customMenuAction, which addAction reads back.
        button->setTag(long(i));
        const bool destructive = action && action->style() == UIKit::UIAlertActionStyle::destructive;
        button->setTitleColor(destructive ? UIKit::UIColor::red() : color);
        button->addTarget(self, &CustomMenuView::addAction, UIKit::UIControlEvents::touchUpInside);
        horiontalStack().addArrangedSubview(button);
        // Separators stand between buttons, none after the last: three actions make three buttons
        // and two separators.
        if (i + 1 == actions.size()) continue;
        auto separator = UIView::make();
        separator->setTranslatesAutoresizingMaskIntoConstraints(false);
        separator->setBackgroundColor(isSystemVersionAtLeast(13)
                                          ? std::optional(UIKit::UIColor::separator())
                                          : ColorConstants::black().value_or(UIKit::UIColor::black()).withAlphaComponent(0.5));
        activateConstraints({sizeEqualToConstant(*separator, {1, 19})});
        horiontalStack().addArrangedSubview(separator);
    }
}

// Needed at every opening, because closing takes the subviews out of the root. Clipping hides the
// content while the menu is narrower than its row.
void CustomMenuView::setUpView() {
    UIView& root = *view();
    root.setClipsToBounds(true);
    setBgColor();
    root.addSubview(clearButton().sharedView());
    root.addSubview(backGroundView().sharedView());
    backGroundView().addSubview(horiontalStack().sharedView());
    UIView& close = clearButton();
    UIView& strip = backGroundView();
    UIView& row = horiontalStack();
    // Across, the strip gets the menu's width less 10 + 27 + 5 + 10 = 52. The row is as high as
    // the strip and starts 20 points into it.
    activateConstraints({
        {close.leadingAnchor().constraintEqualTo(root.leadingAnchor(), edgeInset)},
        verticalEdgesEqual(close, root, 11),
        {close.widthAnchor().constraintEqualToConstant(buttonHeight),
         strip.leadingAnchor().constraintEqualTo(close.trailingAnchor(), 5),
         strip.trailingAnchor().constraintEqualTo(root.trailingAnchor(), -edgeInset)},
        verticalEdgesEqual(strip, root, 5),
        edgesEqual(row, strip, {0, rowLeading, 0, 0}),
        {row.heightAnchor().constraintEqualTo(strip.heightAnchor())},
    });
}

void CustomMenuView::setBgColor() {
    const bool dark = traitCollection().userInterfaceStyle == UIKit::UIUserInterfaceStyle::dark;
    view()->setBackgroundColor(dark ? ColorConstants::secondaryGroupedBackground() : ColorConstants::groupedBackground());
}

void CustomMenuView::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIViewController::traitCollectionDidChange(previous);
    // Asking for view() would load it, so a menu that has not been opened is left alone; setUpView
    // sets its colour later.
    if (isViewLoaded()) setBgColor();
}

void CustomMenuView::addAction(UIKit::UIControl& sender) {
    // The handler or the delegate may let go of the menu; this keeps it alive to the end of the
    // call.
    auto keep = sharedController();
    const long index = sender.tag();
    if (index >= 0 && size_t(index) < m_customMenuAction.size()) {
        // Runs before the menu starts to close. The local pointer keeps the action alive even if
        // its handler changes the list.
        if (auto action = m_customMenuAction[size_t(index)]; action && action->handler()) action->handler()(*action);
    }
    removeCustomMenuView();
    // Told without waiting for the animation, whose completion holds the menu itself, so the
    // delegate may drop it here.
    if (auto d = delegate()) d->removeCustomMenuViewInParent();
}

// Serves the close button as well as the tap and drag outside. Once closing has begun, further
// calls return early and the delegate is not told again.
void CustomMenuView::gestureHandeled() {
    if (m_isClosing) return;
    auto keep = sharedController();
    removeCustomMenuView();
    if (auto d = delegate()) d->removeCustomMenuViewInParent();
}

// Shrinks the menu to nothing, then takes it apart. The actions stay in m_customMenuAction, where
// reConstructOverFlowMenu finds them.
void CustomMenuView::removeCustomMenuView() {
    if (!isViewLoaded()) return;
    m_isClosing = true;
    auto self = std::static_pointer_cast<CustomMenuView>(sharedController());
    auto menu = view();
    UIView::animate(
        animationDuration, [menu] { setWidth(*menu, 0); },
        [self](bool) {
            // A copy of the list, as the loop removes from the stack while walking it.
            auto arranged = self->horiontalStack().arrangedSubviews();
            for (const auto& v : arranged) {
                self->horiontalStack().removeArrangedSubview(v.get());
                // Leaving the arrangement does not take a view out of the stack's subviews, so
                // this is a step of its own.
                v->removeFromSuperview();
            }
            if (self->parent()) {
                self->willMove(nullptr);
                self->removeFromParent();
            }
            self->view()->removeFromSuperview();
            auto subviews = self->view()->subviews();
            for (const auto& v : subviews) v->removeFromSuperview();
            if (self->m_hiddenView) self->m_hiddenView->removeFromSuperview();
            self->m_hiddenView.reset();
        });
}

void CustomMenuView::reConstructOverFlowMenu(const std::shared_ptr<UIView>& sourceView,
                                             const std::shared_ptr<UIView>& contentView,
                                             UIKit::UIViewController& parentViewController) {
    // Comes before the host is looked up, so without a host the menu closes and stays closed.
    removeCustomMenuView();
    auto host = menuHost(parentViewController);
    if (!host) return;
    // Pending layout is settled from the source outwards, so that the later opening measures the
    // new positions.
    if (sourceView) sourceView->layoutIfNeeded();
    if (contentView) contentView->layoutIfNeeded();
    if (auto navigation = host->navigationController()) {
        navigation->viewWillLayoutSubviews();
        navigation->view()->layoutIfNeeded();
    }
    host->view()->layoutIfNeeded();
    std::weak_ptr<UIView> weakSource = sourceView;
    std::weak_ptr<UIView> weakContent = contentView;
    std::weak_ptr<UIKit::UIViewController> weakParent = parentViewController.weakController();
    // The 0.5 second wait outlasts the 0.1 second closing animation; a shorter one could let the
    // old close empty the new row. Everything is held weakly, so if the menu, a view or the parent
    // is gone by then, nothing opens.
    Dispatch::DispatchQueue::main().asyncAfter(
        rebuildDelay, Base::weakCallback(weakAs<CustomMenuView>(), [weakSource, weakContent,
                                                                    weakParent](CustomMenuView& self) {
            auto source = weakSource.lock();
            auto content = weakContent.lock();
            auto parentController = weakParent.lock();
            if (source && content && parentController)
                self.addCustomActionMenu(source, content, self.m_customMenuAction, *parentController);
        }));
}

}  // namespace plexora
