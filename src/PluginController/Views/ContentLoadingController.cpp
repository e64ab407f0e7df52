/*
 * Shows a spinner with a message under it and, if asked to, replaces the message by a slow-network
 * text after a delay. The accessors build the spinner and the label on first use, so either can be
 * reached before the view loads. Loading the view places both and starts a one-shot timer;
 * appearing and disappearing start and stop the spinner. The timer ends in the same setter that
 * callers use for their own message.
 */
#include "PluginController/Views/ContentLoadingController.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/SlowNetworkHandler.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlatformVersion.h"

#include "Foundation/Timer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIView.h"

namespace plexora {

using UIKit::UIView;

ContentLoadingController::ContentLoadingController(bool showSlowNetworkMessage)
    : shouldShowSlowNetworkMessage(showSlowNetworkMessage) {}

ContentLoadingController::~ContentLoadingController() {
    // The timer's block holds this screen strongly, so a timer still waiting to fire keeps the
    // destructor from running. The lock and the validity check cover a timer that is already freed
    // or spent.
    if (auto pending = m_timer.lock(); pending && pending->isValid()) pending->invalidate();
}

std::string ContentLoadingController::slowNetworkRandomString() const {
    return SlowNetworkHandler::slowNetworkRandomString();
}

UIKit::UIActivityIndicatorView& ContentLoadingController::activityIndicator() {
    if (!m_activityIndicator) {
        m_activityIndicator = versionedActivityIndicator();
        m_activityIndicator->setHidesWhenStopped(true);
        // Stands only until the view loads: setupAccessibility then gives the spinner another
        // identifier.
        m_activityIndicator->setAccessibilityIdentifier("_loader_");
    }
    return *m_activityIndicator;
}

UIKit::UILabel& ContentLoadingController::contentMessageLabel() {
    if (!m_contentMessageLabel) {
        m_contentMessageLabel = UIView::make<UIKit::UILabel>(UIKit::CGRect{});
        m_contentMessageLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_contentMessageLabel->setNumberOfLines(2);
        m_contentMessageLabel->setTextColor(UIKit::UIColor::systemGray());
        m_contentMessageLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        // The preferred text size is read once, when the label is first built; with a preferred
        // size of 2 the font has 14 points.
        m_contentMessageLabel->setFont(
            FontManager::shared().customFont(preferredTextSize() + 7 + 5, UIKit::UIFontWeight::regular));
    }
    return *m_contentMessageLabel;
}

// Null and an empty string both leave the label without text, but the stored value stays as given,
// so contentMessage() can still return an empty string.
void ContentLoadingController::setContentMessage(std::optional<std::string> message) {
    m_contentMessage = std::move(message);
    auto& label = contentMessageLabel();
    if (m_contentMessage && !m_contentMessage->empty()) {
        label.setText(*m_contentMessage);
    } else {
        label.setText(std::nullopt);
    }
    label.setAlpha(0);
    // The animation blocks share ownership of the label, so it outlives the screen if that goes
    // away during the fade. The completion ignores whether the animation finished and sets full
    // opacity, so an interrupted fade cannot leave the label invisible.
    auto shown = std::static_pointer_cast<UIKit::UILabel>(label.sharedView());
    UIView::animate(
        0.3, 0, UIKit::UIViewAnimationOptions::none, [shown] { shown->setAlpha(1); },
        [shown](bool) { shown->setAlpha(1); });
}

void ContentLoadingController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Both views go into the tree first, because setupConstraints ties them to the safe area of
    // this view.
    view()->addSubview(activityIndicator().sharedView());
    view()->addSubview(contentMessageLabel().sharedView());
    setupConstraints();
    setupAccessibility();
    // The flag and the threshold are read here only, so a change has to come before the view
    // loads. With the default of 8.0 the text switches eight seconds after loading, whether or not
    // the screen has appeared by then.
    if (shouldShowSlowNetworkMessage) {
        if (auto pending = m_timer.lock()) pending->invalidate();
        // The run loop owns the timer and the timer this screen: it lives
        // until the text switches, even when it was hidden before.
        auto self = std::static_pointer_cast<ContentLoadingController>(sharedController());
        m_timer = Foundation::Timer::scheduledTimer(slowNetThresoldValue, false,
                                                    [self](Foundation::Timer&) { self->showSlowNetworkLabel(); });
    }
}

void ContentLoadingController::setupConstraints() {
    auto& root = *view();
    auto& indicator = activityIndicator();
    auto& label = contentMessageLabel();
    indicator.setCenter(root.center());
    auto safe = root.safeAreaLayoutGuide();
    // The label hangs from the spinner and not the other way round, so a message of any length
    // leaves the spinner in the centre.
    activateConstraints({
        {indicator.centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
         indicator.centerYAnchor().constraintEqualTo(safe->centerYAnchor()),
         label.centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
         label.topAnchor().constraintEqualTo(indicator.bottomAnchor(), 10)},
        horizontalEdgesEqual(label, *safe),
    });
}

void ContentLoadingController::setupAccessibility() {
    view()->setIsAccessibilityElement(true);
    view()->setAccessibilityIdentifier("loader_bg_view");
    activityIndicator().setIsAccessibilityElement(true);
    activityIndicator().setAccessibilityIdentifier("loader_indicator");
    contentMessageLabel().setIsAccessibilityElement(true);
    contentMessageLabel().setAccessibilityIdentifier("loading_text");
}

void ContentLoadingController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Runs at each appearance to match the stop in viewWillDisappear, so a screen that comes back
    // spins again.
    activityIndicator().startAnimating();
}

void ContentLoadingController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    activityIndicator().stopAnimating();
}

// Overwrites whatever message the caller had set, and fades in like any other.
void ContentLoadingController::showSlowNetworkLabel() { setContentMessage(slowNetworkRandomString()); }

}  // namespace plexora
