/*
 * Puts a pane with a section list over a content area that shows one component screen at a time.
 * The pane slides by swapping constraint sets: the controller deactivates the current set, sets
 * m_viewHierarchy, and changeHierarchy activates the matching set inside an animation, with the
 * blur and the closure image following. Buttons and edge swipes lead to showLeftPane; taps beside
 * the pane, drags and newly loaded screens lead back to the hidden state. A screen passed to open
 * before any other is shown waits in m_itemToReplace until the section list has loaded.
 * viewDidLoad has to replace the placeholder constraint builder before the pane is laid out.
 */
#include "Shell/SlidingPaneLayout/SlidingPaneViewController.h"

#include "Constants/UserDefaultKeys.h"
#include "Dispatcher/SectionListUtil.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/UIViewController+BarButtons.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/HomeBarButtonHandlingProtocol.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Shell/ComponentList/ComponentsListViewDataSource.h"
#include "Shell/ComponentList/SectionListColorConstant.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneColumnLayout/OneColumnPresenter.h"
#include "Shell/OneColumnLayout/OneColumnProtocols.h"
#include "Shell/ShellLook.h"
#include "Shell/SlidingPaneLayout/SlidingPaneListViewController.h"
#include "Shell/SlidingPaneLayout/SlidingPaneNavigationBar.h"
#include "Shell/SlidingPaneLayout/SlidingPanePresenter.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NumberFormatter.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIVisualEffectView.h"

#include <algorithm>
#include <cmath>

namespace plexora {

namespace {

const Foundation::Notification::Name& badgeUpdateNotification() {
    static const Foundation::Notification::Name name("KQNotificationBadgeUpdate");
    return name;
}

std::shared_ptr<UIKit::UIImage> frameworkImage(const char* name) {
    return UIKit::UIImage::named(name, frameworkBundle());
}

}  // namespace

// The container is held weakly, so this helper, itself a member of the controller, does not keep
// the controller's root view alive. The width is taken once and is not measured again here.
SlidingPaneViewContructor::SlidingPaneViewContructor(std::shared_ptr<UIKit::UIView> pane, UIKit::CGFloat width,
                                                     std::shared_ptr<UIKit::UIView> closure,
                                                     std::shared_ptr<UIKit::UIView> container)
    : leftPaneView(std::move(pane)), leftPaneWidth(width), closureImageView(std::move(closure)), containerView(container) {}

// Builds six new constraints and stores them over the previous ones. Callers must run
// deactivateConstraints first when a set is active; otherwise the old set stays in force with
// nothing left here to switch it off, and the two conflict. Does nothing once the container is
// gone.
void SlidingPaneViewContructor::activate(bool shown) {
    auto container = containerView.lock();
    if (!container) return;
    auto safe = container->safeAreaLayoutGuide();
    const auto w = leftPaneWidth;
    leftPaneTopAnchor = leftPaneView->topAnchor().constraintEqualTo(safe->topAnchor(), 10);
    leftPaneBottomAnchor = leftPaneView->bottomAnchor().constraintEqualTo(safe->bottomAnchor(), -10);
    // Both cases give the pane the same width, so it slides without being resized. With w = 320
    // the shown pane runs from 10 to 320 and the hidden one from -360 to -50, 310 points in either
    // case. Leading and trailing anchors mirror this for right-to-left layouts.
    if (shown) {
        leftPaneLeadingAnchor = leftPaneView->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 10);
        leftPaneTrailingAnchor = leftPaneView->trailingAnchor().constraintEqualTo(safe->leadingAnchor(), w);
        // The closure image is tied to the container's far edge while the pane is shown and to its
        // near edge while hidden, so it crosses the screen together with the pane.
        closureLeadingAnchor = closureImageView->leadingAnchor().constraintEqualTo(container->trailingAnchor(), -closureValue);
    } else {
        leftPaneLeadingAnchor = leftPaneView->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), -40 - w);
        leftPaneTrailingAnchor = leftPaneView->trailingAnchor().constraintEqualTo(safe->leadingAnchor(), -50);
        closureLeadingAnchor = closureImageView->leadingAnchor().constraintEqualTo(container->leadingAnchor(), closureValue);
    }
    closureCenterYAnchor = closureImageView->centerYAnchor().constraintEqualTo(container->centerYAnchor());
    UIKit::NSLayoutConstraint::activate({leftPaneLeadingAnchor, leftPaneTrailingAnchor, leftPaneTopAnchor,
                                         leftPaneBottomAnchor, closureLeadingAnchor, closureCenterYAnchor});
}

void SlidingPaneViewContructor::executeDefaultConstraints() { activate(false); }

// The content view is added to the root after the pane and covers it, so the pane has to be raised
// when shown. The closure image is raised last and ends up on top.
void SlidingPaneViewContructor::executeAnimatedConstraints() {
    activate(true);
    if (auto container = containerView.lock()) {
        container->bringSubviewToFront(leftPaneView.get());
        container->bringSubviewToFront(closureImageView.get());
    }
}

// The members are empty until the first activation, hence the null check. They are kept after
// deactivation, which lets animateBaseOnDifference still read the constant the last drag left
// behind.
void SlidingPaneViewContructor::deactivateConstraints() {
    std::vector<Constraint> active;
    for (const auto& c : {leftPaneLeadingAnchor, leftPaneTrailingAnchor, leftPaneTopAnchor, leftPaneBottomAnchor,
                          closureLeadingAnchor, closureCenterYAnchor}) {
        if (c) active.push_back(c);
    }
    UIKit::NSLayoutConstraint::deactivate(active);
}

SlidingPaneViewController::SlidingPaneViewController(
    RIRavaRodidirov::Application application, const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo)
    : ShellEnvironmentHandler(environmentInfo),
      m_closureImage(frameworkImage("ic_slidingPaneClosure")),
      m_viewConstructor(UIKit::UIView::make(), 0, UIKit::UIView::make(), UIKit::UIView::make()),
      m_application(std::move(application)) {
    if (m_closureImage) m_closureImage = m_closureImage->imageFlippedForRightToLeftLayoutDirection();
}

SlidingPaneViewController::~SlidingPaneViewController() {
    // A default token means no observer was registered, which is the case when the notification
    // bell is not shown.
    if (m_badgeObserver != Foundation::ObserverToken()) {
        Foundation::NotificationCenter::defaultCenter().removeObserver(m_badgeObserver);
    }
}

// Created on first use, like the other views and recognizers below. Constraints position it, so
// autoresizing translation is off; clipping makes the rounded corners apply to the list and the
// bar inside.
const std::shared_ptr<UIKit::UIView>& SlidingPaneViewController::leftPaneView() {
    if (!m_leftPaneView) {
        m_leftPaneView = UIKit::UIView::make();
        m_leftPaneView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_leftPaneView->layer().setCornerRadius(10);
        m_leftPaneView->setBackgroundColor(UIKit::UIColor::systemGroupedBackground());
        m_leftPaneView->setClipsToBounds(true);
        m_leftPaneView->layoutIfNeeded();
    }
    return m_leftPaneView;
}

const std::shared_ptr<UIKit::UIView>& SlidingPaneViewController::contentView() {
    if (!m_contentView) {
        m_contentView = UIKit::UIView::make();
        m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_contentView;
}

const std::shared_ptr<UIKit::UIImageView>& SlidingPaneViewController::closureImageView() {
    if (!m_closureImageView) {
        m_closureImageView = UIKit::UIView::make<UIKit::UIImageView>();
        m_closureImageView->setImage(m_closureImage);
        m_closureImageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        m_closureImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Starts invisible because the pane starts hidden; setEffectAlpha fades it in and out
        // together with the dimming.
        m_closureImageView->setAlpha(0);
    }
    return m_closureImageView;
}

// No blur effect is set at creation: changeHierarchy sets one when the pane is shown and removes
// it when hidden. The dimming sits in the effect view's contentView, so the two alphas multiply:
// halfway through a fade it is 0.5 * 0.25 = 0.125.
const std::shared_ptr<UIKit::UIVisualEffectView>& SlidingPaneViewController::blurView() {
    if (!m_blurView) {
        m_blurView = UIKit::UIView::make<UIKit::UIVisualEffectView>();
        m_blurView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_blurView->contentView().setAlpha(0);
        auto dimming = UIKit::UIView::make();
        dimming->setAlpha(0.25);
        dimming->setBackgroundColor(SectionListColorConstant::slidingPaneMaterialSupportingColor());
        m_blurView->contentView().addSubview(dimming);
        fillSuperView(*dimming);
        auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
        // The controller owns the blur view, which owns the recognizer, which owns this action. A
        // strong capture would close that ring and keep the controller alive for good; the other
        // callbacks hold it weakly for the same reason.
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        tap->addAction(Base::weakCallback<SlidingPaneViewController>(
            weak,
            [](SlidingPaneViewController& strong, UIKit::UIGestureRecognizer&) { strong.hideLeftPane(); }));
        m_blurView->addGestureRecognizer(tap);
        // A tap beside the pane closes it: a screen reader says so.
        m_blurView->setAccessibilityLabel(KQLocalizedString("ui.label.close", *this));
    }
    return m_blurView;
}

// Attached to the root view while the pane is open: showLeftPane adds it, and the completion of
// either closing animation takes it off again.
const std::shared_ptr<UIKit::UIPanGestureRecognizer>& SlidingPaneViewController::panGesture() {
    if (!m_panGesture) {
        m_panGesture = std::make_shared<UIKit::UIPanGestureRecognizer>();
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        m_panGesture->addAction(Base::weakCallback<SlidingPaneViewController>(
            weak, [](SlidingPaneViewController& strong, UIKit::UIGestureRecognizer& gesture) {
                strong.hideLeftPan(gesture);
            }));
    }
    return m_panGesture;
}

const std::shared_ptr<UIKit::UIScreenEdgePanGestureRecognizer>& SlidingPaneViewController::edgePanGesture() {
    if (!m_edgePanGesture) {
        m_edgePanGesture = std::make_shared<UIKit::UIScreenEdgePanGestureRecognizer>();
        // As delegate, this controller decides in gestureRecognizerShouldBegin and
        // shouldRecognizeSimultaneously when a swipe counts. Unlike panGesture, this recognizer
        // stays attached from viewDidLoad on.
        m_edgePanGesture->setDelegate(weakAs<SlidingPaneViewController>());
        // Both edges: which one leads is read when a swipe begins, as the
        // language's direction may change while the shell shows.
        m_edgePanGesture->setEdges(UIKit::UIRectEdge::left | UIKit::UIRectEdge::right);
        m_edgePanGesture->addAction(Base::weakCallback<SlidingPaneViewController>(
            weakController(), [](SlidingPaneViewController& strong, UIKit::UIGestureRecognizer& gesture) {
                strong.showLeftPan(gesture);
            }));
    }
    return m_edgePanGesture;
}

std::optional<std::string> SlidingPaneViewController::navBarTitle() {
    if (!m_listViewController) return std::nullopt;
    return m_listViewController->viewData().title();
}

// The title is read when the bar is first asked for and is not refreshed here, so the list
// controller should be in place before that first call.
const std::shared_ptr<SlidingPaneNavigationBar>& SlidingPaneViewController::customNavigationBar() {
    if (!m_customNavigationBar) {
        m_customNavigationBar = UIKit::UIView::make<SlidingPaneNavigationBar>(navBarTitle(), homeButton(*this));
        m_customNavigationBar->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_customNavigationBar;
}

// Measured on the shorter side, so both orientations give the same width: 400 by 800 and 800 by
// 400 both compare 400 with the minimum. A side exactly equal to the minimum still takes the
// narrow branch, which leaves a strip of content uncovered to tap on.
UIKit::CGFloat SlidingPaneViewController::leftPaneWidth() {
    const auto bounds = view()->bounds();
    const auto shorter = std::min(bounds.width(), bounds.height());
    if (shorter > SectionListConstants::slidingPaneMinimumWidth) return SectionListConstants::slidingPaneConstantWidth;
    return shorter - SectionListConstants::slidingPaneListBlurViewWidth;
}

void SlidingPaneViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    // leftPaneWidth reads the bounds of the root view, so this cannot happen before the view
    // exists. It must come before loadLeftPane, which activates the default constraints through
    // this object. The width measured here stays in use for later slides and drags.
    m_viewConstructor = SlidingPaneViewContructor(leftPaneView(), leftPaneWidth(), closureImageView(), view());
    if (appLayoutIsRightToLeft()) {
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        // Runs on a later turn of the main queue, after viewDidLoad has returned. The weak pointer
        // makes it a no-op if the controller has gone by then.
        Dispatch::DispatchQueue::main().async([weak] {
            auto strong = std::static_pointer_cast<SlidingPaneViewController>(weak.lock());
            if (strong) strong->closureImageView()->setImage(strong->m_closureImage);
        });
    }
    loadLeftPane();
    // Comes after loadLeftPane, so the content view lies above the hidden pane.
    loadContentView();
    view()->addGestureRecognizer(edgePanGesture());
    if (shouldShowNotificationBell()) {
        m_badgeObserver = Foundation::NotificationCenter::defaultCenter().addObserver(
            badgeUpdateNotification(), nullptr,
            Base::weakCallback<SlidingPaneViewController>(
                weakController(), &SlidingPaneViewController::updateNotificationBadge));
        customNavigationBar()->notificationButtonAddTarget(Base::weakCallback<SlidingPaneViewController>(
            weakController(), &SlidingPaneViewController::showNotificationScreen));
        // The observer reports later changes only, so the count already stored is shown right
        // away.
        updateNotificationBadge();
    }
}

// Without a list controller nothing is added to the root view and no pane constraints are
// activated.
void SlidingPaneViewController::loadLeftPane() {
    if (!m_listViewController) return;
    auto& root = *view();
    auto listView = m_listViewController->view();
    listView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addChild(m_listViewController);
    root.addSubview(listView);
    m_listViewController->didMove(this);
    const auto& pane = leftPaneView();
    // Adding the list here moves it out of the root view, since a view has one parent. The order
    // matters: the list becomes subview 0 and the bar subview 1, and viewWillAppear looks for the
    // bar at index 1.
    pane->addSubview(listView);
    const auto& bar = customNavigationBar();
    pane->addSubview(bar);
    // The bar takes the top 60 points of the pane and the list fills the rest.
    activateConstraints({
        {bar->topAnchor().constraintEqualTo(pane->topAnchor())},
        horizontalEdgesEqual(*bar, *pane),
        {bar->bottomAnchor().constraintEqualTo(pane->topAnchor(), 60),
         listView->topAnchor().constraintEqualTo(bar->bottomAnchor())},
        horizontalEdgesEqual(*listView, *pane),
        {listView->bottomAnchor().constraintEqualTo(pane->bottomAnchor())},
    });
    m_listViewController->didMove(this);
    // The pane and the closure image must be in the root view before the default constraints are
    // activated, because UIKit raises an error for constraints between views without a common
    // ancestor.
    root.addSubview(pane);
    root.addSubview(closureImageView());
    m_viewConstructor.executeDefaultConstraints();
    closureImageView()->setAlpha(0);
}

void SlidingPaneViewController::loadContentView() {
    const auto& content = contentView();
    const auto& blur = blurView();
    content->addSubview(blur);
    fillSuperView(*blur);
    // At the back, the blur lies under the component screen and gets no touches. showLeftPane
    // raises it, and the closing completions send it back.
    content->sendSubviewToBack(blur.get());
    view()->addSubview(content);
    fillSuperView(*content);
}

void SlidingPaneViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    // The pane's left button: the one reserved by the embedding screen, else home.
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    auto fallback =
        Base::weakCallback(weak, [](UIKit::UIViewController& strong) { closeController(strong); });
    auto reserved = holder(*this).reservedLeftBarButtonItem();
    const auto& paneViews = leftPaneView()->subviews();
    // The reserved button is used if the pane really holds the bar at index 1, as loadLeftPane
    // arranges. The size check comes first so that an empty pane is not indexed.
    if (reserved && paneViews.size() >= 2 && dynamic_cast<SlidingPaneNavigationBar*>(paneViews[1].get())) {
        customNavigationBar()->update(reserved, fallback);
    } else {
        auto home = UIKit::UIBarButtonItem::withImage(frameworkImage("ic_home"));
        // An icon alone says nothing to a screen reader.
        home->setAccessibilityIdentifier("home");
        home->setAccessibilityLabel(KQLocalizedString("ui.label.home", *this));
        home->setTarget(std::static_pointer_cast<SlidingPaneViewController>(sharedController()),
                        &SlidingPaneViewController::homeBarButtonAction);
        // This runs at each appearance, so a button reserved or dropped in the meantime is picked
        // up the next time the screen shows.
        customNavigationBar()->update(home, fallback);
    }
    recordLastState(currentApplication(), getEnvironmentInfo());
}

// Wraps the screen in a new navigation controller and makes that the component controller, which
// is why other methods cast m_componentController to a navigation controller and look at its
// stack. The previous child is not removed here; load does that first.
void SlidingPaneViewController::render(const std::shared_ptr<UIKit::UIViewController>& controller) {
    auto reserve = [this](UIKit::UIViewController& screen) {
        auto item = customSlidePaneButtonItem(*this);
        InstanceCarrier& carrier = holder(screen);
        carrier.setReservedCustomBarButtonItem(item);
        carrier.setReservedLeftBarButtonItem(item->getBarButtonItem());
    };
    reserve(*controller);
    auto wrapper = UIKit::UIViewController::make<ParentNavigationController>(controller);
    // The screen and its wrapper each get an item of their own, so the pane button can be found
    // through either holder.
    reserve(*wrapper);
    wrapper->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_componentController = wrapper;
    addChild(wrapper);
    contentView()->addSubview(wrapper->view());
    wrapper->didMove(this);
    fillSuperView(*wrapper->view());
    setParentEnvironmentInfo(*this, getEnvironmentInfo());
}

// Replaces the shown screen and closes the pane. A null controller is ignored and leaves the
// present screen in place.
void SlidingPaneViewController::load(const std::shared_ptr<UIKit::UIViewController>& contentController) {
    if (!contentController) return;
    hideLeftPane();
    if (m_componentController) {
        m_componentController->willMove(nullptr);
        // viewIfLoaded avoids creating a view merely to remove it.
        if (auto shown = m_componentController->viewIfLoaded()) shown->removeFromSuperview();
        m_componentController->removeFromParent();
    }
    render(contentController);
    // render puts the new screen above the blur, so the blur is raised again to cover it while the
    // pane slides away. The completion in hideLeftPane then sends it to the back, so load depends
    // on that call even when the pane was already closed.
    contentView()->bringSubviewToFront(blurView().get());
}

// With a screen already shown, the new one replaces it at once. Otherwise it is parked for
// executeItemToReplace, and a second call before then overwrites the first.
void SlidingPaneViewController::open(std::shared_ptr<UIKit::UIViewController> viewController,
                                     const std::optional<RIRavaRodidirov::Component>& component) {
    if (!viewController) return;
    if (m_listViewController) m_listViewController->setStateRestoreComponent(component);
    if (m_componentController) {
        if (m_listViewController) m_listViewController->handleViewForRestoredComponent();
        load(viewController);
        updateSelectedIndexpath(component);
        return;
    }
    m_itemToReplace = std::make_pair(std::move(viewController), component);
}

void SlidingPaneViewController::sectionListLoaded() {
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    Dispatch::DispatchQueue::main().async(Base::weakCallback<SlidingPaneViewController>(
        weak, [](SlidingPaneViewController& strong) { strong.executeItemToReplace(); }));
}

// Only the first call can use a parked item, because the flag is cleared at the end even when
// nothing was waiting. The item is moved out and the member reset before load runs, so it cannot
// be shown twice.
void SlidingPaneViewController::executeItemToReplace() {
    if (m_itemToReplace && m_isFirstTimeLaunch) {
        auto item = std::move(*m_itemToReplace);
        m_itemToReplace.reset();
        if (m_listViewController) m_listViewController->handleViewForRestoredComponent();
        load(item.first);
        updateSelectedIndexpath(item.second);
    }
    m_isFirstTimeLaunch = false;
}

// Without a component the list is told so, but m_selectedComponent keeps its earlier value, and
// executeScriptType can still reload that one.
void SlidingPaneViewController::updateSelectedIndexpath(const std::optional<RIRavaRodidirov::Component>& component) {
    if (!component) {
        if (m_listViewController) m_listViewController->updateIndexPath(std::nullopt);
        return;
    }
    m_selectedComponent = component;
    if (m_listViewController) m_listViewController->updateIndexPath(component);
    if (auto* presenter = dynamic_cast<SlidingPanePresenter*>(m_presenter.get())) {
        presenter->setLastSelectedEnvironmentComponent(component);
        presenter->router()->add(*component);
    }
}

void SlidingPaneViewController::updated(const RIRavaRodidirov::SectionList& sectionList) {
    takeSectionListLook(*this, sectionList);
    reloadNavigationLook(*this);
    // The application's language may have changed with its list: what a
    // screen reader says of the pane's own controls changes with it.
    if (m_blurView) m_blurView->setAccessibilityLabel(KQLocalizedString("ui.label.close", *this));
    // Tests the members rather than calling the accessors, which would build the views. The
    // identifier tells the home button from a reserved one, whose label is left alone.
    if (m_customNavigationBar) {
        const auto& button = m_customNavigationBar->button();
        if (button && button->accessibilityIdentifier() == "home")
            button->setAccessibilityLabel(KQLocalizedString("ui.label.home", *this));
    }
}

// Tells the root screen of the stack, not the topmost one, before the pane opens. A root that does
// not implement the protocol is skipped and the pane opens all the same.
void SlidingPaneViewController::slidePaneAction() {
    if (auto* navigation = dynamic_cast<UIKit::UINavigationController*>(m_componentController.get())) {
        auto stack = navigation->viewControllers();
        if (!stack.empty()) {
            if (auto* listener = dynamic_cast<BarButtonHandlingProtocol*>(stack.front().get())) {
                listener->slidePaneAction();
            }
        }
    }
    showLeftPane();
}

void SlidingPaneViewController::setEffectAlpha(UIKit::CGFloat alpha) {
    blurView()->contentView().setAlpha(alpha);
    closureImageView()->setAlpha(alpha);
}

// Meant to run inside an animation block, after m_viewHierarchy is set and the old constraints are
// deactivated. Does nothing while the state is still initial.
void SlidingPaneViewController::changeHierarchy() {
    if (m_viewHierarchy == ViewHierarchy::initial) return;
    const bool shown = m_viewHierarchy == ViewHierarchy::animatedHierarchy;
    if (shown) {
        m_viewConstructor.executeAnimatedConstraints();
    } else {
        m_viewConstructor.executeDefaultConstraints();
    }
    // Laying out here, within the animation, is what makes the constraint change slide; left to
    // the next layout pass, the pane would jump.
    view()->layoutIfNeeded();
    blurView()->setEffect(shown ? UIKit::UIBlurEffect::make(UIKit::UIBlurEffectStyle::light) : nullptr);
    setEffectAlpha(shown ? 1 : 0);
}

// Ends any text editing so the keyboard does not stay up over the pane. The blur is raised before
// the animation starts, so it can fade in above the screen and take the closing tap.
void SlidingPaneViewController::showLeftPane() {
    view()->addGestureRecognizer(panGesture());
    view()->endEditing(true);
    m_viewConstructor.deactivateConstraints();
    contentView()->bringSubviewToFront(blurView().get());
    UIKit::UIView::animate(0.25, Base::weakCallback<SlidingPaneViewController>(
                                     weakController(), [](SlidingPaneViewController& self) {
                                         self.m_viewHierarchy = ViewHierarchy::animatedHierarchy;
                                         self.changeHierarchy();
                                     }));
}

void SlidingPaneViewController::hideLeftPane() {
    m_viewConstructor.deactivateConstraints();
    UIKit::UIView::animate(
        0.25,
        Base::weakCallback<SlidingPaneViewController>(weakController(),
                                                      [](SlidingPaneViewController& self) {
                                                          self.m_viewHierarchy =
                                                              ViewHierarchy::defaultHierarchy;
                                                          self.changeHierarchy();
                                                      }),
        Base::weakCallback<SlidingPaneViewController>(weakController(), [](SlidingPaneViewController& self) {
            self.view()->removeGestureRecognizer(self.panGesture().get());
            self.contentView()->sendSubviewToBack(self.blurView().get());
        }));
}

// A null name restores the regular image that the constructor prepared.
void SlidingPaneViewController::setClosureImage(const char* name) {
    closureImageView()->setImage(name ? frameworkImage(name) : m_closureImage);
}

// Moves the pane with the finger by changing the constants of the active constraints. For
// left-to-right, width 320 and a drag from x = 200 to 150: d = 50, leading becomes -40, trailing
// 270 and the alpha 150 / 200 = 0.75.
void SlidingPaneViewController::hideLeftPan(UIKit::UIGestureRecognizer& gesture) {
    const auto x = gesture.location(view().get()).x;
    const auto width = m_viewConstructor.leftPaneWidth;
    const auto c = m_viewConstructor.closureValue;
    switch (gesture.state()) {
        case UIKit::UIGestureRecognizerState::began: m_panGestureDifference = x; break;
        case UIKit::UIGestureRecognizerState::changed: {
            const auto d = m_panGestureDifference - x;
            const bool rightToLeft = appLayoutIsRightToLeft();
            if (!rightToLeft && d > 0) {
                m_viewConstructor.leftPaneLeadingAnchor->setConstant(10 - d);
                m_viewConstructor.leftPaneTrailingAnchor->setConstant(width - d);
                m_viewConstructor.closureLeadingAnchor->setConstant(-c - d);
            } else if (rightToLeft && d < 0) {
                m_viewConstructor.leftPaneLeadingAnchor->setConstant(d + 10);
                m_viewConstructor.leftPaneTrailingAnchor->setConstant(d + width);
                m_viewConstructor.closureLeadingAnchor->setConstant(d - c);
            } else {
                // A drag in the opening direction, or one back at its start, leaves the
                // constraints and the alpha as they are.
                break;
            }
            // A drag that began at x = 0 would divide by zero.
            if (m_panGestureDifference != 0) setEffectAlpha(x / m_panGestureDifference);
            // The flag swaps the image once per drag rather than at each movement past 40 points;
            // animateBaseOnDifference clears it.
            if (std::abs(d) > 40 && !m_closureImageChanged) {
                m_closureImageChanged = true;
                std::weak_ptr<UIKit::UIViewController> weak = weakController();
                UIKit::UIView::animate(0.1, Base::weakCallback<SlidingPaneViewController>(
                                                weak, [](SlidingPaneViewController& strong) {
                                                    strong.setClosureImage("ic_slidingPaneClosureLine");
                                                }));
            }
            break;
        }
        case UIKit::UIGestureRecognizerState::ended:
        // A cancelled drag settles the pane too, so it is not left halfway.
        case UIKit::UIGestureRecognizerState::cancelled: {
            const auto* pan = dynamic_cast<UIKit::UIPanGestureRecognizer*>(&gesture);
            animateBaseOnDifference(pan ? pan->velocity(view().get()).x : 0);
            break;
        }
        default: break;
    }
}

// Deeper in a stack the edge swipe is left to going back. The transition check matters because a
// pop under way may already count one screen while the old one is still sliding off.
bool SlidingPaneViewController::showsComponentRoot() const {
    auto* navigation = dynamic_cast<UIKit::UINavigationController*>(m_componentController.get());
    return !navigation || (navigation->viewControllers().size() <= 1 && !navigation->isTransitioning());
}

bool SlidingPaneViewController::gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer& recognizer) {
    if (&recognizer != m_edgePanGesture.get()) return true;
    if (m_viewHierarchy == ViewHierarchy::animatedHierarchy || !showsComponentRoot()) return false;
    const bool fromLeft = recognizer.location(view().get()).x < view()->bounds().midX();
    // Begins at the leading edge only. In a view 400 wide a touch at x = 5 comes from the left:
    // accepted for left-to-right, refused for right-to-left.
    return fromLeft != appLayoutIsRightToLeft();
}

bool SlidingPaneViewController::shouldRecognizeSimultaneously(UIKit::UIGestureRecognizer& recognizer,
                                                              UIKit::UIGestureRecognizer&) {
    // Lets the edge swipe work alongside recognizers inside the root screen, such as a scroll
    // view's, whichever the other one is.
    return &recognizer == m_edgePanGesture.get() && showsComponentRoot();
}

void SlidingPaneViewController::showLeftPan(UIKit::UIGestureRecognizer& gesture) {
    const auto x = gesture.location(view().get()).x;
    switch (gesture.state()) {
        case UIKit::UIGestureRecognizerState::began:
            m_edgePanStart = x;
            m_edgePanOpened = false;
            break;
        case UIKit::UIGestureRecognizerState::changed:
        // The end of the swipe is checked as well, since a quick one may cover the distance in its
        // last step.
        case UIKit::UIGestureRecognizerState::ended: {
            if (m_edgePanOpened || m_viewHierarchy == ViewHierarchy::animatedHierarchy) break;
            // Inward travel is positive in both directions: from 5 to 55 left-to-right and from
            // 390 to 340 right-to-left both give 50. A swipe back towards the edge is negative and
            // opens nothing.
            const auto inward = appLayoutIsRightToLeft() ? m_edgePanStart - x : x - m_edgePanStart;
            if (inward < edgePanOpeningDistance) break;
            // Set before opening, so that further movement of the same swipe does not open the
            // pane again.
            m_edgePanOpened = true;
            slidePaneAction();
            break;
        }
        default:
            break;
    }
}

void SlidingPaneViewController::animateBaseOnDifference(UIKit::CGFloat velocity) {
    // A faster flick closes faster; no speed at all takes the full 0.35 s.
    const double t = velocity == 0 ? 0.35 : std::abs(320.0 / velocity);
    m_closureImageChanged = false;
    m_viewConstructor.deactivateConstraints();
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    const auto& trailing = m_viewConstructor.leftPaneTrailingAnchor;
    // The constant left by the drag decides, not the speed. With a width of 320, a drag of 15
    // leaves 305 and the pane slides back open; a drag of 20 leaves exactly 300 and it closes.
    if (trailing && trailing->constant() > 300 && blurView()->effect()) {
        UIKit::UIView::animate(
            0.35,
            Base::weakCallback<SlidingPaneViewController>(weak,
                                                          [](SlidingPaneViewController& strong) {
                                                              strong.m_viewHierarchy =
                                                                  ViewHierarchy::animatedHierarchy;
                                                              strong.changeHierarchy();
                                                          }),
            Base::weakCallback<SlidingPaneViewController>(
                weak, [](SlidingPaneViewController& strong, bool) { strong.setClosureImage(nullptr); }));
        return;
    }
    UIKit::UIView::animate(
        std::min(t, 0.35),
        Base::weakCallback<SlidingPaneViewController>(weak,
                                                      [](SlidingPaneViewController& strong) {
                                                          strong.m_viewHierarchy =
                                                              ViewHierarchy::defaultHierarchy;
                                                          strong.changeHierarchy();
                                                      }),
        Base::weakCallback<SlidingPaneViewController>(weak, [](SlidingPaneViewController& strong, bool) {
            strong.view()->removeGestureRecognizer(strong.panGesture().get());
            strong.setClosureImage(nullptr);
            strong.contentView()->sendSubviewToBack(strong.blurView().get());
        }));
}

// With no stored count the icon stays as it is. A whole number of at least 1 shows the badge: "3"
// does, while "0", "2.5" and text that is not a number give the plain bell.
void SlidingPaneViewController::updateNotificationBadge() {
    auto stored = Foundation::UserDefaults::standard().string(rawValue(UserDefaultKeys::notificationBadgeCount));
    if (!stored) return;
    const auto count = Foundation::NumberFormatter().number(*stored);
    const bool unread = count && *count >= 1 && std::floor(*count) == *count;
    const auto& bell = customNavigationBar()->notificationIconView();
    bell->setImage(frameworkImage(unread ? "ic_bell_withBadge" : "ic_bell"));
    bell->redDot()->setHidden(!unread);
}

void SlidingPaneViewController::showNotificationScreen() {
    auto screen = ModuleRegistry::build(ScreenModule::notificationList, NotificationModuleArguments{});
    auto item = CustomBarButtonItem::closeItem();
    // The screen's carrier holds the button, so a strong capture of the screen in the button's
    // action would keep both alive.
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    auto close = UIKit::UIBarButtonItem::withTitle(
        item->getBarButtonItem()->title(), UIKit::UIBarButtonItemStyle::plain,
        Base::weakCallback(weakScreen, [](UIKit::UIViewController& strong, UIKit::UIBarButtonItem&) {
            closeController(strong);
        }));
    InstanceCarrier& carrier = holder(*screen);
    carrier.setReservedCustomBarButtonItem(item);
    carrier.setReservedLeftBarButtonItem(close);
    auto wrapper = UIKit::UIViewController::make<ParentNavigationController>(screen);
    wrapper->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    present(wrapper, true);
}

void SlidingPaneViewController::homeBarButtonAction() {
    if (shouldShowNotificationBell()) {
        // The qualifier picks the free function; the bare name would find this method instead.
        plexora::homeBarButtonAction(*this);
        return;
    }
    if (auto* restricting = childPanRestrictingController(children())) {
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        // The controller is left if the child answers true and this controller still exists by
        // then.
        restricting->dismissalAction(false, [weak](bool leave) {
            auto strong = weak.lock();
            if (strong && leave) plexora::homeBarButtonAction(*strong);
        });
        restricting->dismissalAction(true, nullptr);
        return;
    }
    plexora::homeBarButtonAction(*this);
}

void SlidingPaneViewController::changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) {
    if (m_presenter) m_presenter->changeIn(viewController);
}

// Both closing types act like the home button. Any other type hides the root screen's loader and
// loads the last selected component again in a new controller; with nothing selected it stops
// after the loader.
void SlidingPaneViewController::executeScriptType(RIRavaRodidirov::ScriptType type) {
    if (type == RIRavaRodidirov::ScriptType::close || type == RIRavaRodidirov::ScriptType::closeAll) {
        homeBarButtonAction();
        return;
    }
    if (auto* navigation = dynamic_cast<ParentNavigationController*>(m_componentController.get())) {
        auto stack = navigation->viewControllers();
        if (!stack.empty()) {
            if (auto* loading = dynamic_cast<ActionLoadingProtocol*>(stack.front().get())) loading->hideActionLoader(true);
        }
    }
    if (!m_selectedComponent) return;
    load(SectionListUtil::componentController(*m_selectedComponent, std::nullopt, {}, nullptr, nullptr, nullptr));
}

void SlidingPaneViewController::reloadView() {
    if (m_presenter) m_presenter->fetchSectionList(std::nullopt, false);
}

void SlidingPaneViewController::openInitialComponent() {
    if (m_listViewController) m_listViewController->selectInitalComponent();
}

// The application loaded by the list wins over the one given at construction, which serves until
// the list has one.
RIRavaRodidirov::Application SlidingPaneViewController::currentApplication() {
    if (m_listViewController) {
        if (auto loaded = m_listViewController->viewData().currentApplication()) return *loaded;
    }
    return m_application;
}

// Returns the first screen of the stack, even when others are pushed above it, and null when
// nothing has been rendered yet.
std::shared_ptr<UIKit::UIViewController> SlidingPaneViewController::currentActiveComponentController() {
    auto* navigation = dynamic_cast<ParentNavigationController*>(m_componentController.get());
    if (!navigation) return nullptr;
    auto stack = navigation->viewControllers();
    return stack.empty() ? nullptr : stack.front();
}

void SlidingPaneViewController::networkDidChange(bool isNetworkAvailable) {
    if (!m_presenter) return;
    m_presenter->checkForOfflineEntries();
    // The flag is inverted: going offline passes true, while coming back online passes false, as
    // reloadView does.
    m_presenter->fetchSectionList(std::nullopt, !isNetworkAvailable);
}

std::string SlidingPaneViewController::className() const { return "SlidingPaneViewController"; }

}  // namespace plexora
