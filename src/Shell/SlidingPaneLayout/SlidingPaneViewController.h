/*
 * Declares a controller that hosts one screen beside a left-hand list pane, together with the
 * struct that holds the pane's layout constraints. The hosted screen, the selected component, a
 * replacement waiting its turn and the pane's state are all members of the controller, so loading,
 * gestures and environment callbacks work on the same data. The inline setters only store what
 * they are given; loading a screen, moving the pane or marking a list row takes a separate call.
 */
#pragma once
// The sliding pane layout: one component screen fills the content area and
// the application's component list lives in a left pane that slides in over
// it on demand (a tap on the dimmed screen or a drag closes it again).

#include "Extensions/UIViewController+BarButtons.h"
#include "Parent/ParentViewController.h"
#include "PluginController/NavigationPanProtocol.h"
#include "PluginController/Views/ActionLoadingProtocol.h"
#include "Reachability/ReachabilityHandler.h"
#include "Shell/ShellEnvironmentHandler.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIGestureRecognizer.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plexora {

// Names are enough here because the header only keeps shared pointers to these classes. Code that
// calls their members has to include their own headers.
class OneColumnPresenterProtocol;
class SlidingPaneListViewController;
class SlidingPaneNavigationBar;

// One set of pane constraints: hidden (default) or shown (animated).
struct SlidingPaneViewContructor {
    using Constraint = std::shared_ptr<UIKit::NSLayoutConstraint>;

    SlidingPaneViewContructor(std::shared_ptr<UIKit::UIView> leftPaneView, UIKit::CGFloat leftPaneWidth,
                              std::shared_ptr<UIKit::UIView> closureImageView, std::shared_ptr<UIKit::UIView> containerView);

    void executeDefaultConstraints();
    void executeAnimatedConstraints();
    void deactivateConstraints();

    // There is one field per constraint, not one per pane state, so the fields describe a single
    // state at a time. A field overwritten while its constraint is active leaves
    // deactivateConstraints() without a pointer to that constraint.
    Constraint leftPaneLeadingAnchor;
    Constraint leftPaneTrailingAnchor;
    Constraint leftPaneTopAnchor;
    Constraint leftPaneBottomAnchor;
    Constraint closureLeadingAnchor;
    Constraint closureCenterYAnchor;
    std::shared_ptr<UIKit::UIView> leftPaneView;
    // A plain number beside the view, not a link to the controller's leftPaneWidth(): a width that
    // changes later has to be written here again.
    UIKit::CGFloat leftPaneWidth;
    std::shared_ptr<UIKit::UIView> closureImageView;
    // Weak, unlike the pane and the closure image: this struct does not keep the container alive,
    // so the pointer must be locked and tested before use.
    std::weak_ptr<UIKit::UIView> containerView;
    UIKit::CGFloat closureValue = 30;

private:
    void activate(bool shown);
};

// Several roles meet in one object: it is the screen, the receiver of network changes, the
// environment's handler and the delegate for gestures. ActionLoading takes the class itself as its
// template argument, so that base knows the concrete type at compile time.
class SlidingPaneViewController : public ParentViewController,
                                  public NetworkChangeHandling,
                                  public ShellEnvironmentHandler,
                                  public NavigationPanProtocol,
                                  public BarButtonHandlingProtocol,
                                  public UIKit::UIGestureRecognizerDelegate,
                                  public ActionLoading<SlidingPaneViewController> {
public:
    // The controller starts in initial, which keeps "no layout chosen yet" apart from the hidden
    // and shown states. There is a public getter but no public setter, so the value changes only
    // from inside the class.
    enum class ViewHierarchy { defaultHierarchy, animatedHierarchy, initial };

    SlidingPaneViewController(RIRavaRodidirov::Application application,
                              const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    ~SlidingPaneViewController() override;

    // Returns a reference to the member itself, so a later setPresenter() changes what the caller
    // sees through it. Copy the pointer to hold on to the present one.
    const std::shared_ptr<OneColumnPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<OneColumnPresenterProtocol> presenter) { m_presenter = std::move(presenter); }
    const std::shared_ptr<SlidingPaneListViewController>& listViewController() const { return m_listViewController; }
    // Stores the list and drops the reference to the previous one. It does not put the list's view
    // into the pane.
    void setListViewController(std::shared_ptr<SlidingPaneListViewController> list) {
        m_listViewController = std::move(list);
    }
    const std::shared_ptr<UIKit::UIViewController>& componentController() const { return m_componentController; }
    const std::optional<RIRavaRodidirov::Component>& selectedComponent() const { return m_selectedComponent; }
    // Records the choice and nothing more: no screen is loaded and the list is not told, which is
    // what updateSelectedIndexpath() is there for. An empty optional means that no component is
    // selected.
    void setSelectedComponent(std::optional<RIRavaRodidirov::Component> component) {
        m_selectedComponent = std::move(component);
    }
    bool isInitialViewLoaded() const { return m_isInitialViewLoaded; }
    void setIsInitialViewLoaded(bool loaded) { m_isInitialViewLoaded = loaded; }
    ViewHierarchy viewHierarchy() const { return m_viewHierarchy; }

    // This accessor and the view and gesture accessors after it are not const, so they cannot be
    // called through a const controller. The const methods of this class, showsComponentRoot()
    // among them, cannot use them either.
    const std::shared_ptr<UIKit::UIView>& leftPaneView();
    const std::shared_ptr<UIKit::UIView>& contentView();
    const std::shared_ptr<UIKit::UIImageView>& closureImageView();
    const std::shared_ptr<UIKit::UIVisualEffectView>& blurView();
    const std::shared_ptr<SlidingPaneNavigationBar>& customNavigationBar();
    const std::shared_ptr<UIKit::UIPanGestureRecognizer>& panGesture();
    // The swipe in from the leading edge (the right edge in a right-to-left
    // layout) that opens the pane; always on the root view.
    const std::shared_ptr<UIKit::UIScreenEdgePanGestureRecognizer>& edgePanGesture();
    // Const access lets a caller inspect the constraints, but the struct's execute and deactivate
    // methods are not const, so switching the set stays with the controller.
    const SlidingPaneViewContructor& viewConstructor() const { return m_viewConstructor; }
    UIKit::CGFloat leftPaneWidth();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void render(const std::shared_ptr<UIKit::UIViewController>& controller);
    void load(const std::shared_ptr<UIKit::UIViewController>& contentController);
    void sectionListLoaded();
    void executeItemToReplace();
    void updateSelectedIndexpath(const std::optional<RIRavaRodidirov::Component>& component);
    void updated(const RIRavaRodidirov::SectionList& sectionList);

    void slidePaneAction() override;
    void showLeftPane();
    void hideLeftPane();
    // The pair ending in "Pan" takes the gesture, while the pair ending in "Pane" takes no
    // argument. The names differ by one letter, but a mix-up does not compile because the argument
    // lists differ.
    void hideLeftPan(UIKit::UIGestureRecognizer& gesture);
    void showLeftPan(UIKit::UIGestureRecognizer& gesture);
    // The edge swipe: only from the leading edge, over the component's own
    // first screen and while the pane is closed; it shares the finger with
    // the hosted screen's swipe back, which has nothing to go back to there.
    bool gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer& recognizer) override;
    bool shouldRecognizeSimultaneously(UIKit::UIGestureRecognizer& recognizer,
                                       UIKit::UIGestureRecognizer& other) override;
    void animateBaseOnDifference(UIKit::CGFloat velocity);
    void changeHierarchy();
    void updateNotificationBadge();
    void showNotificationScreen();
    void homeBarButtonAction();

    // SectionOpenUrlHandlerProtocol
    void open(std::shared_ptr<UIKit::UIViewController> viewController,
              const std::optional<RIRavaRodidirov::Component>& component) override;
    void changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) override;
    void executeScriptType(RIRavaRodidirov::ScriptType type) override;
    void reloadView() override;
    void openInitialComponent() override;
    RIRavaRodidirov::Application currentApplication() override;
    // Returned by value, unlike componentController(): the caller gets its own share of the
    // screen, which stays alive even if the controller replaces it meanwhile.
    std::shared_ptr<UIKit::UIViewController> currentActiveComponentController() override;
    void failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component&) override {}

    void networkDidChange(bool isNetworkAvailable) override;
    // Both pan answers are constant. They do not depend on whether the pane is open or which
    // screen is hosted.
    bool allowNavigationPan() const override { return true; }
    bool shouldAllowParentNavigationPan() const override { return true; }
    // Neither argument is used and the passed function is not invoked, so a caller must not wait
    // for it.
    void dismissalAction(bool, std::function<void(bool)>) override {}

    std::string className() const override;

private:
    void loadLeftPane();
    void loadContentView();
    void setClosureImage(const char* name);
    void setEffectAlpha(UIKit::CGFloat alpha);
    // Whether the hosted component shows its first screen, with no back swipe under way.
    bool showsComponentRoot() const;
    std::optional<std::string> navBarTitle();

    std::shared_ptr<OneColumnPresenterProtocol> m_presenter;
    std::shared_ptr<SlidingPaneListViewController> m_listViewController;
    std::shared_ptr<UIKit::UIViewController> m_componentController;
    bool m_closureImageChanged = false;
    // How far an edge swipe comes in before the pane opens: no accident.
    static constexpr UIKit::CGFloat edgePanOpeningDistance = 20;
    UIKit::CGFloat m_panGestureDifference = 0;
    std::optional<RIRavaRodidirov::Component> m_selectedComponent;
    bool m_isInitialViewLoaded = false;
    std::shared_ptr<UIKit::UIImage> m_closureImage;
    // Two levels of "empty" differ here: an empty outer optional means nothing is waiting, while a
    // pair with an empty second part is a waiting screen that has no component. Only one pair
    // fits, so a newer one replaces the older.
    std::optional<std::pair<std::shared_ptr<UIKit::UIViewController>, std::optional<RIRavaRodidirov::Component>>>
        m_itemToReplace;
    bool m_isFirstTimeLaunch = true;
    std::shared_ptr<UIKit::UIView> m_leftPaneView;
    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<UIKit::UIImageView> m_closureImageView;
    // Has no default constructor, so the controller's constructor must initialise it explicitly.
    // Members are initialised in the order of declaration: the three view pointers above are ready
    // by then, but m_blurView, the gestures and m_application below are not. Moving this line
    // changes what its initialiser may use.
    SlidingPaneViewContructor m_viewConstructor;
    std::shared_ptr<UIKit::UIVisualEffectView> m_blurView;
    std::shared_ptr<SlidingPaneNavigationBar> m_customNavigationBar;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_panGesture;
    std::shared_ptr<UIKit::UIScreenEdgePanGestureRecognizer> m_edgePanGesture;
    UIKit::CGFloat m_edgePanStart = 0;
    bool m_edgePanOpened = false;
    ViewHierarchy m_viewHierarchy = ViewHierarchy::initial;
    RIRavaRodidirov::Application m_application;
    // As the last member it is destroyed first, while the views, the presenter and the application
    // still exist. A member added below it would be gone before the token is.
    Foundation::ObserverToken m_badgeObserver;
};

}  // namespace plexora
